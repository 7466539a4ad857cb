/*
 * Turns a string into coloured glyph quads, lazily: setters only store a value and mark the layout
 * dirty, and the getters for mesh, bounds and line count run LayOutIfNeeded first. A layout splits
 * the text into characters with their colour and size, measures every line, then places the quads
 * from the anchor. Measuring and placing repeat while the font's atlas changes under them. The
 * working arrays live in mLayout and are refilled by each layout, so nothing in them should be
 * relied on between layouts.
 */
#include "engine/assets/TextMesh.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"

namespace grim {

namespace {

// A tag's value, without the quotes around it.
std::string_view TagValue(std::string_view iTag, size_t iPrefix) {
    std::string_view text = iTag.substr(iPrefix);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// The tag at iAt ("<color=...>", "</color>", "<size=N>", "</size>"); false leaves it as text.
bool ReadTag(const std::string& iText, size_t& ioAt, std::vector<Color>& ioColors, std::vector<float>& ioSizes) {
    // On failure neither ioAt nor the stacks have changed, so the caller can take the '<' as an
    // ordinary character. For "<size=24>" at 0, close is 8, the tag is "size=24" and ioAt ends at
    // 9.
    const size_t close = iText.find('>', ioAt);
    if (close == std::string::npos) return false;
    const std::string_view tag = std::string_view(iText).substr(ioAt + 1, close - ioAt - 1);
    if (tag.starts_with("color=")) {
        auto color = Color::TryParse(TagValue(tag, 6));
        if (!color) return false;
        ioColors.push_back(*color);
    } else if (tag.starts_with("size=")) {
        const std::string_view number = TagValue(tag, 5);
        int size = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
        // The whole value must be a positive integer: "12px" stops before its end and "-3" is not
        // above 0, so both stay visible as text.
        if (error != std::errc() || end != number.data() + number.size() || size <= 0) return false;
        // Sizes and colours have separate stacks, so their tags may overlap without being nested.
        // A closing tag restores the value before it, and one with nothing open stays as text.
        ioSizes.push_back(static_cast<float>(size));
    } else if (tag == "/color" && !ioColors.empty()) {
        ioColors.pop_back();
    } else if (tag == "/size" && !ioSizes.empty()) {
        ioSizes.pop_back();
    } else {
        return false;
    }
    ioAt = close + 1;
    return true;
}

}  // namespace

bool TextMesh::ReadRichTextTag(const std::string& iText, size_t& ioAt, std::vector<Color>& ioColors,
                               std::vector<float>& ioSizes) {
    return ReadTag(iText, ioAt, ioColors, ioSizes);
}

// Fills the character and line lists. Line breaks and tags add no character, so "ab\ncd" gives
// four characters and the lines {first 0, count 2} and {first 2, count 2}. A final line break
// leaves an empty last line.
void TextMesh::SplitLines(float iSize) {
    std::vector<Character>& characters = mLayout.characters;
    std::vector<Line>& lines = mLayout.lines;
    std::vector<Color>& colors = mLayout.colorTags;
    std::vector<float>& sizes = mLayout.sizeTags;
    characters.clear();
    lines.assign(1, Line{});
    colors.clear();
    sizes.clear();
    size_t at = 0;
    while (at < mText.size()) {
        const char c = mText[at];
        if (c == '\n') {
            lines.back().count = characters.size() - lines.back().first;
            lines.push_back(Line{characters.size()});
            ++at;
            continue;
        }
        if (c == '\r') {
            ++at;
            continue;
        }
        if (c == '<' && mRichText && ReadTag(mText, at, colors, sizes)) continue;
        char32_t decoded = 0;
        // A broken sequence shows as U+FFFD, one for each byte it spans.
        const uint32_t codepoint = Utf8::NextCodePoint(mText, at, decoded) ? decoded : 0xFFFD;
        Color color = mColor;
        if (!colors.empty()) {
            // A tag sets the hue; the text's own alpha still fades it.
            color = colors.back();
            // A tag alpha of 0.5 on a text with alpha 0.5 gives 0.25.
            color.a *= mColor.a;
        }
        characters.push_back({codepoint, color, sizes.empty() ? iSize : sizes.back()});
    }
    lines.back().count = characters.size() - lines.back().first;
}

// The mesh and layout state are left out on purpose: the copy gets its own mesh and starts dirty,
// so it lays itself out on first use. Copying mMesh would make both texts write into one mesh. The
// font stays shared.
TextMesh::TextMesh(const TextMesh& iOther)
    : ComponentOf<TextMesh>(iOther),
      mText(iOther.mText),
      mFont(iOther.mFont),
      mAnchor(iOther.mAnchor),
      mAlignment(iOther.mAlignment),
      mLineSpacing(iOther.mLineSpacing),
      mCharacterSize(iOther.mCharacterSize),
      mFontSize(iOther.mFontSize),
      mColor(iOther.mColor),
      mRichText(iOther.mRichText) {}

// An unchanged text keeps the current layout, so setting the same value every frame costs one
// comparison.
void TextMesh::SetText(const std::string& iText) {
    if (mText == iText) return;
    mText = iText;
    mDirty = true;
}

void TextMesh::SetFont(std::shared_ptr<Font> iFont) {
    mFont = std::move(iFont);
    mDirty = true;
}

void TextMesh::SetAnchor(TextAnchor iAnchor) {
    mAnchor = iAnchor;
    mDirty = true;
}

void TextMesh::SetAlignment(TextAlignment iAlignment) {
    mAlignment = iAlignment;
    mDirty = true;
}

void TextMesh::SetLineSpacing(float iSpacing) {
    mLineSpacing = iSpacing;
    mDirty = true;
}

void TextMesh::SetCharacterSize(float iSize) {
    mCharacterSize = iSize;
    mDirty = true;
}

void TextMesh::SetFontSize(int iSize) {
    // A negative size becomes 0, the font's own size.
    mFontSize = std::max(iSize, 0);
    mDirty = true;
}

// Colours are stored per vertex, so even a pure colour change needs a new layout.
void TextMesh::SetColor(const Color& iColor) {
    if (mColor == iColor) return;
    mColor = iColor;
    mDirty = true;
}

void TextMesh::SetRichText(bool iRichText) {
    mRichText = iRichText;
    mDirty = true;
}

// Needs the font set first; without one it does nothing. Glyph is called only for its effect on
// the font, and broken UTF-8 prepares U+FFFD, the character SplitLines would show for it.
void TextMesh::PrepareGlyphs(std::string_view iCharacters) {
    if (!mFont) return;
    size_t at = 0;
    while (at < iCharacters.size()) {
        char32_t codepoint = 0;
        mFont->Glyph(Utf8::NextCodePoint(iCharacters, at, codepoint) ? codepoint : 0xFFFD);
    }
}

// The text is reserved in bytes and the lines for one, so this covers a single line of one-byte
// characters. A count of 8 reserves 32 vertices and 48 indices. Longer texts still work but may
// allocate.
void TextMesh::ReserveCharacters(size_t iCount) {
    mText.reserve(iCount);
    mLayout.characters.reserve(iCount);
    mLayout.lines.reserve(1);
    // Four corners and two triangles a glyph.
    mLayout.vertices.reserve(4 * iCount);
    mLayout.normals.reserve(4 * iCount);
    mLayout.uv.reserve(4 * iCount);
    mLayout.colors.reserve(4 * iCount);
    mLayout.triangles.reserve(6 * iCount);
    mMesh->Reserve(4 * iCount, 6 * iCount);
}

// Later layouts refill this same mesh, so a held reference sees the new content.
const Mesh& TextMesh::mesh() {
    LayOutIfNeeded();
    return *mMesh;
}

Bounds TextMesh::localBounds() {
    LayOutIfNeeded();
    return mBounds;
}

int TextMesh::lineCount() {
    LayOutIfNeeded();
    return mLineCount;
}

void TextMesh::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("text", mText);
    ioVisitor.Field("font", mFont);
    ioVisitor.Field("anchor", mAnchor,
                    {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight, TextAnchor::MiddleLeft,
                     TextAnchor::MiddleCenter, TextAnchor::MiddleRight, TextAnchor::LowerLeft, TextAnchor::LowerCenter,
                     TextAnchor::LowerRight});
    ioVisitor.Field("alignment", mAlignment, {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right});
    ioVisitor.Field("lineSpacing", mLineSpacing);
    ioVisitor.Field("characterSize", mCharacterSize);
    ioVisitor.Field("fontSize", mFontSize);
    ioVisitor.Field("color", mColor);
    ioVisitor.Field("richText", mRichText);
    // A visitor may have changed any of them.
    mDirty = true;
}

void TextMesh::LayOutIfNeeded() {
    Font* font = mFont.get();
    // The generation matters even when nothing changed here: another text may have grown the
    // shared font's atlas, which leaves the texture coordinates in this mesh out of date.
    if (!mDirty && font == mLaidOutFont && (!font || font->atlasGeneration() == mLaidOutGeneration)) return;
    mDirty = false;
    mLaidOutFont = font;
    mMesh->Clear();
    mBounds = Bounds();
    // Counted before the early return, so a text without a font still reports its lines. "a\nb"
    // gives 2 and an empty text 0.
    mLineCount = mText.empty() ? 0 : static_cast<int>(std::count(mText.begin(), mText.end(), '\n')) + 1;
    if (!font || mText.empty()) {
        // Recording the state here too lets the next call return early instead of clearing the
        // mesh again.
        mLaidOutGeneration = font ? font->atlasGeneration() : -1;
        return;
    }
    // VisitFields can store a negative size past the clamp in SetFontSize; it also falls back to
    // the font's own.
    const float baseSize = static_cast<float>(mFontSize > 0 ? mFontSize : font->fontSize());
    // One font pixel in local units.
    const float unit = mCharacterSize / 10.0f;
    SplitLines(baseSize);
    const std::vector<Character>& characters = mLayout.characters;
    std::vector<Line>& lines = mLayout.lines;

    // Growing the atlas while rasterizing moves every glyph, so the layout repeats until stable.
    std::vector<glm::vec3>& vertices = mLayout.vertices;
    std::vector<glm::vec2>& uv = mLayout.uv;
    std::vector<Color>& colors = mLayout.colors;
    std::vector<int>& triangles = mLayout.triangles;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
    do {
        // Taken before any glyph is requested, so growth during this pass shows in the loop's
        // condition and the stale quads are rebuilt.
        mLaidOutGeneration = font->atlasGeneration();
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
        blockWidth = 0.0f;
        blockHeight = 0.0f;
        // Measuring comes first because alignment and anchor need the size of the whole block
        // before any quad can be placed.
        for (Line& line : lines) {
            // A line with characters starts at 0 and grows to its largest size, so a line wholly
            // in size 10 is 10 high even when the text's size is 20.
            line.height = line.count == 0 ? baseSize : 0.0f;
            line.ascent = line.count == 0 ? font->Ascent(baseSize) : 0.0f;
            float pen = 0.0f;
            for (size_t i = line.first; i < line.first + line.count; ++i) {
                const Character& character = characters[i];
                line.height = std::max(line.height, character.size);
                line.ascent = std::max(line.ascent, font->Ascent(character.size));
                // Kerning applies only between neighbours of equal size. The placing loop must use
                // the same rule, or the quads would not match the measured width.
                if (i > line.first && characters[i - 1].size == character.size) {
                    pen += font->Kerning(characters[i - 1].codepoint, character.codepoint, character.size);
                }
                pen += font->Metrics(character.codepoint, character.size).advance;
            }
            line.width = pen * unit;
            blockWidth = std::max(blockWidth, line.width);
        }
        // Spacing stretches every line but the last. Three lines of 20 pixels with unit 0.1 and
        // spacing 1.5 give 3 + 3 + 2 = 8.
        for (size_t i = 0; i < lines.size(); ++i) {
            blockHeight += lines[i].height * unit * (i + 1 < lines.size() ? mLineSpacing : 1.0f);
        }

        const int column = static_cast<int>(mAnchor) % 3;
        const int row = static_cast<int>(mAnchor) / 3;
        // The block's upper left corner, with the anchor at the local origin and y pointing up.
        // Anchor value 5 is column 2, row 1: x is minus the full width and y half the height.
        const glm::vec2 origin(column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth,
                               row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight);
        float top = origin.y;
        for (const Line& line : lines) {
            // Lines align within the widest one, not the anchor. In a block 10 wide, a line of 6
            // moves by 2 when centred and by 4 when right-aligned.
            const float alignment = mAlignment == TextAlignment::Left     ? 0.0f
                                    : mAlignment == TextAlignment::Center ? (blockWidth - line.width) * 0.5f
                                                                          : blockWidth - line.width;
            // The largest ascent sets one baseline for the line, so mixed sizes stand on the same
            // level.
            const float baseline = top - line.ascent * unit;
            float pen = origin.x + alignment;
            for (size_t i = line.first; i < line.first + line.count; ++i) {
                const Character& character = characters[i];
                if (i > line.first && characters[i - 1].size == character.size) {
                    pen += font->Kerning(characters[i - 1].codepoint, character.codepoint, character.size) * unit;
                }
                const Font::AtlasGlyph& glyph = font->Glyph(character.codepoint);
                // A glyph without width in the atlas adds no quad, but the pen still advances
                // below and leaves its gap.
                if (glyph.atlasMax.x > glyph.atlasMin.x) {
                    // Glyph boxes are in pixels at the raster size. Size 20 from a raster size of
                    // 40 with unit 0.1 gives a scale of 0.05.
                    const float scale = character.size / static_cast<float>(font->rasterSize()) * unit;
                    const glm::vec2 low(pen + glyph.boxMin.x * scale, baseline + glyph.boxMin.y * scale);
                    const glm::vec2 high(pen + glyph.boxMax.x * scale, baseline + glyph.boxMax.y * scale);
                    const glm::vec2 atlasSize(font->atlas()->width(), font->atlas()->height());
                    const glm::vec2 uvLow = glm::vec2(glyph.atlasMin) / atlasSize;
                    const glm::vec2 uvHigh = glm::vec2(glyph.atlasMax) / atlasSize;
                    // Taken from the vertices so far, as skipped glyphs have none. The second quad
                    // starts at 4 and uses 4, 5, 6 and 4, 6, 7.
                    const int first = static_cast<int>(vertices.size());
                    // Lower left, upper left, upper right, lower right: clockwise seen from -z.
                    vertices.insert(vertices.end(), {{low.x, low.y, 0.0f}, {low.x, high.y, 0.0f}, {high.x, high.y, 0.0f},
                                                     {high.x, low.y, 0.0f}});
                    // Same corner order as the vertices above; changing one list alone would
                    // distort the glyph.
                    uv.insert(uv.end(), {uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}});
                    colors.insert(colors.end(), 4, character.color);
                    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
                }
                pen += font->Metrics(character.codepoint, character.size).advance * unit;
            }
            top -= line.height * unit * mLineSpacing;
        }
        mBounds = Bounds::FromMinMax(glm::vec3(origin.x, origin.y - blockHeight, 0.0f),
                                     glm::vec3(origin.x + blockWidth, origin.y, 0.0f));
    } while (mLaidOutGeneration != font->atlasGeneration());

    // Sized after the loop, when the vertex count is final; the normals point to -z, the side the
    // quads face.
    mLayout.normals.assign(vertices.size(), glm::vec3(0.0f, 0.0f, -1.0f));
    // Copied into the mesh's own arrays, which keep their capacity too.
    mMesh->SetVertices(vertices);
    mMesh->SetNormals(mLayout.normals);
    mMesh->SetUv(0, uv);
    mMesh->SetColors(colors);
    mMesh->SetTriangles(triangles);
    // The advance box, not the inked glyphs.
    mMesh->SetBounds(mBounds);
}

}  // namespace grim
