/*
 * Checks how a TextMesh turns a string, a font and its layout settings into quads and a bounding
 * box. A fixture loads one font, gives the text two lines, and the tests then change settings and
 * read the result back through mesh(), localBounds() and lineCount(). Most expectations are ratios
 * or multiples of one line's height, so they do not depend on the shapes of the glyphs. The last
 * tests lay text out once to warm the buffers and the font's atlas, then count allocations while
 * the text keeps changing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextMesh.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

class TextMeshTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so mFont is already loaded here. A failed
    // load leaves it null, which is why each test starts with ASSERT_TRUE(mFont).
    TextMeshTest() {
        mText.SetFont(mFont);
        mText.SetText("AB\nCD");
    }
    // Must stay declared above mFont, whose initialiser loads through it; members are built in
    // declaration order.
    AssetDatabase mDatabase{test::AssetsRoot()};
    std::shared_ptr<Font> mFont = mDatabase.Load<Font>("Gui/Font/GOTHICB");
    TextMesh mText;
    // The font's own size is 32 px: one line is 3.2 local units at character size 1.
    static constexpr float Line = 3.2f;
};

TEST_F(TextMeshTest, ATwoLineCentredTextGrowsWithItsTextAndCharacterSize) {
    ASSERT_TRUE(mFont);
    mText.SetAnchor(TextAnchor::MiddleCenter);
    mText.SetAlignment(TextAlignment::Center);
    // Kept as a value, because the later calls change the text and the comparisons need the box as
    // it was.
    const Bounds small = mText.localBounds();
    EXPECT_EQ(mText.lineCount(), 2);
    EXPECT_NEAR(small.center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(small.center.y, 0.0f, 1e-5f);
    // Two lines at character size 1 are 2 * 3.2 = 6.4 units high.
    EXPECT_NEAR(small.size().y, 2.0f * Line, 1e-4f);
    EXPECT_GT(small.size().x, 0.0f);

    // The first line grows from 2 characters to 11 while the line count stays at 2, so the width
    // must more than double and the height must not move.
    mText.SetText("AB and more\nCD");
    const Bounds wide = mText.localBounds();
    EXPECT_GT(wide.size().x, small.size().x * 2.0f);
    EXPECT_NEAR(wide.size().y, small.size().y, 1e-4f);

    // Character size scales both axes: the 6.4 units of height become 12.8, and the centred block
    // stays centred.
    mText.SetCharacterSize(2.0f);
    const Bounds large = mText.localBounds();
    EXPECT_NEAR(large.size().x, wide.size().x * 2.0f, 1e-3f);
    EXPECT_NEAR(large.size().y, wide.size().y * 2.0f, 1e-3f);
    EXPECT_NEAR(large.center.y, 0.0f, 1e-5f);
    // The drawn mesh carries the same box.
    EXPECT_EQ(mText.mesh().bounds(), large);
}

TEST_F(TextMeshTest, TheAnchorPlacesTheBlockAroundTheOrigin) {
    ASSERT_TRUE(mFont);
    mText.SetAnchor(TextAnchor::UpperLeft);
    // Measured once under the first anchor; the loop expects the other anchors to move the box
    // without resizing it.
    const glm::vec3 size = mText.localBounds().size();
    struct Case {
        TextAnchor anchor;
        glm::vec2 min;
    };
    // The expected lower left corner for each anchor. With y up, an upper anchor puts the top edge
    // at 0, so a 6.4 unit block starts at y = -6.4; a middle anchor gives -3.2 and a lower one 0.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0.0f, -size.y}},          {TextAnchor::UpperCenter, {-size.x / 2, -size.y}},
        {TextAnchor::UpperRight, {-size.x, -size.y}},      {TextAnchor::MiddleLeft, {0.0f, -size.y / 2}},
        {TextAnchor::MiddleCenter, {-size.x / 2, -size.y / 2}}, {TextAnchor::MiddleRight, {-size.x, -size.y / 2}},
        {TextAnchor::LowerLeft, {0.0f, 0.0f}},             {TextAnchor::LowerCenter, {-size.x / 2, 0.0f}},
        {TextAnchor::LowerRight, {-size.x, 0.0f}},
    };
    for (const Case& item : cases) {
        mText.SetAnchor(item.anchor);
        const Bounds bounds = mText.localBounds();
        // The anchor's number is printed because the loop would otherwise not tell which case
        // failed.
        EXPECT_NEAR(bounds.min().x, item.min.x, 1e-4f) << static_cast<int>(item.anchor);
        EXPECT_NEAR(bounds.min().y, item.min.y, 1e-4f) << static_cast<int>(item.anchor);
        EXPECT_NEAR(bounds.size().x, size.x, 1e-4f);
    }
}

TEST_F(TextMeshTest, AlignmentLinesUpTheShorterLine) {
    ASSERT_TRUE(mFont);
    mText.SetText("WWWW\nW");
    // Index 16 is 4 quads of 4 vertices, the first vertex after the four Ws of line one. at()
    // throws if the layout made fewer quads.
    auto secondLineLeft = [this] {
        const Mesh& mesh = mText.mesh();
        // Quads in text order: the second line's one W is the fifth quad.
        return mesh.vertices().at(16).x;
    };
    mText.SetAlignment(TextAlignment::Left);
    const float left = secondLineLeft();
    mText.SetAlignment(TextAlignment::Center);
    const float centre = secondLineLeft();
    mText.SetAlignment(TextAlignment::Right);
    const float right = secondLineLeft();
    const float width = mText.localBounds().size().x;
    const float advance = mFont->Metrics('W', 32.0f).advance * 0.1f;
    // The short line has width - advance of free room: centring shifts it by half of that, right
    // alignment by the whole. In a block four advances wide that is 1.5 and 3 advances.
    EXPECT_NEAR(centre - left, (width - advance) / 2.0f, 1e-3f);
    EXPECT_NEAR(right - left, width - advance, 1e-3f);
}

TEST_F(TextMeshTest, WindowsLineBreaksCountOnce) {
    ASSERT_TRUE(mFont);
    mText.SetText("AB\r\nCD");
    // A copy, since the next SetText lays out the same mesh again.
    const std::vector<glm::vec3> windows = mText.mesh().vertices();
    const Bounds windowsBounds = mText.localBounds();
    mText.SetText("AB\nCD");
    EXPECT_EQ(mText.mesh().vertices(), windows);
    EXPECT_EQ(mText.localBounds(), windowsBounds);
    EXPECT_EQ(mText.lineCount(), 2);
}

TEST_F(TextMeshTest, BrokenUtf8ShowsOneReplacementCharacterForEachByte) {
    ASSERT_TRUE(mFont);
    // Returns the vertices by value, so two layouts made one after the other by the same mText can
    // be compared.
    const auto layoutOf = [&](const std::string& iText) {
        mText.SetText(iText);
        return mText.mesh().vertices();
    };
    // U+FFFD is "\xEF\xBF\xBD".
    struct Case {
        const char* name;
        const char* broken;
        const char* shown;
    };
    // Literals are split before "b" because b is a hex digit and would be read as part of the \xAF
    // escape. The last case holds two bytes of a three-byte character, so two replacement
    // characters are expected, not one.
    const Case cases[] = {
        {"overlong slash", "a\xC0\xAF" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"overlong three-byte slash", "\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"stray continuation", "A\x80", "A\xEF\xBF\xBD"},
        {"cut at the end", "A\xE2\x82", "A\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutOf(c.broken), layoutOf(c.shown));
    }
    // The overlong form is not the character it spells.
    EXPECT_NE(layoutOf("a\xC0\xAF" "b"), layoutOf("a/b"));
    // A well-formed character of two bytes is one glyph.
    EXPECT_EQ(layoutOf("\xC3\xA9").size(), layoutOf("e").size());
}

TEST_F(TextMeshTest, RichTextTagsColourAndSizeTheirSpans) {
    ASSERT_TRUE(mFont);
    // The half alpha shows how the colours combine: the tag gives red without an alpha, and the
    // span must still come out at 0.5.
    mText.SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    mText.SetText("<color=#FF0000>A</color>B");
    const Mesh& mesh = mText.mesh();
    ASSERT_EQ(mesh.vertexCount(), 8u);
    EXPECT_EQ(mesh.colors()[0], Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Vertex 4 is the first of the second quad, the B after the closing tag, which must be back to
    // the text's own colour.
    EXPECT_EQ(mesh.colors()[4], Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(mesh.triangles().size(), 12u);

    // A size of 64 is twice the font's own 32 px, so the line is 6.4 units high. The plain "A"
    // afterwards must not inherit it.
    mText.SetText("<size=64>A</size>");
    EXPECT_NEAR(mText.localBounds().size().y, 2.0f * Line, 1e-4f);
    mText.SetText("A");
    EXPECT_NEAR(mText.localBounds().size().y, Line, 1e-4f);

    // Tags that do not parse, and every tag without rich text, are drawn as text.
    mText.SetText("<b>A");
    // Four characters are drawn: the three of the unparsed tag and the A.
    EXPECT_EQ(mText.mesh().vertexCount(), 4u * 4u);
    mText.SetRichText(false);
    mText.SetText("<color=red>A");
    // The tag's 11 characters and the A make 12 quads.
    EXPECT_EQ(mText.mesh().vertexCount(), 4u * 12u);
}

TEST_F(TextMeshTest, SizesLineSpacingAndEmptyTexts) {
    ASSERT_TRUE(mFont);
    mText.SetText("A\nB\nC");
    mText.SetLineSpacing(2.0f);
    // Spacing stretches the step from one line to the next but not the last line: (2 + 2 + 1) *
    // 3.2 = 16 units.
    EXPECT_NEAR(mText.localBounds().size().y, (2.0f + 2.0f + 1.0f) * Line, 1e-4f);
    mText.SetLineSpacing(1.0f);
    mText.SetFontSize(64);
    EXPECT_NEAR(mText.localBounds().size().y, 3.0f * 2.0f * Line, 1e-4f);

    mText.SetText("");
    EXPECT_EQ(mText.mesh().vertexCount(), 0u);
    EXPECT_EQ(mText.localBounds().size(), glm::vec3(0.0f));
    // An empty text has no lines at all, not one empty line.
    EXPECT_EQ(mText.lineCount(), 0);

    TextMesh noFont;
    noFont.SetText("Hello");
    EXPECT_EQ(noFont.mesh().vertexCount(), 0u);
    EXPECT_EQ(noFont.localBounds().size(), glm::vec3(0.0f));
}

TEST_F(TextMeshTest, AChangedAtlasLaysTheTextOutAgain) {
    ASSERT_TRUE(mFont);
    mText.SetText("H");
    // Vertex 2 is the quad corner that takes the glyph's atlasMax, which is what the expected
    // value below is built from.
    const glm::vec2 before = mText.mesh().uv(0).at(2);
    // Another text fills the shared atlas until it grows.
    TextMesh other;
    other.SetFont(mFont);
    std::string many;
    // Encodes 64 Cyrillic letters as two-byte UTF-8. The first, 0x410, gives 0xC0 | 0x10 = 0xD0
    // and 0x80 | 0x10 = 0x90.
    for (uint32_t c = 0x410; c < 0x450; ++c) {
        many += static_cast<char>(0xC0 | (c >> 6));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    const int generation = mFont->atlasGeneration();
    mFont->SetRasterSize(120);
    other.SetText(many);
    other.mesh();
    // Without a new generation the rest would prove nothing, so the test stops here.
    ASSERT_GT(mFont->atlasGeneration(), generation);
    const Font::AtlasGlyph& glyph = mFont->Glyph('H');
    const glm::vec2 expected = glm::vec2(glyph.atlasMax) / glm::vec2(mFont->atlas()->width(), mFont->atlas()->height());
    // No setter was called on mText since its first layout; mesh() itself has to notice that the
    // atlas changed.
    const glm::vec2 after = mText.mesh().uv(0).at(2);
    EXPECT_NEAR(after.x, expected.x, 1e-6f);
    EXPECT_NEAR(after.y, expected.y, 1e-6f);
    EXPECT_NE(after, before);
}

TEST_F(TextMeshTest, ACounterWithReservedRoomGainsDigitsWithoutAllocating) {
    ASSERT_TRUE(mFont);
    // The glyphs are in the font's atlas already, as a run's first frames put them there.
    mText.SetText("-0123456789");
    mText.mesh();
    std::vector<std::string> counts;
    // Gives 1, 11, 111 and so on up to ten digits. The counter is 64 bits wide because the step
    // past the limit, 11111111111, does not fit in 32. The strings are made here since building
    // them may allocate.
    for (int64_t value = 1; value <= 2147483647; value = value * 10 + 1) counts.push_back(std::to_string(value));
    counts.push_back("-2147483648");
    TextMesh counter;
    counter.SetFont(mFont);
    // Eleven is the length of "-2147483648", the longest text shown below.
    counter.ReserveCharacters(11);
    counter.SetText("0");
    // The first layout may allocate, so it is done before counting starts.
    counter.mesh();

    const long before = test::AllocationCount();
    for (const std::string& count : counts) {
        counter.SetText(count);
        counter.mesh();
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(counter.mesh().vertexCount(), 4u * 11);
}

TEST_F(TextMeshTest, GlyphsMadeAheadLetACounterShowItsFirstDigitsWithoutAllocating) {
    ASSERT_TRUE(mFont);
    TextMesh counter;
    counter.SetFont(mFont);
    counter.ReserveCharacters(11);
    counter.SetText("");
    counter.mesh();
    // A fresh font holds no glyph yet; the first text of digits would rasterize them.
    counter.PrepareGlyphs("-0123456789");
    const long before = test::AllocationCount();
    counter.SetText("-9876543210");
    // Read into a variable so that the layout falls between the two allocation counts.
    const size_t vertices = counter.mesh().vertexCount();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(vertices, 4u * 11);
}

TEST_F(TextMeshTest, ATextChangingEveryFrameLaysOutWithoutAllocating) {
    ASSERT_TRUE(mFont);
    // The frames' texts are made before counting; the first layout holds every glyph and the longest text.
    std::vector<std::string> frames;
    // The last frame shows 119 * 37 = 4403 and 119 * 1234 = 146846, so no frame needs more than
    // the ten digits per line of the warm-up text.
    for (int frame = 0; frame < 120; ++frame) {
        frames.push_back("<color=\"#FFCC00\">" + std::to_string(frame * 37) + "</color>\n" +
                         std::to_string(frame * 1234) + " m");
    }
    mText.SetText("<color=\"#FFCC00\">0123456789</color>\n0123456789 m");
    mText.mesh();

    const long before = test::AllocationCount();
    for (const std::string& text : frames) {
        mText.SetText(text);
        mText.mesh();
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);

    // The reused buffers hold the last text only, exactly as a fresh layout does.
    TextMesh fresh;
    fresh.SetFont(mFont);
    fresh.SetText(frames.back());
    const Mesh& reused = mText.mesh();
    const Mesh& expected = fresh.mesh();
    // Four digits, six digits and the m; the tags, the line break and the space make no quads. The
    // warm-up layout had 21 quads, so leftovers would show here.
    EXPECT_EQ(reused.vertexCount(), 4u * (4 + 6 + 1));
    EXPECT_EQ(reused.vertices(), expected.vertices());
    EXPECT_EQ(reused.uv(0), expected.uv(0));
    EXPECT_EQ(reused.colors(), expected.colors());
    EXPECT_EQ(reused.triangles(), expected.triangles());
    EXPECT_EQ(reused.normals().size(), reused.vertexCount());
    EXPECT_EQ(mText.localBounds(), fresh.localBounds());
}

}  // namespace
}  // namespace grim
