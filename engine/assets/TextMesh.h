// A text drawn as a mesh of glyph quads in its object's local x-y plane. It lays itself out on the
// CPU from the font's metrics (so bounds are the same headless and on screen): lines ("\n" or
// "\r\n"), anchor, alignment, line spacing, character size, colour and the rich-text tags
// <color=...> and <size=N>. One font pixel is characterSize / 10 local units, so a line is
// fontSize / 10 × characterSize high (fontSize 0: the font's own). The mesh renderer on the same
// object draws `mesh()` with the font's material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Font.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/TextAlignment.h"
#include "engine/assets/TextAnchor.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace grim {

class TextMesh : public ComponentOf<TextMesh> {
public:
    TextMesh() = default;
    TextMesh(const TextMesh& iOther);

    const std::string& text() const { return mText; }
    void SetText(const std::string& iText);
    const std::shared_ptr<Font>& font() const { return mFont; }
    void SetFont(std::shared_ptr<Font> iFont);
    TextAnchor anchor() const { return mAnchor; }
    void SetAnchor(TextAnchor iAnchor);
    TextAlignment alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment iAlignment);
    float lineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float iSpacing);
    float characterSize() const { return mCharacterSize; }
    void SetCharacterSize(float iSize);
    // Pixels; 0 means the font's own size.
    int fontSize() const { return mFontSize; }
    void SetFontSize(int iSize);
    const Color& color() const { return mColor; }
    void SetColor(const Color& iColor);
    bool richText() const { return mRichText; }
    void SetRichText(bool iRichText);

    // Room for a text of up to iCount characters, laid out without allocating: a counter that gains
    // digits during a run (a score, an amount) takes it when built.
    void ReserveCharacters(size_t iCount);
    // Rasterizes the glyphs of iCharacters (UTF-8) in the font now, so a text made of them later
    // lays out without growing the font's atlas or glyph table (a counter's digits).
    void PrepareGlyphs(std::string_view iCharacters);

    // The glyph quads (laid out when something changed); empty without a font.
    const Mesh& mesh();
    // The advance box of the laid-out text in local units (not the inked glyphs); a point at the
    // anchor for an empty text or no font.
    Bounds localBounds();
    int lineCount();

    void VisitFields(FieldVisitor& ioVisitor) override;

    // The rich-text tag at ioAt ("<color=...>", "</color>", "<size=N>", "</size>") onto the colour
    // and size stacks, moving past it; false leaves it as text. The debug GUI's labels share it.
    static bool ReadRichTextTag(const std::string& iText, size_t& ioAt, std::vector<Color>& ioColors,
                                std::vector<float>& ioSizes);

private:
    struct Character {
        uint32_t codepoint;
        Color color;
        // Pixels.
        float size;
    };
    struct Line {
        // The line's characters in the layout's character list.
        size_t first = 0;
        size_t count = 0;
        // Pixels, at the largest size on the line (the text's size for an empty line).
        float height = 0.0f;
        float ascent = 0.0f;
        // Local units, the advance of the whole line.
        float width = 0.0f;
    };
    // Kept from one layout to the next with their capacity, so a text that changes every frame (a
    // score, a distance) lays itself out without allocating.
    struct Layout {
        std::vector<Character> characters;
        std::vector<Line> lines;
        std::vector<Color> colorTags;
        std::vector<float> sizeTags;
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uv;
        std::vector<Color> colors;
        std::vector<int> triangles;
    };

    void LayOutIfNeeded();
    void SplitLines(float iSize);

    std::string mText;
    std::shared_ptr<Font> mFont;
    TextAnchor mAnchor = TextAnchor::UpperLeft;
    TextAlignment mAlignment = TextAlignment::Left;
    float mLineSpacing = 1.0f;
    float mCharacterSize = 1.0f;
    int mFontSize = 0;
    Color mColor = Color::White;
    bool mRichText = true;

    std::shared_ptr<Mesh> mMesh = std::make_shared<Mesh>();
    Bounds mBounds;
    int mLineCount = 0;
    bool mDirty = true;
    int mLaidOutGeneration = -1;
    const Font* mLaidOutFont = nullptr;
    Layout mLayout;
};

}  // namespace grim
