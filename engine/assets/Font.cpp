#include "engine/assets/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>
#include <stb_truetype.h>

#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/TrueTypeCheck.h"
#include "engine/core/Log.h"

namespace grim {

namespace {

constexpr int FirstAtlasSide = 256;
constexpr int LastAtlasSide = 4096;
constexpr int MaxPixelSize = 512;

}  // namespace

struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    int glyphCount = 0;

    // The checked file's glyph for a character; a character map may name glyphs the font does not
    // have, and stb would read past its metrics for them.
    int GlyphOf(uint32_t iCodepoint) const {
        const int glyph = iCodepoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&info, static_cast<int>(iCodepoint));
        return glyph > 0 && glyph < glyphCount ? glyph : 0;
    }
};

Font::Font() : mImpl(std::make_unique<Impl>()) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromTtf(std::vector<uint8_t> iBytes, std::string& outError) {
    TrueTypeCheck::Result checked;
    if (!TrueTypeCheck::Check(iBytes, checked, outError)) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->mBytes = std::move(iBytes);
    stbtt_fontinfo& info = font->mImpl->info;
    if (!stbtt_InitFont(&info, font->mBytes.data(), 0)) {
        outError = "stb_truetype cannot read the font";
        return nullptr;
    }
    font->mImpl->glyphCount = checked.glyphCount;
    // Kerning comes from the checked kern table only; stb's reading of GPOS is not checked.
    info.gpos = 0;
    if (!checked.kerningUsable) info.kern = 0;
    stbtt_GetFontVMetrics(&font->mImpl->info, &font->mImpl->ascent, &font->mImpl->descent, &font->mImpl->lineGap);
    if (font->mImpl->ascent - font->mImpl->descent <= 0) {
        outError = "the font's ascent and descent are empty";
        return nullptr;
    }
    font->mAtlas = std::make_shared<Texture>(FirstAtlasSide, FirstAtlasSide);
    font->mMaterial = std::make_shared<Material>(ShaderCatalogue::Text);
    font->mMaterial->SetName("Font Material");
    font->mMaterial->SetMainTexture(font->mAtlas);
    return font;
}

std::shared_ptr<Font> Font::FromFile(const std::vector<uint8_t>& iBytes, const std::filesystem::path& iFile,
                                     std::string& outError) {
    std::shared_ptr<Font> font = FromTtf(iBytes, outError);
    if (!font) return nullptr;
    std::filesystem::path settings = iFile;
    settings.replace_extension(".fontsettings");
    std::error_code error;
    if (!std::filesystem::is_regular_file(settings, error)) return font;
    std::ifstream stream(settings, std::ios::binary);
    const nlohmann::json json = nlohmann::json::parse(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>(),
                                                      nullptr, false);
    auto size = [&json](const char* iKey, int iFallback) {
        const auto found = json.find(iKey);
        if (found == json.end()) return iFallback;
        return found->is_number_integer() ? found->get<int>() : -1;
    };
    const int fontSize = json.is_object() ? size("fontSize", font->mFontSize) : -1;
    const int rasterSize = json.is_object() ? size("rasterSize", fontSize) : -1;
    if (json.is_discarded() || !json.is_object() || json.value("kind", std::string()) != "FontSettings" || fontSize < 1 ||
        fontSize > MaxPixelSize || rasterSize < 1 || rasterSize > MaxPixelSize) {
        outError = "its settings file " + settings.filename().string() + " is malformed";
        return nullptr;
    }
    font->SetFontSize(fontSize);
    font->SetRasterSize(rasterSize);
    return font;
}

void Font::SetFontSize(int iPixels) {
    mFontSize = std::clamp(iPixels, 1, MaxPixelSize);
    SetRasterSize(std::max(mRasterSize, mFontSize));
}

void Font::SetRasterSize(int iPixels) {
    const int size = std::clamp(std::max(iPixels, mFontSize), 1, MaxPixelSize);
    if (size == mRasterSize) return;
    mRasterSize = size;
    // Every picture is made again at the new size.
    std::vector<uint32_t> codepoints;
    for (const auto& [codepoint, glyph] : mGlyphs) codepoints.push_back(codepoint);
    mGlyphs.clear();
    if (mAtlas) mAtlas->Resize(mAtlas->width(), mAtlas->height());
    mShelfCursor = {1, 1};
    mShelfHeight = 0;
    ++mAtlasGeneration;
    for (uint32_t codepoint : codepoints) Glyph(codepoint);
}

float Font::Ascent(float iPixelSize) const {
    return mImpl->ascent * stbtt_ScaleForPixelHeight(&mImpl->info, iPixelSize);
}

float Font::Descent(float iPixelSize) const {
    return mImpl->descent * stbtt_ScaleForPixelHeight(&mImpl->info, iPixelSize);
}

Font::HorizontalMetrics Font::Metrics(uint32_t iCodepoint, float iPixelSize) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&mImpl->info, mImpl->GlyphOf(iCodepoint), &advance, &bearing);
    const float scale = stbtt_ScaleForPixelHeight(&mImpl->info, iPixelSize);
    return {advance * scale, bearing * scale};
}

float Font::Kerning(uint32_t iLeft, uint32_t iRight, float iPixelSize) const {
    return stbtt_GetGlyphKernAdvance(&mImpl->info, mImpl->GlyphOf(iLeft), mImpl->GlyphOf(iRight)) *
           stbtt_ScaleForPixelHeight(&mImpl->info, iPixelSize);
}

bool Font::HasGlyph(uint32_t iCodepoint) const {
    return mImpl->GlyphOf(iCodepoint) != 0;
}

const Font::AtlasGlyph& Font::Glyph(uint32_t iCodepoint) {
    auto found = mGlyphs.find(iCodepoint);
    if (found != mGlyphs.end()) return found->second;
    AtlasGlyph glyph;
    RasterizeInto(iCodepoint, glyph);
    return mGlyphs.emplace(iCodepoint, glyph).first->second;
}

void Font::RasterizeInto(uint32_t iCodepoint, AtlasGlyph& outGlyph) {
    const float scale = stbtt_ScaleForPixelHeight(&mImpl->info, static_cast<float>(mRasterSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const int glyphIndex = mImpl->GlyphOf(iCodepoint);
    stbtt_GetGlyphBitmapBox(&mImpl->info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    if (width <= 0 || height <= 0 || width + 2 > LastAtlasSide || height + 2 > LastAtlasSide) return;
    // Shelf packing with one pixel between pictures, so bilinear sampling never bleeds.
    while (true) {
        if (mShelfCursor.x + width + 1 > mAtlas->width()) {
            mShelfCursor = {1, mShelfCursor.y + mShelfHeight + 1};
            mShelfHeight = 0;
        }
        if (mShelfCursor.y + height + 1 <= mAtlas->height()) break;
        if (mAtlas->width() >= LastAtlasSide && mAtlas->height() >= LastAtlasSide) {
            Log::Error("Font: the glyph atlas of " + name() + " is full");
            return;
        }
        GrowAtlas();
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    stbtt_MakeGlyphBitmap(&mImpl->info, coverage.data(), width, height, width, scale, scale, glyphIndex);
    std::vector<uint8_t> block(coverage.size() * 4);
    for (int row = 0; row < height; ++row) {
        // The bitmap runs top to bottom, the atlas bottom to top.
        const uint8_t* source = &coverage[static_cast<size_t>(height - 1 - row) * width];
        uint8_t* target = &block[static_cast<size_t>(row) * width * 4];
        for (int x = 0; x < width; ++x) {
            target[x * 4 + 0] = 255;
            target[x * 4 + 1] = 255;
            target[x * 4 + 2] = 255;
            target[x * 4 + 3] = source[x];
        }
    }
    const int bottom = mAtlas->height() - mShelfCursor.y - height;
    mAtlas->WriteRegion(mShelfCursor.x, bottom, width, height, block);
    outGlyph.atlasMin = {mShelfCursor.x, bottom};
    outGlyph.atlasMax = {mShelfCursor.x + width, bottom + height};
    outGlyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
    outGlyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
    mShelfCursor.x += width + 1;
    mShelfHeight = std::max(mShelfHeight, height);
}

void Font::GrowAtlas() {
    int width = mAtlas->width();
    int height = mAtlas->height();
    if (width <= height) {
        width *= 2;
    } else {
        height *= 2;
    }
    std::vector<uint32_t> codepoints;
    for (const auto& [codepoint, glyph] : mGlyphs) codepoints.push_back(codepoint);
    mGlyphs.clear();
    mAtlas->Resize(width, height);
    mShelfCursor = {1, 1};
    mShelfHeight = 0;
    ++mAtlasGeneration;
    for (uint32_t codepoint : codepoints) {
        AtlasGlyph glyph;
        RasterizeInto(codepoint, glyph);
        mGlyphs.emplace(codepoint, glyph);
    }
}

}  // namespace grim
