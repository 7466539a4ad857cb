/*
 * Checks how TrueType bytes become a Font: the measures it reports, the glyph pictures it draws
 * into a growing atlas, and the files it refuses. Metrics and kerning take a pixel size with each
 * call, while Glyph draws at the font's raster size and gives the place of the picture in the
 * atlas. Exact numbers come from small fonts built in memory; damage cases patch bytes of such a
 * font or of the pack's font. The last tests load through AssetDatabase, where a .fontsettings
 * file beside the font supplies its sizes.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/assets/AssetTestFiles.h"
#include "tests/engine/assets/TinyTrueType.h"

namespace grim {
namespace {

using test::AssetTestFiles;
using test::TinyTrueType;

// 'A' and a wide 'W', the font the damaged cases start from.
std::vector<uint8_t> TinyFont() {
    // 'A' gives no advance and gets 600 units, while 'W' is given 1000. Patched counts on the byte
    // layout this build produces, so a change to either box can move the bytes its offsets mean.
    return TinyTrueType::Build({TinyTrueType::Box('A', 50, 0, 550, 700), TinyTrueType::Box('W', 0, -100, 900, 800, 1000)});
}

// Bytes of TinyFont() changed by fuzzing the earlier rasterizer, which aborted the process on both.
std::vector<uint8_t> Patched(const std::vector<std::pair<size_t, uint8_t>>& iChanges) {
    std::vector<uint8_t> bytes = TinyFont();
    // at throws when an offset is past the end, so one that no longer fits the font stops the test
    // instead of writing outside it.
    for (auto [at, value] : iChanges) bytes.at(at) = value;
    return bytes;
}

// A failure is recorded with its reason but null is still returned, so callers assert before using
// the font.
std::shared_ptr<Font> ReadFont(const std::string& iFile) {
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(AssetTestFiles::Read(test::AssetsRoot() / iFile), error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(FontTest, MetricsScaleWithThePixelSize) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
    // The pixel size is the distance from ascent to descent, and descent is negative, hence the
    // subtraction.
    for (float size : {10.0f, 32.0f, 64.0f}) EXPECT_NEAR(font->Ascent(size) - font->Descent(size), size, 1e-3f);
    EXPECT_LT(font->Descent(32.0f), 0.0f);
    const float advance = font->Metrics('W', 32.0f).advance;
    EXPECT_GT(advance, 0.0f);
    EXPECT_NEAR(font->Metrics('W', 64.0f).advance, 2.0f * advance, 1e-3f);
    EXPECT_GT(advance, font->Metrics('i', 32.0f).advance);
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_TRUE(font->HasGlyph(0x0416));  // Cyrillic Zhe
    EXPECT_FALSE(font->HasGlyph(0x4E2D));
}

TEST(FontTest, MetricsAreTheFontUnitsScaledSoAscentToDescentIsThePixelSize) {
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(TinyFont(), error);
    ASSERT_TRUE(font) << error;
    // The tiny font spans 800 up and 200 down: 1000 units.
    EXPECT_FLOAT_EQ(font->Ascent(100.0f), 80.0f);
    EXPECT_FLOAT_EQ(font->Descent(100.0f), -20.0f);
    // One unit is 100 / 1000 = 0.1 pixel, so A's 600 units give 60. At size 50 a unit is 0.05, so
    // W's 1000 give 50.
    EXPECT_FLOAT_EQ(font->Metrics('A', 100.0f).advance, 60.0f);
    EXPECT_FLOAT_EQ(font->Metrics('W', 50.0f).advance, 50.0f);
    EXPECT_FLOAT_EQ(font->Kerning('A', 'W', 100.0f), 0.0f);
    // A character the font lacks measures as its first glyph.
    EXPECT_FALSE(font->HasGlyph('B'));
    EXPECT_FLOAT_EQ(font->Metrics('B', 100.0f).advance, 50.0f);
    font->SetRasterSize(100);
    const Font::AtlasGlyph& glyph = font->Glyph('W');
    // Boxes are in pixels at the raster size, with y going up from the baseline: W's box from (0,
    // -100) to (900, 800) scales to (0, -10) and (90, 80), a picture of 90 by 90.
    EXPECT_EQ(glyph.boxMin, glm::vec2(0.0f, -10.0f));
    EXPECT_EQ(glyph.boxMax, glm::vec2(90.0f, 80.0f));
    EXPECT_EQ(glyph.atlasMax - glyph.atlasMin, glm::ivec2(90, 90));
}

TEST(FontTest, ThePacksFontKernsItsPairs) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
    // Negative means the pair is drawn closer together, and the value scales with the size as the
    // advance does.
    const float kerning = font->Kerning('A', 'V', 32.0f);
    EXPECT_LT(kerning, 0.0f);
    EXPECT_NEAR(font->Kerning('A', 'V', 64.0f), 2.0f * kerning, 1e-3f);
    EXPECT_FLOAT_EQ(font->Kerning('H', 'H', 32.0f), 0.0f);
}

TEST(FontTest, GlyphsAreRasterizedIntoTheAtlasOnDemand) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->material());
    EXPECT_EQ(font->material()->shader(), ShaderCatalogue::Text);
    EXPECT_EQ(font->material()->mainTexture(), font->atlas());
    const Font::AtlasGlyph& glyph = font->Glyph('H');
    EXPECT_GT(glyph.atlasMax.x, glyph.atlasMin.x);
    EXPECT_GT(glyph.atlasMax.y, glyph.atlasMin.y);
    EXPECT_GE(glyph.boxMin.y, -1.0f);
    EXPECT_GT(glyph.boxMax.y, font->rasterSize() * 0.5f);
    // Ink in the middle of the H's left stem, none outside the picture.
    const Texture& atlas = *font->atlas();
    EXPECT_GT(atlas.GetPixel(glyph.atlasMin.x + 2, (glyph.atlasMin.y + glyph.atlasMax.y) / 2).a, 0.5f);
    // atlasMax is exclusive, so this is the first pixel diagonally outside the picture.
    EXPECT_EQ(atlas.GetPixel(glyph.atlasMax.x, glyph.atlasMax.y).a, 0.0f);
    const Font::AtlasGlyph& space = font->Glyph(' ');
    // A space has nothing to draw and takes an empty rectangle.
    EXPECT_EQ(space.atlasMax, space.atlasMin);
}

TEST(FontTest, AFullAtlasGrowsAndKeepsEveryGlyph) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
    font->SetRasterSize(96);
    const int generation = font->atlasGeneration();
    // These 58 characters at raster size 96 do not fit a 256 by 256 atlas, so it has to grow on
    // the way.
    for (uint32_t codepoint = 'A'; codepoint <= 'z'; ++codepoint) font->Glyph(codepoint);
    EXPECT_GT(font->atlasGeneration(), generation);
    EXPECT_GT(font->atlas()->width() * font->atlas()->height(), 256 * 256);
    const Font::AtlasGlyph a = font->Glyph('A');
    const Font::AtlasGlyph b = font->Glyph('B');
    // Two rectangles are apart when they are separated along either axis; as the maxima are
    // exclusive, touching edges count as apart.
    const bool apart = a.atlasMax.x <= b.atlasMin.x || b.atlasMax.x <= a.atlasMin.x || a.atlasMax.y <= b.atlasMin.y ||
                       b.atlasMax.y <= a.atlasMin.y;
    EXPECT_TRUE(apart);
}

TEST(FontTest, AGlyphWiderThanTheAtlasGrowsIt) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
    font->SetRasterSize(300);
    const int generation = font->atlasGeneration();
    const Font::AtlasGlyph glyph = font->Glyph('W');
    // Guards the premise: the glyph alone has to be wider than 256 pixels.
    ASSERT_GT(glyph.atlasMax.x - glyph.atlasMin.x, 256);
    EXPECT_GT(font->atlasGeneration(), generation);
    EXPECT_LE(glyph.atlasMax.x, font->atlas()->width());
    EXPECT_LE(glyph.atlasMax.y, font->atlas()->height());
    float ink = 0.0f;
    for (int y = glyph.atlasMin.y; y < glyph.atlasMax.y; ++y) {
        for (int x = glyph.atlasMin.x; x < glyph.atlasMax.x; ++x) ink += font->atlas()->GetPixel(x, y).a;
    }
    // The summed alpha must exceed a fifth of the rectangle's area, so a rectangle reserved but
    // left undrawn fails.
    EXPECT_GT(ink, 0.2f * (glyph.atlasMax.x - glyph.atlasMin.x) * (glyph.atlasMax.y - glyph.atlasMin.y));
}

TEST(FontTest, AGlyphLargerThanTheLargestAtlasIsLoggedAndLeftOut) {
    std::string error;
    // At raster size 512 a unit is 0.512 pixel: A's 30000 units become 15360 pixels, and B's 400
    // become 204.8, which takes 205.
    std::shared_ptr<Font> font =
        Font::FromTtf(TinyTrueType::Build({TinyTrueType::Box('A', 0, 0, 30000, 500, 30000), TinyTrueType::Box('B', 0, 0, 400, 400)}),
                      error);
    ASSERT_TRUE(font) << error;
    font->SetRasterSize(512);
    LogCapture log;
    const Font::AtlasGlyph wide = font->Glyph('A');
    // An empty rectangle stands for the glyph left out. B still fits afterwards, and the atlas has
    // not grown for A.
    EXPECT_EQ(wide.atlasMax, wide.atlasMin);
    // The two spaces enclose the font's name, which is empty for a font made straight from bytes.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "glyph 1 of  is larger than the largest atlas"));
    const Font::AtlasGlyph small = font->Glyph('B');
    EXPECT_EQ(small.atlasMax - small.atlasMin, glm::ivec2(205, 205));
    EXPECT_EQ(font->atlas()->width(), 256);
}

TEST(FontTest, DamagedFontsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const std::vector<uint8_t> pack = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
    ASSERT_GT(pack.size(), 1000u);
    auto damaged = [](std::vector<uint8_t> iBytes, const std::function<void(std::vector<uint8_t>&)>& iDamage) {
        iDamage(iBytes);
        return iBytes;
    };
    const size_t maxp = TinyTrueType::TableOffset(pack, "maxp");
    // The cmap table holds its record count at byte 2 and 8-byte records from byte 4, each ending
    // in the offset of a map. All offsets are set past the end of the file, which leaves no map to
    // read.
    auto withoutMaps = [](std::vector<uint8_t>& ioFont) {
        const size_t cmap = TinyTrueType::TableOffset(ioFont, "cmap");
        for (size_t i = 0; i < TinyTrueType::Read16(ioFont, cmap + 2); ++i) {
            TinyTrueType::Write32(ioFont, cmap + 4 + i * 8 + 4, 0xFFFFFF00);
        }
    };
    // maxp + 4 is the glyph count. 12 + 12 is the length field of the first table record: the
    // directory follows a 12-byte header, and a record holds tag, checksum, offset and length, 4
    // bytes each. That table's name is left out of the expected message, so the text ends at
    // "(table ".
    const std::vector<Case> cases = {
        {"no glyphs", damaged(pack, [&](auto& ioFont) { TinyTrueType::Write16(ioFont, maxp + 4, 0); }), "the font has no glyphs"},
        // The pack's font has glyph names FreeType maps characters by; the tiny one has none.
        {"map offsets", damaged(TinyFont(), withoutMaps), "the font has no Unicode character map"},
        {"table length", damaged(pack, [&](auto& ioFont) { TinyTrueType::Write32(ioFont, 12 + 12, 0x7FFFFFFF); }),
         "the font file is truncated (table "},
        {"collection", damaged(pack, [&](auto& ioFont) { std::copy_n("ttcf", 4, ioFont.begin()); }),
         "font collections are not supported"},
        {"outline flags",
         Patched({{147, 0x0F}, {165, 0x40}, {182, 0x07}, {183, 0xDA}, {212, 0x9C}, {215, 0xB0}, {216, 0x01}, {217, 0x00},
                  {218, 0x00}, {219, 0x00}, {221, 0x00}, {224, 0xFA}}),
         "glyph 2 cannot be read: invalid outline"},
    };
    for (const Case& item : cases) {
        std::string error;
        EXPECT_FALSE(Font::FromTtf(item.bytes, error)) << item.name;
        EXPECT_NE(error.find(item.error), std::string::npos) << item.name << ": " << error;
    }
}

// A font of the same bytes as an open one skips the reading of every outline; a damaged font of the
// same size is still read whole and refused.
TEST(FontTest, OnlyAFontOfTheSameBytesAsAnOpenOneSkipsTheOutlineCheck) {
    const std::vector<uint8_t> sound = TinyFont();
    const std::vector<uint8_t> damaged = Patched({{147, 0x0F}, {165, 0x40}, {182, 0x07}, {183, 0xDA}, {212, 0x9C}, {215, 0xB0},
                                                  {216, 0x01}, {217, 0x00}, {218, 0x00}, {219, 0x00}, {221, 0x00}, {224, 0xFA}});
    // With equal sizes, a comparison by length alone would confuse the two.
    ASSERT_EQ(sound.size(), damaged.size());
    std::string error;
    std::shared_ptr<Font> first = Font::FromTtf(sound, error);
    ASSERT_TRUE(first) << error;
    std::shared_ptr<Font> second = Font::FromTtf(sound, error);
    ASSERT_TRUE(second) << error;
    EXPECT_TRUE(second->HasGlyph('A'));
    // Refused while two fonts of the sound bytes are open, so the skipped check is tied to the
    // bytes themselves.
    EXPECT_FALSE(Font::FromTtf(damaged, error));
    EXPECT_NE(error.find("glyph 2 cannot be read: invalid outline"), std::string::npos) << error;
    first.reset();
    second.reset();
    // Both fonts are closed by now. This one is a temporary and closes at the end of the
    // statement, so the damaged bytes are tried last with no font open.
    EXPECT_TRUE(Font::FromTtf(sound, error)) << error;
    EXPECT_FALSE(Font::FromTtf(damaged, error));
}

// Fields the earlier hand-written check refused, which FreeType reads within the file.
TEST(FontTest, OutOfRangeFieldsFreeTypeReadsSafelyStillDraw) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const std::vector<uint8_t> pack = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
    ASSERT_GT(pack.size(), 1000u);
    const size_t hhea = TinyTrueType::TableOffset(pack, "hhea");
    const size_t head = TinyTrueType::TableOffset(pack, "head");
    const size_t cmap = TinyTrueType::TableOffset(pack, "cmap");
    // The cmap damage that makes the tiny font fail loads here, because this font's glyph names
    // can stand in for its maps.
    const std::vector<Case> cases = {
        {"metrics count", [&](auto& ioFont) { TinyTrueType::Write16(ioFont, hhea + 34, 0xFFFF); }},
        {"index format", [&](auto& ioFont) { TinyTrueType::Write16(ioFont, head + 50, 7); }},
        {"map offsets",
         [&](auto& ioFont) {
             for (size_t i = 0; i < TinyTrueType::Read16(ioFont, cmap + 2); ++i) {
                 TinyTrueType::Write32(ioFont, cmap + 4 + i * 8 + 4, 0xFFFFFF00);
             }
         }},
    };
    for (const Case& item : cases) {
        std::vector<uint8_t> bytes = pack;
        item.damage(bytes);
        std::string error;
        std::shared_ptr<Font> font = Font::FromTtf(bytes, error);
        ASSERT_TRUE(font) << item.name << ": " << error;
        const Font::AtlasGlyph& glyph = font->Glyph('H');
        // Loading is not enough: there has to be ink in the left stem of the H, where the
        // undamaged font has it.
        EXPECT_GT(font->atlas()->GetPixel(glyph.atlasMin.x + 2, (glyph.atlasMin.y + glyph.atlasMax.y) / 2).a, 0.5f) << item.name;
        EXPECT_GT(font->Metrics('H', 32.0f).advance, 10.0f) << item.name;
    }
}

TEST(FontTest, AnOddOutlineIsDrawnInsideItsPicture) {
    // One off-curve point far below the baseline, and a character map stretched over 'B'.
    std::vector<uint8_t> bytes =
        Patched({{150, 0x04}, {179, 0x31}, {180, 0xFA}, {181, 0x20}, {217, 0x20}, {218, 0x00}, {219, 0x00}, {221, 0x00},
                 {224, 0x00}, {258, 0xF5}, {259, 0x00}, {260, 0xE8}, {261, 0x03}, {262, 0x3C}, {263, 0x0B}, {283, 0x6C},
                 {366, 0xFF}, {367, 0x9C}, {368, 0x03}, {369, 0x84}, {371, 0x00}, {372, 0xFC}, {373, 0x7C}, {375, 0x01},
                 {379, 0x01}});
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(bytes, error);
    ASSERT_TRUE(font) << error;
    font->SetRasterSize(64);
    LogCapture log;
    for (uint32_t codepoint : {'A', 'B', 'W'}) {
        const Font::AtlasGlyph& glyph = font->Glyph(codepoint);
        EXPECT_GE(glyph.atlasMin.x, 0) << codepoint;
        EXPECT_GE(glyph.atlasMin.y, 0) << codepoint;
        EXPECT_LE(glyph.atlasMax.x, font->atlas()->width()) << codepoint;
        EXPECT_LE(glyph.atlasMax.y, font->atlas()->height()) << codepoint;
        // The drawn box and the atlas rectangle have the same size, one atlas pixel to a raster
        // pixel, even for this outline.
        EXPECT_EQ(glyph.boxMax - glyph.boxMin, glm::vec2(glyph.atlasMax - glyph.atlasMin)) << codepoint;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(FontTest, TruncatedAndForeignFontFilesAreRefused) {
    const std::vector<uint8_t> bytes = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
    ASSERT_GT(bytes.size(), 1000u);
    // 0 and 11 bytes end before the 12-byte header is complete; the longer cuts keep the header
    // but lose data that belongs after it.
    for (size_t length : {size_t(0), size_t(11), size_t(100), bytes.size() / 2, bytes.size() * 9 / 10}) {
        std::string error;
        EXPECT_FALSE(Font::FromTtf(AssetTestFiles::Cut(bytes, length), error)) << length;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Font::FromTtf(AssetTestFiles::Read(test::AssetsRoot() / "Samples/Textures/Plate.png"), error));
    EXPECT_EQ(error, "not a TrueType font");
}

TEST(FontTest, ThePacksFontsCarryTheirOwnSizes) {
    AssetDatabase database(test::AssetsRoot());
    for (const char* path : {"Gui/Font/GOTHICB", "Gui/Font/GOTHICB HiRes", "Gui/Font/kimberley bl"}) {
        std::shared_ptr<Font> font = database.Load<Font>(path);
        ASSERT_TRUE(font) << path;
        EXPECT_EQ(font->fontSize(), 32) << path;
    }
    // The two sizes are separate: this font has a fontSize of 32 but its glyphs are drawn at 64.
    EXPECT_EQ(database.Load<Font>("Gui/Font/GOTHICB HiRes")->rasterSize(), 64);
}

TEST(FontTest, ABrokenSettingsFileFailsTheLoad) {
    const std::filesystem::path root = test::MakeTempFolder("fonts");
    const std::vector<uint8_t> bytes = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
    AssetTestFiles::Write(root / "Fonts/Good.ttf", bytes);
    AssetTestFiles::Write(root / "Fonts/Good.fontsettings", std::string(R"({"kind": "FontSettings", "fontSize": 20})"));
    AssetTestFiles::Write(root / "Fonts/Bad.ttf", bytes);
    AssetTestFiles::Write(root / "Fonts/Bad.fontsettings", std::string(R"({"kind": "FontSettings", "fontSize": "big"})"));
    AssetTestFiles::Write(root / "Fonts/Cut.ttf", AssetTestFiles::Cut(bytes, bytes.size() / 3));
    AssetDatabase database(root);
    std::shared_ptr<Font> good = database.Load<Font>("Fonts/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->fontSize(), 20);
    // Good sets no rasterSize, so it falls back to the fontSize of 20.
    EXPECT_EQ(good->rasterSize(), 20);
    LogCapture log;
    // The font bytes are the same as Good's; the malformed settings file alone refuses the font,
    // rather than leaving it with default sizes.
    EXPECT_FALSE(database.Load<Font>("Fonts/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Fonts/Bad.ttf\": its settings file Bad.fontsettings is malformed"));
    EXPECT_FALSE(database.Load<Font>("Fonts/Cut"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Fonts/Cut.ttf\": the font file is truncated"));
}

// 2^32 + 20 once read as 20 and 2^64 - 1 as -1: a size beyond an int is malformed, never wrapped.
TEST(FontTest, ASettingsSizeBeyondAnIntFailsTheLoad) {
    const std::filesystem::path root = test::MakeTempFolder("fonts");
    const std::vector<uint8_t> bytes = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
    // The first number fails in fontSize; in the second fontSize is a valid 20, so only rasterSize
    // can be the reason.
    const char* settings[] = {
        R"({"kind": "FontSettings", "fontSize": 4294967316})",
        R"({"kind": "FontSettings", "fontSize": 20, "rasterSize": 18446744073709551615})",
    };
    // One database serves both rounds, so the second font's files are written after the first
    // look-up and found by their exact name.
    AssetDatabase database(root);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Fonts/Huge" + std::to_string(i);
        AssetTestFiles::Write(root / (name + ".ttf"), bytes);
        AssetTestFiles::Write(root / (name + ".fontsettings"), std::string(settings[i]));
        LogCapture log;
        EXPECT_FALSE(database.Load<Font>(name)) << settings[i];
        EXPECT_TRUE(log.Contains(LogLevel::Error, "its settings file Huge" + std::to_string(i) + ".fontsettings is malformed"));
    }
}

}  // namespace
}  // namespace grim
