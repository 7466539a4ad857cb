/*
 * Walks the raw bytes of a font once, in six stages that stop at the first failure. Directory
 * fills the table slots, Metrics takes the glyph count and the loca format from them, and the
 * later stages use these as already proven bounds, so the stage order in Run matters. Reader does
 * the big-endian reads without checking them; each stage proves its range first. Failures leave
 * through Fail, which stores the reason, and the result is written only in the last stage.
 */
#include "engine/assets/TrueTypeCheck.h"

#include <cstring>
#include <optional>

namespace grim {

namespace {

// Where a table lies, counted from the start of the file. Offset 0 stands for a table not found.
struct Table {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Big-endian access to the font's bytes. The reads do no bounds check, so a caller must have
// established the range, through Has or a table length already checked.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& iBytes) : mBytes(iBytes) {}
    // Subtracting instead of adding iAt and iCount means no sum can wrap. In a file of 100 bytes,
    // 4 bytes at 96 fit and 4 bytes at 97 do not.
    bool Has(uint64_t iAt, uint64_t iCount) const { return iAt <= mBytes.size() && iCount <= mBytes.size() - iAt; }
    uint8_t U8(uint64_t iAt) const { return mBytes[iAt]; }
    uint16_t U16(uint64_t iAt) const { return static_cast<uint16_t>((mBytes[iAt] << 8) | mBytes[iAt + 1]); }
    int16_t S16(uint64_t iAt) const { return static_cast<int16_t>(U16(iAt)); }
    uint32_t U32(uint64_t iAt) const { return (uint32_t(U16(iAt)) << 16) | U16(iAt + 2); }
    bool Tag(uint64_t iAt, const char* iTag) const { return std::memcmp(&mBytes[iAt], iTag, 4) == 0; }

private:
    const std::vector<uint8_t>& mBytes;
};

class Checker {
public:
    // Holds references to the caller's bytes, result and error, so a Checker must not outlive the
    // call it is made for.
    Checker(const std::vector<uint8_t>& iBytes, TrueTypeCheck::Result& outResult, std::string& outError)
        : mRead(iBytes), mBytes(iBytes), mResult(outResult), mError(outError) {}

    bool Run() {
        // The && chain fixes the order and stops at the first failure: GlyphIndex needs the count
        // and format from Metrics, and Glyphs reads offsets that GlyphIndex has bounded.
        return Directory() && Metrics() && GlyphIndex() && Glyphs() && CharacterMap() && Kerning();
    }

private:
    bool Fail(const std::string& iReason) {
        mError = iReason;
        return false;
    }

    bool Directory() {
        if (mBytes.size() < 12) return Fail("the font file is shorter than its header");
        const uint32_t version = mRead.U32(0);
        if (version == 0x74746366) return Fail("font collections are not supported");
        if (version == 0x4F54544F) return Fail("fonts with PostScript outlines are not supported");
        if (version != 0x00010000 && version != 0x74727565) return Fail("not a TrueType font");
        const uint64_t count = mRead.U16(4);
        // The directory starts after a 12-byte header and has 16 bytes per table, with the tag at
        // 0, the offset at 8 and the length at 12. Ten tables need 172 bytes.
        if (!mRead.Has(12, count * 16)) return Fail("the font file is truncated (table directory)");
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t entry = 12 + i * 16;
            const Table table{mRead.U32(entry + 8), mRead.U32(entry + 12)};
            // Each listed table is checked, even one that is not used here, so one bad entry
            // refuses the font.
            if (!mRead.Has(table.offset, table.length)) {
                return Fail("the font file is truncated (table " + std::string(reinterpret_cast<const char*>(&mBytes[entry]), 4) + ")");
            }
            // stb takes the first table of a tag.
            for (auto& [tag, slot] : {std::pair<const char*, Table*>{"cmap", &mCmap}, {"head", &mHead}, {"hhea", &mHhea},
                                      {"hmtx", &mHmtx}, {"maxp", &mMaxp}, {"loca", &mLoca}, {"glyf", &mGlyf}, {"kern", &mKern}}) {
                if (mRead.Tag(entry, tag) && !Found(*slot)) *slot = table;
            }
        }
        // The minimum lengths cover the fixed fields read later, such as the 2 bytes at 50 in head
        // and at 34 in hhea. glyf may be empty, since GlyphIndex checks each glyph against its
        // length, and kern is left out because it is optional.
        for (auto& [tag, table, minimum] : {std::tuple<const char*, Table*, uint64_t>{"cmap", &mCmap, 4}, {"head", &mHead, 54},
                                            {"hhea", &mHhea, 36}, {"hmtx", &mHmtx, 4}, {"maxp", &mMaxp, 6},
                                            {"loca", &mLoca, 2}, {"glyf", &mGlyf, 0}}) {
            if (!Found(*table) || table->length < minimum) return Fail(std::string("the font lacks a whole ") + tag + " table");
        }
        return true;
    }

    bool Found(const Table& iTable) const { return iTable.offset != 0; }

    bool Metrics() {
        mGlyphCount = mRead.U16(mMaxp.offset + 4);
        if (mGlyphCount == 0) return Fail("the font has no glyphs");
        const uint64_t longMetrics = mRead.U16(mHhea.offset + 34);
        if (longMetrics == 0 || longMetrics > mGlyphCount) return Fail("the font's horizontal metrics are inconsistent");
        // The first longMetrics glyphs take 4 bytes each and the rest 2. With 100 glyphs and 3
        // long metrics that is 12 + 194 = 206 bytes.
        if (mHmtx.length < longMetrics * 4 + (mGlyphCount - longMetrics) * 2) return Fail("the hmtx table is too short");
        const int16_t locaFormat = mRead.S16(mHead.offset + 50);
        if (locaFormat != 0 && locaFormat != 1) return Fail("the head table names an unknown glyph index format");
        mLongLoca = locaFormat == 1;
        if (mRead.U16(mHead.offset + 18) == 0) return Fail("the font's units per em are zero");
        return true;
    }

    // Offset of a glyph inside glyf. The short format stores half the offset, so a stored 50 means
    // byte 100. Passing mGlyphCount is allowed and gives the end of the last glyph.
    uint64_t GlyphOffset(uint64_t iGlyph) const {
        return mLongLoca ? mRead.U32(mLoca.offset + iGlyph * 4) : uint64_t(mRead.U16(mLoca.offset + iGlyph * 2)) * 2;
    }

    bool GlyphIndex() {
        // One entry more than there are glyphs, because each glyph ends where the next one starts:
        // 100 glyphs need 202 bytes in the short format and 404 in the long one.
        if (mLoca.length < (mGlyphCount + 1) * (mLongLoca ? 4 : 2)) return Fail("the loca table is too short");
        for (uint64_t glyph = 0; glyph < mGlyphCount; ++glyph) {
            const uint64_t start = GlyphOffset(glyph);
            const uint64_t end = GlyphOffset(glyph + 1);
            if (start > end || end > mGlyf.length) return Fail("glyph " + std::to_string(glyph) + " lies outside the glyf table");
            // Equal offsets mean a glyph with no outline, such as a space. Any other glyph needs
            // its 10-byte header, which Glyph and Outline then read or skip without a further
            // check.
            if (start != end && end - start < 10) return Fail("glyph " + std::to_string(glyph) + " is shorter than its header");
        }
        return true;
    }

    bool Glyphs() {
        mDepth.assign(mGlyphCount, -1);
        for (uint64_t glyph = 0; glyph < mGlyphCount; ++glyph) {
            if (!Glyph(glyph, 0)) return false;
        }
        return true;
    }

    // Components nest at most this deep; stb recurses into them.
    static constexpr int MaxDepth = 8;

    // Checks one glyph and, through recursion, its components. iDepth is how far below the
    // starting glyph this one lies; mDepth keeps how many levels lie below it once it has passed,
    // and -1 until then.
    bool Glyph(uint64_t iGlyph, int iDepth) {
        if (iDepth > MaxDepth) return Fail("glyph " + std::to_string(iGlyph) + " nests its components too deep");
        // A glyph that has passed is skipped only if its levels still fit here. With 3 levels
        // below it, reached at depth 6, the total is 9, so it is walked again and fails at the
        // limit.
        if (mDepth[iGlyph] >= 0 && mDepth[iGlyph] + iDepth <= MaxDepth) return true;
        const uint64_t start = mGlyf.offset + GlyphOffset(iGlyph);
        const uint64_t end = mGlyf.offset + GlyphOffset(iGlyph + 1);
        int depth = 0;
        if (start != end) {
            const int16_t contours = mRead.S16(start);
            if (contours >= 0 && !Outline(iGlyph, start, end, static_cast<uint64_t>(contours))) return false;
            if (contours < 0) {
                uint64_t at = start + 10;
                bool more = true;
                while (more) {
                    if (at + 4 > end) return Fail("a component of glyph " + std::to_string(iGlyph) + " is cut");
                    const uint16_t flags = mRead.U16(at);
                    const uint16_t component = mRead.U16(at + 2);
                    // stb handles only components placed by offsets.
                    if (!(flags & 0x0002)) return Fail("glyph " + std::to_string(iGlyph) + " places a component by points");
                    // A component is 4 bytes of flags and index, 4 or 2 bytes of offsets, then 0,
                    // 2, 4 or 8 bytes of scale. Flags 0x002B give 4 + 4 + 2 = 10 bytes, with
                    // another component to follow.
                    at += 4 + ((flags & 0x0001) ? 4 : 2);
                    at += (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
                    if (at > end) return Fail("a component of glyph " + std::to_string(iGlyph) + " is cut");
                    // The index must be in range before the recursion uses it on mDepth and loca.
                    // Only a direct self-reference is caught here; a longer loop keeps its glyphs
                    // at -1 and runs into MaxDepth.
                    if (component >= mGlyphCount || component == iGlyph) {
                        return Fail("glyph " + std::to_string(iGlyph) + " names a component it cannot have");
                    }
                    if (!Glyph(component, iDepth + 1)) return false;
                    depth = std::max(depth, mDepth[component] + 1);
                    more = flags & 0x0020;
                }
            }
        }
        // Set only after all components have passed, so a glyph still being walked is not taken
        // for a checked one.
        mDepth[iGlyph] = depth;
        return true;
    }

    // Adds up the bytes a simple outline needs by stepping through its flags, without decoding
    // coordinates: contour ends, instructions, flags, then all x and all y values.
    bool Outline(uint64_t iGlyph, uint64_t iStart, uint64_t iEnd, uint64_t iContours) {
        const std::string where = "the outline of glyph " + std::to_string(iGlyph);
        uint64_t at = iStart + 10;
        // The extra 2 bytes are the instruction length that follows the contour ends and is read
        // below.
        if (at + iContours * 2 + 2 > iEnd) return Fail(where + " is cut");
        uint64_t points = 0;
        for (uint64_t i = 0; i < iContours; ++i) {
            const uint64_t last = mRead.U16(at + i * 2);
            // Each entry is the index of a contour's last point, so ends of 3 and 7 make 8 points.
            // An end may repeat the one before it but not fall below it.
            if (last + 1 < points) return Fail(where + " has contours out of order");
            points = last + 1;
        }
        at += iContours * 2;
        // The instruction length may carry this past the end; the flag loop, or the final sum when
        // there are no points, catches that.
        at += 2 + mRead.U16(at);
        uint64_t xBytes = 0;
        uint64_t yBytes = 0;
        for (uint64_t point = 0; point < points;) {
            if (at >= iEnd) return Fail(where + " is cut");
            const uint8_t flag = mRead.U8(at++);
            uint64_t repeat = 1;
            if (flag & 0x08) {
                if (at >= iEnd) return Fail(where + " is cut");
                repeat += mRead.U8(at++);
            }
            // A run may claim more points than remain; the surplus adds no coordinate bytes.
            repeat = std::min(repeat, points - point);
            // A short coordinate takes 1 byte, a repeated one none and any other 2. Flag 0x09 with
            // a repeat byte of 3 covers 4 points and adds 8 bytes to each axis.
            xBytes += repeat * ((flag & 0x02) ? 1 : (flag & 0x10) ? 0 : 2);
            yBytes += repeat * ((flag & 0x04) ? 1 : (flag & 0x20) ? 0 : 2);
            point += repeat;
        }
        if (at + xBytes + yBytes > iEnd) return Fail(where + " is cut");
        return true;
    }

    // The encodings stb picks from: Unicode ones of the Microsoft and Unicode platforms.
    bool CharacterMap() {
        const uint64_t count = mRead.U16(mCmap.offset + 2);
        if (4 + count * 8 > mCmap.length) return Fail("the cmap table is cut");
        bool usable = false;
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t record = mCmap.offset + 4 + i * 8;
            const uint16_t platform = mRead.U16(record);
            const uint16_t encoding = mRead.U16(record + 2);
            // Other encodings are skipped without a check. Each one that matches has to pass
            // Subtable, so a single bad map refuses the font even if another is good.
            if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
            const uint64_t offset = mRead.U32(record + 4);
            // Subtable reads the format and, for format 0, the length beside it before any check
            // of its own, hence the 4 bytes.
            if (offset + 4 > mCmap.length) return Fail("a character map lies outside the cmap table");
            if (!Subtable(mCmap.offset + offset, mCmap.length - offset)) return false;
            usable = true;
        }
        if (!usable) return Fail("the font has no Unicode character map");
        return true;
    }

    // Checks one map by its format. iAvailable counts from iAt to the end of the cmap table, not
    // to the end of the subtable.
    bool Subtable(uint64_t iAt, uint64_t iAvailable) {
        const uint16_t format = mRead.U16(iAt);
        auto need = [&](uint64_t iBytes) { return iBytes <= iAvailable; };
        if (format == 0) {
            const uint64_t bytes = mRead.U16(iAt + 2);
            // A byte map is a 6-byte header and at most 256 one-byte entries, which makes 262.
            if (!need(bytes) || bytes > 262) return Fail("a byte character map is cut");
            return true;
        }
        if (format == 6) {
            if (!need(10) || !need(10 + uint64_t(mRead.U16(iAt + 8)) * 2)) return Fail("a trimmed character map is cut");
            return true;
        }
        if (format == 12 || format == 13) {
            if (!need(16) || !need(16 + uint64_t(mRead.U32(iAt + 12)) * 12)) return Fail("a segmented character map is cut");
            return true;
        }
        if (format != 4) return Fail("character map format " + std::to_string(format) + " is not supported");
        if (!need(16)) return Fail("a character map is cut");
        const uint64_t segments = mRead.U16(iAt + 6) >> 1;
        uint64_t range = mRead.U16(iAt + 8) >> 1;
        const uint64_t selector = mRead.U16(iAt + 10);
        const uint64_t shift = mRead.U16(iAt + 12) >> 1;
        // The four arrays of 2 bytes per segment, with 16 bytes of header and padding, must fit
        // before their entries are read below.
        if (segments == 0 || !need(16 + segments * 8)) return Fail("a character map is cut");
        // The farthest segment stb's binary search can reach with these header values.
        uint64_t farthest = shift;
        for (uint64_t step = 0; step < selector && step < 16; ++step) {
            range >>= 1;
            farthest += range;
        }
        // For 39 segments, a range of 32, a selector of 5 and a shift of 7 reach 7 + 16 + 8 + 4 +
        // 2 + 1 = 38, the last segment. One more would read past the arrays.
        if (selector >= 16 || shift >= segments || farthest >= segments) return Fail("a character map's search header is wrong");
        const uint64_t ends = iAt + 14;
        const uint64_t starts = ends + segments * 2 + 2;
        const uint64_t rangeOffsets = ends + segments * 6 + 2;
        for (uint64_t i = 0; i < segments; ++i) {
            const uint64_t last = mRead.U16(ends + i * 2);
            const uint64_t first = mRead.U16(starts + i * 2);
            const uint64_t rangeOffset = mRead.U16(rangeOffsets + i * 2);
            // With a range offset of 0 no glyph array is read, and a segment whose first code lies
            // above its last covers no codes.
            if (rangeOffset == 0 || first > last) continue;
            // A range offset counts from its own place in the array, so the last code of the
            // segment gives the farthest read.
            const uint64_t farthestGlyph = rangeOffsets + i * 2 + rangeOffset + (last - first) * 2;
            if (farthestGlyph + 2 > iAt + iAvailable) return Fail("a character map's glyph array is cut");
        }
        return true;
    }

    // Fills the result and does not fail: a font with a missing or unfit kern table is accepted,
    // just without kerning.
    bool Kerning() {
        mResult.glyphCount = static_cast<int>(mGlyphCount);
        mResult.kerningUsable = false;
        if (!Found(mKern) || mKern.length < 18) return true;
        const uint64_t pairs = mRead.U16(mKern.offset + 10);
        // Only the first subtable is looked at. Its pairs start at 18 and take 6 bytes each, so
        // 100 pairs need a table of at least 618 bytes.
        mResult.kerningUsable = mRead.U16(mKern.offset + 2) >= 1 && mRead.U16(mKern.offset + 8) == 1 && 18 + pairs * 6 <= mKern.length;
        return true;
    }

    Reader mRead;
    const std::vector<uint8_t>& mBytes;
    TrueTypeCheck::Result& mResult;
    std::string& mError;
    Table mCmap, mHead, mHhea, mHmtx, mMaxp, mLoca, mGlyf, mKern;
    uint64_t mGlyphCount = 0;
    bool mLongLoca = false;
    std::vector<int> mDepth;
};

}  // namespace

bool TrueTypeCheck::Check(const std::vector<uint8_t>& iBytes, Result& outResult, std::string& outError) {
    return Checker(iBytes, outResult, outError).Run();
}

}  // namespace grim
