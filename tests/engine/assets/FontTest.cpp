#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Font.h"
#include "engine/assets/ShaderCatalogue.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace grim {
namespace {

using test::AssetTestFiles;

std::shared_ptr<Font> ReadFont(const std::string& iFile) {
    std::string error;
    std::shared_ptr<Font> font = Font::FromTtf(AssetTestFiles::Read(test::AssetsRoot() / iFile), error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(FontTest, MetricsScaleWithThePixelSize) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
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
    EXPECT_EQ(atlas.GetPixel(glyph.atlasMax.x, glyph.atlasMax.y).a, 0.0f);
    const Font::AtlasGlyph& space = font->Glyph(' ');
    EXPECT_EQ(space.atlasMax, space.atlasMin);
}

TEST(FontTest, AFullAtlasGrowsAndKeepsEveryGlyph) {
    std::shared_ptr<Font> font = ReadFont("Gui/Font/GOTHICB.ttf");
    ASSERT_TRUE(font);
    font->SetRasterSize(96);
    const int generation = font->atlasGeneration();
    for (uint32_t codepoint = 'A'; codepoint <= 'z'; ++codepoint) font->Glyph(codepoint);
    EXPECT_GT(font->atlasGeneration(), generation);
    EXPECT_GT(font->atlas()->width() * font->atlas()->height(), 256 * 256);
    const Font::AtlasGlyph a = font->Glyph('A');
    const Font::AtlasGlyph b = font->Glyph('B');
    const bool apart = a.atlasMax.x <= b.atlasMin.x || b.atlasMax.x <= a.atlasMin.x || a.atlasMax.y <= b.atlasMin.y ||
                       b.atlasMax.y <= a.atlasMin.y;
    EXPECT_TRUE(apart);
}

TEST(FontTest, TruncatedAndForeignFontFilesAreRefused) {
    const std::vector<uint8_t> bytes = AssetTestFiles::Read(test::AssetsRoot() / "Gui/Font/GOTHICB.ttf");
    ASSERT_GT(bytes.size(), 1000u);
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
    EXPECT_EQ(good->rasterSize(), 20);
    LogCapture log;
    EXPECT_FALSE(database.Load<Font>("Fonts/Bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Fonts/Bad.ttf\": its settings file Bad.fontsettings is malformed"));
    EXPECT_FALSE(database.Load<Font>("Fonts/Cut"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Fonts/Cut.ttf\": the font file is truncated"));
}

}  // namespace
}  // namespace grim
