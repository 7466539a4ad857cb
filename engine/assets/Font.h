// A TrueType font read through FreeType: metrics at any pixel size for CPU text layout, and a glyph
// atlas filled on demand with a text material for the renderers. The font's own size (the
// size text uses when it names none) comes from an optional "<name>.fontsettings" file beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Asset.h"

namespace grim {

class Font : public Asset {
public:
    struct HorizontalMetrics {
        float advance = 0.0f;
    };

    // Where a glyph's picture lies in the atlas and how it sits on the pen (pixels at the atlas's
    // raster size, y up from the baseline).
    struct AtlasGlyph {
        glm::ivec2 atlasMin{0};
        glm::ivec2 atlasMax{0};
        glm::vec2 boxMin{0.0f};
        glm::vec2 boxMax{0.0f};
    };

    static constexpr int DefaultFontSize = 32;

    ~Font() override;
    // Null with outError set when the bytes are not a whole TrueType font FreeType can read.
    static std::shared_ptr<Font> FromTtf(std::vector<uint8_t> iBytes, std::string& outError);
    // The same, then the settings file beside iFile ("<name>.fontsettings": {"kind":
    // "FontSettings", "fontSize", "rasterSize"}) when there is one; a broken one fails the load.
    static std::shared_ptr<Font> FromFile(const std::vector<uint8_t>& iBytes, const std::filesystem::path& iFile,
                                          std::string& outError);

    // Pixels; what a text mesh uses when its own font size is 0.
    int fontSize() const { return mFontSize; }
    void SetFontSize(int iPixels);
    // Glyph pixel height in the atlas (at least the font size).
    int rasterSize() const { return mRasterSize; }
    void SetRasterSize(int iPixels);

    // Metrics at a pixel size (ascent - descent = the size); descent is negative.
    float Ascent(float iPixelSize) const;
    float Descent(float iPixelSize) const;
    HorizontalMetrics Metrics(uint32_t iCodepoint, float iPixelSize) const;
    float Kerning(uint32_t iLeft, uint32_t iRight, float iPixelSize) const;
    bool HasGlyph(uint32_t iCodepoint) const;

    // The glyph's atlas entry, rasterized on first use; the atlas grows when full or narrower than
    // the glyph (then atlasGeneration changes and texture coordinates made before must be made
    // again). A glyph that cannot be read or is larger than the largest atlas is logged once and
    // has no picture.
    const AtlasGlyph& Glyph(uint32_t iCodepoint);
    const std::shared_ptr<Texture>& atlas() const { return mAtlas; }
    int atlasGeneration() const { return mAtlasGeneration; }
    // The text material drawing this font's atlas (shared by every text of the font).
    const std::shared_ptr<Material>& material() const { return mMaterial; }

private:
    Font();
    void RasterizeInto(uint32_t iCodepoint, AtlasGlyph& outGlyph);
    void GrowAtlas();

    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mFontSize = DefaultFontSize;
    int mRasterSize = DefaultFontSize;
    std::shared_ptr<Texture> mAtlas;
    std::shared_ptr<Material> mMaterial;
    std::unordered_map<uint32_t, AtlasGlyph> mGlyphs;
    int mAtlasGeneration = 0;
    glm::ivec2 mShelfCursor{1, 1};
    int mShelfHeight = 0;
};

}  // namespace grim
