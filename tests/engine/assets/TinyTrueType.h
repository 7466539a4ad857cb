// Writes a small TrueType font (head, hhea, maxp, hmtx, cmap format 4, loca, glyf) whose glyphs are
// single closed outlines, so font tests can damage one field of a file a few hundred bytes long.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace grim::test {

// Build makes the tables separately and then joins them behind a directory. Numbers are stored
// highest byte first. A test finds a table with TableOffset and overwrites a field with Write16 or
// Write32, which leave the length of the file unchanged.
class TinyTrueType {
public:
    struct Glyph {
        // Written to the character map as 16 bits, so it has to stay below 0xFFFF, which the
        // closing segment uses.
        uint32_t codepoint = 0;
        int advance = 600;
        // One contour of on-curve points, font units, y up.
        std::vector<std::pair<int, int>> points;
    };

    static constexpr int UnitsPerEm = 1000;
    static constexpr int Ascender = 800;
    static constexpr int Descender = -200;

    // A rectangle from (iLeft, iBottom) to (iRight, iTop).
    static Glyph Box(uint32_t iCodepoint, int iLeft, int iBottom, int iRight, int iTop, int iAdvance = 600) {
        // Left bottom, left top, right top, right bottom: clockwise with y up, the direction
        // TrueType uses for filled outlines.
        return Glyph{iCodepoint, iAdvance, {{iLeft, iBottom}, {iLeft, iTop}, {iRight, iTop}, {iRight, iBottom}}};
    }

    // Glyph 0 is an empty .notdef; the given glyphs follow in order (codepoints ascending).
    static std::vector<uint8_t> Build(const std::vector<Glyph>& iGlyphs) {
        const uint16_t glyphCount = static_cast<uint16_t>(iGlyphs.size() + 1);
        Bytes glyf, loca, hmtx;
        // loca holds one entry more than there are glyphs; a glyph runs from its entry to the
        // next. The two zeros make .notdef empty.
        loca.U16(0);
        hmtx.U16(500);
        hmtx.U16(0);
        loca.U16(0);
        for (const Glyph& glyph : iGlyphs) {
            // Start values at the opposite ends of the 16-bit range, so the first point replaces
            // them. A glyph needs at least one point, since the index of its last point is written
            // as size - 1.
            int xMin = 0x7FFF, yMin = 0x7FFF, xMax = -0x8000, yMax = -0x8000;
            for (auto [x, y] : glyph.points) {
                xMin = std::min(xMin, x), yMin = std::min(yMin, y), xMax = std::max(xMax, x), yMax = std::max(yMax, y);
            }
            glyf.U16(1);
            for (int value : {xMin, yMin, xMax, yMax}) glyf.U16(static_cast<uint16_t>(value));
            glyf.U16(static_cast<uint16_t>(glyph.points.size() - 1));
            glyf.U16(0);
            // The flag marks an on-curve point and leaves the short-coordinate bits clear, so each
            // coordinate below takes two bytes.
            for (size_t i = 0; i < glyph.points.size(); ++i) glyf.U8(0x01);
            // The x values come first, then the y values, each as the difference from the previous
            // point. A box from x = 100 to 500 writes 100, 0, 400, 0; a negative step such as -700
            // becomes 0xFD44.
            for (int axis = 0; axis < 2; ++axis) {
                int previous = 0;
                for (auto [x, y] : glyph.points) {
                    const int value = axis == 0 ? x : y;
                    glyf.U16(static_cast<uint16_t>(value - previous));
                    previous = value;
                }
            }
            // The short loca format stores offsets divided by two, so outlines must have an even
            // length. A box takes 34 bytes and adds 17; a triangle's 29 bytes are padded to 30.
            if (glyf.data.size() % 2) glyf.U8(0);
            loca.U16(static_cast<uint16_t>(glyf.data.size() / 2));
            hmtx.U16(static_cast<uint16_t>(glyph.advance));
            hmtx.U16(static_cast<uint16_t>(xMin));
        }

        Bytes head;
        head.U32(0x00010000), head.U32(0x00010000), head.U32(0), head.U32(0x5F0F3CF5);
        head.U16(0x000B), head.U16(UnitsPerEm);
        for (int i = 0; i < 16; ++i) head.U8(0);
        for (int value : {0, Descender, UnitsPerEm, Ascender}) head.U16(static_cast<uint16_t>(value));
        // The fourth value, 0, selects the short loca format and has to agree with the halved
        // offsets written above.
        head.U16(0), head.U16(8), head.U16(2), head.U16(0), head.U16(0);

        Bytes hhea;
        hhea.U32(0x00010000);
        for (int value : {Ascender, Descender, 0, UnitsPerEm, 0, 0, UnitsPerEm, 1, 0, 0, 0, 0, 0, 0, 0}) {
            hhea.U16(static_cast<uint16_t>(value));
        }
        // The number of full entries in hmtx. Each glyph, .notdef included, has its own advance
        // and left bearing there.
        hhea.U16(glyphCount);

        Bytes maxp;
        maxp.U32(0x00010000), maxp.U16(glyphCount), maxp.U16(64), maxp.U16(4);
        for (int value : {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}) maxp.U16(static_cast<uint16_t>(value));

        // One segment per glyph, then the closing 0xFFFF segment.
        const uint16_t segments = static_cast<uint16_t>(iGlyphs.size() + 1);
        // Search hints of the map: the largest power of two not above the segment count, and its
        // exponent. Two glyphs make 3 segments, so power is 2 and selector 1, and the fields
        // written are 6, 4, 1 and 2.
        uint16_t power = 1, selector = 0;
        while (power * 2 <= segments) power *= 2, ++selector;
        Bytes cmap;
        cmap.U16(0), cmap.U16(1), cmap.U16(3), cmap.U16(1), cmap.U32(12);
        // The length is 16 fixed bytes plus four 2-byte values for each segment.
        cmap.U16(4), cmap.U16(static_cast<uint16_t>(16 + segments * 8)), cmap.U16(0);
        cmap.U16(segments * 2), cmap.U16(power * 2), cmap.U16(selector), cmap.U16((segments - power) * 2);
        // End codes come first, then the start codes after a zero pad. Both are the same
        // codepoint, so a segment covers one character. Readers search these arrays, hence the
        // ascending order asked of the caller.
        for (const Glyph& glyph : iGlyphs) cmap.U16(static_cast<uint16_t>(glyph.codepoint));
        cmap.U16(0xFFFF), cmap.U16(0);
        for (const Glyph& glyph : iGlyphs) cmap.U16(static_cast<uint16_t>(glyph.codepoint));
        cmap.U16(0xFFFF);
        // Glyph index is code plus delta, modulo 65536. For 'A' (65) as first glyph the delta is 1
        // - 65, stored as 0xFFC0, and 65 + 0xFFC0 wraps to 1. The closing segment's delta of 1
        // takes 0xFFFF to glyph 0.
        for (size_t i = 0; i < iGlyphs.size(); ++i) cmap.U16(static_cast<uint16_t>(i + 1 - iGlyphs[i].codepoint));
        cmap.U16(1);
        for (uint16_t i = 0; i < segments; ++i) cmap.U16(0);

        // Sorted by tag, as a TrueType directory requires.
        const std::vector<std::pair<const char*, Bytes*>> tables = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head},
                                                                    {"hhea", &hhea}, {"hmtx", &hmtx}, {"loca", &loca},
                                                                    {"maxp", &maxp}};
        Bytes file;
        // 64, 2 and 48 are the search hints for seven tables: 4 * 16, the exponent of 4, and 7 *
        // 16 - 64. Adding or removing a table means changing them.
        file.U32(0x00010000), file.U16(static_cast<uint16_t>(tables.size())), file.U16(64), file.U16(2), file.U16(48);
        uint32_t offset = static_cast<uint32_t>(12 + tables.size() * 16);
        for (auto& [tag, table] : tables) {
            for (int i = 0; i < 4; ++i) file.U8(static_cast<uint8_t>(tag[i]));
            // The length is the unpadded one, while the offset moves on by the size rounded up to
            // 4: 34 bytes advance it by 36. The loop below must pad the same way or the offsets
            // miss their tables.
            file.U32(0), file.U32(offset), file.U32(static_cast<uint32_t>(table->data.size()));
            offset += static_cast<uint32_t>((table->data.size() + 3) & ~size_t(3));
        }
        for (auto& [tag, table] : tables) {
            file.data.insert(file.data.end(), table->data.begin(), table->data.end());
            while (file.data.size() % 4) file.U8(0);
        }
        return file.data;
    }

    // Where a table starts in a file Build made (or any single TrueType font).
    static size_t TableOffset(const std::vector<uint8_t>& iFont, const char* iTag) {
        // The table count is at byte 4. Directory entries of 16 bytes start at byte 12, with the
        // tag first and the offset 8 bytes in.
        const size_t count = Read16(iFont, 4);
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = 12 + i * 16;
            if (std::memcmp(&iFont[entry], iTag, 4) == 0) return Read32(iFont, entry + 8);
        }
        // Zero means not found; no table can start there because the file header does.
        return 0;
    }
    // The caller must keep iAt and the byte after it inside the vector, as operator[] does not
    // check.
    static uint16_t Read16(const std::vector<uint8_t>& iFont, size_t iAt) {
        return static_cast<uint16_t>((iFont[iAt] << 8) | iFont[iAt + 1]);
    }
    static uint32_t Read32(const std::vector<uint8_t>& iFont, size_t iAt) {
        return (uint32_t(Read16(iFont, iAt)) << 16) | Read16(iFont, iAt + 2);
    }
    static void Write16(std::vector<uint8_t>& ioFont, size_t iAt, uint16_t iValue) {
        ioFont[iAt] = static_cast<uint8_t>(iValue >> 8);
        ioFont[iAt + 1] = static_cast<uint8_t>(iValue);
    }
    static void Write32(std::vector<uint8_t>& ioFont, size_t iAt, uint32_t iValue) {
        Write16(ioFont, iAt, static_cast<uint16_t>(iValue >> 16));
        Write16(ioFont, iAt + 2, static_cast<uint16_t>(iValue));
    }

private:
    // Builds big-endian data. Signed values are cast to uint16_t by the caller, which keeps their
    // two's complement bits.
    struct Bytes {
        std::vector<uint8_t> data;
        void U8(uint8_t iValue) { data.push_back(iValue); }
        void U16(uint16_t iValue) { U8(static_cast<uint8_t>(iValue >> 8)), U8(static_cast<uint8_t>(iValue)); }
        void U32(uint32_t iValue) { U16(static_cast<uint16_t>(iValue >> 16)), U16(static_cast<uint16_t>(iValue)); }
    };
};

}  // namespace grim::test
