/*
 * Runs TrueTypeCheck over a real font and over copies with one kind of damage each. The fixture
 * reads the font's bytes and finds tables through its directory, so the damage goes to the right
 * field wherever the tables lie. The intact font must pass with the glyph count its own maxp table
 * states; a damaged copy must be refused with a message naming the problem.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/assets/TrueTypeCheck.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

class TrueTypeCheckTest : public ::testing::Test {
protected:
    // The offset of a table in the font's directory.
    size_t TableOffset(const char* iTag) const {
        const size_t count = Read16(4);
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = 12 + i * 16;
            if (std::memcmp(&mFont[entry], iTag, 4) == 0) return Read32(entry + 8);
        }
        // A function that returns a value cannot use ASSERT, so the failure is recorded and the
        // test goes on with offset 0.
        ADD_FAILURE() << "no table " << iTag;
        return 0;
    }
    // Reads the untouched font, while the Write helpers take the bytes to change. That keeps mFont
    // intact as the source of the copies.
    uint16_t Read16(size_t iAt) const { return static_cast<uint16_t>((mFont[iAt] << 8) | mFont[iAt + 1]); }
    uint32_t Read32(size_t iAt) const { return (uint32_t(Read16(iAt)) << 16) | Read16(iAt + 2); }
    static void Write16(std::vector<uint8_t>& ioBytes, size_t iAt, uint16_t iValue) {
        ioBytes[iAt] = static_cast<uint8_t>(iValue >> 8);
        ioBytes[iAt + 1] = static_cast<uint8_t>(iValue);
    }
    static void Write32(std::vector<uint8_t>& ioBytes, size_t iAt, uint32_t iValue) {
        Write16(ioBytes, iAt, static_cast<uint16_t>(iValue >> 16));
        Write16(ioBytes, iAt + 2, static_cast<uint16_t>(iValue));
    }

    std::vector<uint8_t> mFont = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
};

TEST_F(TrueTypeCheckTest, ThePacksFontPasses) {
    TrueTypeCheck::Result result;
    std::string error;
    ASSERT_TRUE(TrueTypeCheck::Check(mFont, result, error)) << error;
    // maxp stores the glyph count 4 bytes in, so the result is compared with the file itself and
    // not with a fixed number.
    EXPECT_EQ(result.glyphCount, Read16(TableOffset("maxp") + 4));
    EXPECT_GT(result.glyphCount, 1000);
}

TEST_F(TrueTypeCheckTest, FieldsThatPointOutsideTheFileAreRefused) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* error;
    };
    // Offsets are looked up once in the intact font. They hold for the copies too, because the
    // damage overwrites bytes in place and moves nothing.
    const size_t maxp = TableOffset("maxp");
    const size_t hhea = TableOffset("hhea");
    const size_t head = TableOffset("head");
    const size_t cmap = TableOffset("cmap");
    const size_t loca = TableOffset("loca");
    // Format 1 means 4-byte loca entries, otherwise they take 2 bytes. The glyph offset case needs
    // this to hit a whole entry.
    const bool longLoca = Read16(head + 50) == 1;
    // The map offset 0xFFFFFF00 lies so near the top of 32 bits that adding 0x100 would wrap to 0,
    // so a bounds check has to survive the addition. The table length case changes byte 12 + 12,
    // the length field of the first directory entry.
    const std::vector<Case> cases = {
        {"no glyphs", [&](auto& ioFont) { Write16(ioFont, maxp + 4, 0); }, "the font has no glyphs"},
        {"metrics count", [&](auto& ioFont) { Write16(ioFont, hhea + 34, 0xFFFF); }, "horizontal metrics are inconsistent"},
        {"index format", [&](auto& ioFont) { Write16(ioFont, head + 50, 7); }, "unknown glyph index format"},
        {"map offset", [&](auto& ioFont) { for (size_t i = 0; i < Read16(cmap + 2); ++i) Write32(ioFont, cmap + 4 + i * 8 + 4, 0xFFFFFF00); },
         "lies outside the cmap table"},
        {"glyph offset",
         [&](auto& ioFont) {
             // Entry 40 is the start of glyph 40, written in the width this font uses.
             if (longLoca) Write32(ioFont, loca + 40 * 4, 0x7FFFFFFF);
             else Write16(ioFont, loca + 40 * 2, 0xFFFF);
         },
         "lies outside the glyf table"},
        {"table length", [&](auto& ioFont) { Write32(ioFont, 12 + 12, 0x7FFFFFFF); }, "the font file is truncated (table"},
    };
    for (const Case& item : cases) {
        // A fresh copy for each case, so damage does not add up.
        std::vector<uint8_t> damaged = mFont;
        item.damage(damaged);
        TrueTypeCheck::Result result;
        std::string error;
        EXPECT_FALSE(TrueTypeCheck::Check(damaged, result, error)) << item.name;
        // A part of the message is enough, since the listed texts leave out details such as which
        // table was hit.
        EXPECT_NE(error.find(item.error), std::string::npos) << item.name << ": " << error;
    }
}

}  // namespace
}  // namespace grim
