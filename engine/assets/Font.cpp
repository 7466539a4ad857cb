/*
 * Turns the bytes of a TrueType or OpenType font into an asset that measures text at a requested
 * pixel size and draws glyphs into a shared atlas. Opening validates the file and starts a
 * FreeType face over the bytes; metric calls then read font units from that face and multiply them
 * by one scale. A glyph request looks in the cache first, then draws the outline at the raster
 * size and packs it on a shelf. Changing the raster size or growing the atlas empties the cache,
 * raises the generation and draws the known glyphs again, so earlier entries no longer hold.
 */
#include "engine/assets/Font.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/assets/ShaderCatalogue.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace grim {

namespace {

// Growth doubles one side at a time, so a start of 256 lands exactly on the limit of 4096 (256,
// 512, 1024, 2048, 4096). Keep both powers of two, or a side could pass the limit.
constexpr int FirstAtlasSide = 256;
constexpr int LastAtlasSide = 4096;
// Bounds the font size and the raster size alike, both in the setters and in the settings file.
constexpr int MaxPixelSize = 512;

// FreeType's own error texts, which its library build leaves out.
#undef FTERRORS_H_
// The error header expands its list through these three macros, so including it below writes the
// initializer of the table. The closing entry has a null text, which the lookup has to skip.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr struct {
    int code;
    const char* text;
} FreeTypeErrors[] =
#include FT_ERRORS_H

std::string Describe(FT_Error iError) {
    for (const auto& known : FreeTypeErrors) {
        if (known.text && known.code == iError) return known.text;
    }
    return "FreeType error " + std::to_string(iError);
}

uint16_t ReadU16(const std::vector<uint8_t>& iBytes, size_t iAt) {
    // Font files store numbers with the high byte first: 0x01 0x02 reads as 258. Nothing is
    // bounds-checked here, so the caller must know that the bytes exist.
    return static_cast<uint16_t>((iBytes[iAt] << 8) | iBytes[iAt + 1]);
}

uint32_t ReadU32(const std::vector<uint8_t>& iBytes, size_t iAt) {
    // Widening before the shift matters: a high half of 0x8000 or more would not fit a signed int
    // once moved up by 16 bits.
    return (static_cast<uint32_t>(ReadU16(iBytes, iAt)) << 16) | ReadU16(iBytes, iAt + 2);
}

// The bytes of the open fonts whose every outline has been read: a font of the same bytes (the
// pack holds one font under two names) is as sound and needs no second reading.
std::mutex sCheckedMutex;
// Points into living fonts and owns nothing. Each entry is removed by the destructor of the font
// that added it, before those bytes are freed.
std::vector<const std::vector<uint8_t>*> sChecked;

// Compares whole contents, not addresses, and holds the lock throughout so that no listed font can
// free its bytes during the comparison.
bool AlreadyChecked(const std::vector<uint8_t>& iBytes) {
    const std::lock_guard<std::mutex> lock(sCheckedMutex);
    return std::any_of(sChecked.begin(), sChecked.end(), [&iBytes](const std::vector<uint8_t>* iChecked) { return *iChecked == iBytes; });
}

}  // namespace

struct Font::Impl {
    // FreeType reads the bytes in place for the face's whole life.
    std::vector<uint8_t> bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Font units from the lowest descender to the highest ascender.
    int ascent = 0;
    int descent = 0;
    // Glyphs already reported as unreadable or too large (growing the atlas draws them again).
    std::vector<FT_UInt> reported;
    // Every outline read without error (listed among the checked fonts).
    bool checked = false;

    // The order counts: the bytes leave the shared list first, then the face goes before the
    // library that made it. The byte vector is a member, so it outlives this body and the face
    // never sees freed memory. Null checks cover an open that stopped halfway.
    ~Impl() {
        if (checked) {
            const std::lock_guard<std::mutex> lock(sCheckedMutex);
            sChecked.erase(std::find(sChecked.begin(), sChecked.end(), &bytes));
        }
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Pixels per font unit at a pixel size (the size spans ascent to descent).
    float Scale(float iPixelSize) const { return iPixelSize / static_cast<float>(ascent - descent); }

    // Glyph 0 is the font's missing-glyph picture. Code points above the Unicode range and indices
    // past the glyph count fall back to it, so the result can be loaded directly.
    FT_UInt GlyphOf(uint32_t iCodepoint) const {
        const FT_UInt glyph = iCodepoint > 0x10FFFF ? 0 : FT_Get_Char_Index(face, iCodepoint);
        return glyph < static_cast<FT_UInt>(face->num_glyphs) ? glyph : 0;
    }

    // True the first time a glyph is reported.
    bool FirstReport(FT_UInt iGlyph) {
        if (std::find(reported.begin(), reported.end(), iGlyph) != reported.end()) return false;
        reported.push_back(iGlyph);
        return true;
    }

    // Returns an empty string on success, otherwise the reason for refusal. It is meant to run
    // once per object; whatever was created before a failure is left for the destructor to
    // release.
    std::string Open(std::vector<uint8_t> iBytes) {
        bytes = std::move(iBytes);
        if (bytes.size() < 12) return "the font file is shorter than its header";
        // Single TrueType or OpenType fonts only: FreeType would also open other font formats.
        const std::string tag(bytes.begin(), bytes.begin() + 4);
        if (tag == "ttcf") return "font collections are not supported";
        if (tag != std::string("\0\1\0\0", 4) && tag != "true" && tag != "OTTO") return "not a TrueType font";
        // FreeType would read on without a table that lies past the end; such a file is cut.
        const size_t tables = ReadU16(bytes, 4);
        // The header takes 12 bytes and each directory entry 16, so a font with 10 tables needs at
        // least 172 bytes. This must hold before the loop reads any entry.
        if (12 + tables * 16 > bytes.size()) return "the font file is truncated (table directory)";
        for (size_t i = 0; i < tables; ++i) {
            const size_t entry = 12 + i * 16;
            const uint64_t offset = ReadU32(bytes, entry + 8);
            // Offset and length sit at bytes 8 and 12 of an entry. Testing the offset first keeps
            // the subtraction from wrapping: in a file of 1000 bytes, a table at 900 with length
            // 200 fails because 200 exceeds the 100 left.
            if (offset > bytes.size() || ReadU32(bytes, entry + 12) > bytes.size() - offset) {
                return "the font file is truncated (table " + std::string(bytes.begin() + entry, bytes.begin() + entry + 4) + ")";
            }
        }
        if (FT_Error error = FT_Init_FreeType(&library)) return "FreeType cannot start: " + Describe(error);
        const FT_Error error = FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
        if (error) return "FreeType cannot read the font: " + Describe(error);
        if (!FT_IS_SCALABLE(face)) return "the font has no outlines";
        if (face->num_glyphs < 1) return "the font has no glyphs";
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE)) return "the font has no Unicode character map";
        ascent = face->ascender;
        descent = face->descender;
        // The scale divides by this span, so it must be positive. The descent is normally
        // negative: 1600 and -448 give a span of 2048.
        if (ascent - descent <= 0) return "the font's ascent and descent are empty";
        // Every outline is read once now, so a damaged glyph refuses the file instead of failing later.
        if (!AlreadyChecked(bytes)) {
            for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
                // Loading without scaling needs no pixel size to be set on the face, and none is
                // set anywhere here.
                if (const FT_Error error = FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE)) {
                    return "glyph " + std::to_string(glyph) + " cannot be read: " + Describe(error);
                }
            }
        }
        const std::lock_guard<std::mutex> lock(sCheckedMutex);
        // A font that matched an already checked one is listed too. The first may be destroyed
        // earlier, and its entry goes with it.
        sChecked.push_back(&bytes);
        checked = true;
        return {};
    }
};

Font::Font() : mImpl(std::make_unique<Impl>()) {}

// Defined here because destroying the pointer to the implementation needs its complete type, which
// the header only declares.
Font::~Font() = default;

// The atlas and material are made only after the bytes were accepted. On success the error text is
// empty, since it takes whatever opening returned.
std::shared_ptr<Font> Font::FromTtf(std::vector<uint8_t> iBytes, std::string& outError) {
    std::shared_ptr<Font> font(new Font());
    outError = font->mImpl->Open(std::move(iBytes));
    if (!outError.empty()) return nullptr;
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
    // The overload with an error code does not throw. A missing settings file is no failure: the
    // font is returned with its default sizes.
    if (!std::filesystem::is_regular_file(settings, error)) return font;
    // A settings file is a few lines; one that is not a small regular file is malformed.
    std::string text;
    std::string readError;
    nlohmann::json json;
    if (!RegularFile::Read(settings, 64 * 1024, text, readError) || !JsonReader::Parse(text, json, readError)) {
        // Read and parse failures both become a discarded value, so they end in the same refusal
        // below as a file with wrong contents.
        json = nlohmann::json::value_t::discarded;
    }
    // A missing key takes the fallback, while a present but unusable one gives -1, which the range
    // check below rejects. The two cases must stay apart, or a bad value would pass as the
    // default.
    auto size = [&json](const char* iKey, int iFallback) {
        const auto found = json.find(iKey);
        if (found == json.end()) return iFallback;
        // Out of an int's range is malformed, never wrapped into it.
        int64_t value = -1;
        return JsonReader::ToInteger(*found, 1, MaxPixelSize, value) ? static_cast<int>(value) : -1;
    };
    const int fontSize = json.is_object() ? size("fontSize", font->mFontSize) : -1;
    // Without its own entry the raster size follows the font size just read.
    const int rasterSize = json.is_object() ? size("rasterSize", fontSize) : -1;
    if (json.is_discarded() || !json.is_object() || json.value("kind", std::string()) != "FontSettings" || fontSize < 1 ||
        fontSize > MaxPixelSize || rasterSize < 1 || rasterSize > MaxPixelSize) {
        outError = "its settings file " + settings.filename().string() + " is malformed";
        return nullptr;
    }
    // The font size goes first because it is the lower bound of the raster size. For 16 and 16,
    // the first call leaves the raster size at its default of 32 and the second can then lower it
    // to 16.
    font->SetFontSize(fontSize);
    font->SetRasterSize(rasterSize);
    return font;
}

void Font::SetFontSize(int iPixels) {
    mFontSize = std::clamp(iPixels, 1, MaxPixelSize);
    // Only ever raises the raster size: with a raster size of 32, a font size of 48 moves it to 48
    // and a font size of 20 leaves it alone.
    SetRasterSize(std::max(mRasterSize, mFontSize));
}

void Font::SetRasterSize(int iPixels) {
    // A request below the font size is lifted to it, so 24 with a font size of 48 gives 48.
    const int size = std::clamp(std::max(iPixels, mFontSize), 1, MaxPixelSize);
    if (size == mRasterSize) return;
    mRasterSize = size;
    // Every picture is made again at the new size.
    std::vector<uint32_t> codepoints;
    // The code points are copied out because the map is cleared before they are drawn again, and
    // drawing may itself grow the atlas and rebuild the map.
    for (const auto& [codepoint, glyph] : mGlyphs) codepoints.push_back(codepoint);
    mGlyphs.clear();
    if (mAtlas) mAtlas->Resize(mAtlas->width(), mAtlas->height());
    mShelfCursor = {1, 1};
    mShelfHeight = 0;
    ++mAtlasGeneration;
    for (uint32_t codepoint : codepoints) Glyph(codepoint);
}

float Font::Ascent(float iPixelSize) const {
    return static_cast<float>(mImpl->ascent) * mImpl->Scale(iPixelSize);
}

float Font::Descent(float iPixelSize) const {
    return static_cast<float>(mImpl->descent) * mImpl->Scale(iPixelSize);
}

Font::HorizontalMetrics Font::Metrics(uint32_t iCodepoint, float iPixelSize) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(mImpl->face, mImpl->GlyphOf(iCodepoint), FT_LOAD_NO_SCALE, &advance)) return {};
    // With a span of 2048 units, an advance of 1024 at 32 pixels gives 16 pixels. A failed lookup
    // gives an advance of 0.
    return {static_cast<float>(advance) * mImpl->Scale(iPixelSize)};
}

float Font::Kerning(uint32_t iLeft, uint32_t iRight, float iPixelSize) const {
    if (!FT_HAS_KERNING(mImpl->face)) return 0.0f;
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(mImpl->face, mImpl->GlyphOf(iLeft), mImpl->GlyphOf(iRight), FT_KERNING_UNSCALED, &kerning)) {
        return 0.0f;
    }
    return static_cast<float>(kerning.x) * mImpl->Scale(iPixelSize);
}

bool Font::HasGlyph(uint32_t iCodepoint) const {
    return mImpl->GlyphOf(iCodepoint) != 0;
}

// The returned reference lasts until the cache is cleared, which a later request can cause by
// growing the atlas. Copy the entry if it is needed across further requests.
const Font::AtlasGlyph& Font::Glyph(uint32_t iCodepoint) {
    auto found = mGlyphs.find(iCodepoint);
    if (found != mGlyphs.end()) return found->second;
    // Drawn into a local first, since growth during the call clears the map. A glyph without a
    // picture is cached as an empty entry too.
    AtlasGlyph glyph;
    RasterizeInto(iCodepoint, glyph);
    return mGlyphs.emplace(iCodepoint, glyph).first->second;
}

void Font::RasterizeInto(uint32_t iCodepoint, AtlasGlyph& outGlyph) {
    const FT_UInt glyphIndex = mImpl->GlyphOf(iCodepoint);
    FT_Face face = mImpl->face;
    // Unscaled and unhinted: the outline is scaled here exactly as the metrics are.
    if (const FT_Error error = FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_SCALE)) {
        if (mImpl->FirstReport(glyphIndex)) {
            Log::Error("Font: glyph " + std::to_string(glyphIndex) + " of " + name() + " cannot be read: " + Describe(error));
        }
        return;
    }
    // A space has no points: it keeps its empty entry, and its width still comes from the metrics.
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) return;
    FT_Outline& outline = face->glyph->outline;
    // Font units to 26.6 pixels, as a 16.16 factor.
    const FT_Fixed factor = static_cast<FT_Fixed>(std::lround(mImpl->Scale(static_cast<float>(mRasterSize)) * 64.0 * 65536.0));
    FT_Matrix matrix{factor, 0, 0, factor};
    FT_Outline_Transform(&outline, &matrix);
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // Rounded outward to whole pixels so that no edge is cut: a minimum of -70 in 1/64 pixels
    // becomes -2.
    const int64_t x0 = static_cast<int64_t>(std::floor(box.xMin / 64.0));
    const int64_t y0 = static_cast<int64_t>(std::floor(box.yMin / 64.0));
    const int64_t x1 = static_cast<int64_t>(std::ceil(box.xMax / 64.0));
    const int64_t y1 = static_cast<int64_t>(std::ceil(box.yMax / 64.0));
    if (x1 <= x0 || y1 <= y0) return;
    if (x1 - x0 + 2 > LastAtlasSide || y1 - y0 + 2 > LastAtlasSide) {
        if (mImpl->FirstReport(glyphIndex)) {
            Log::Error("Font: glyph " + std::to_string(glyphIndex) + " of " + name() + " is larger than the largest atlas");
        }
        return;
    }
    const int width = static_cast<int>(x1 - x0);
    const int height = static_cast<int>(y1 - y0);
    // Shelf packing with one pixel between pictures, so bilinear sampling never bleeds.
    const int generation = mAtlasGeneration;
    while (true) {
        // In a 256-pixel atlas, a picture 60 wide at x 200 would need 261, so it starts a new
        // shelf below the tallest picture of this one.
        if (mShelfCursor.x + width + 1 > mAtlas->width()) {
            mShelfCursor = {1, mShelfCursor.y + mShelfHeight + 1};
            mShelfHeight = 0;
        }
        if (width + 2 <= mAtlas->width() && mShelfCursor.y + height + 1 <= mAtlas->height()) break;
        if (mAtlas->width() >= LastAtlasSide && mAtlas->height() >= LastAtlasSide) {
            Log::Error("Font: the glyph atlas of " + name() + " is full");
            return;
        }
        // Resets the shelves and places the other glyphs first, so the fit is tested again from
        // the new cursor.
        GrowAtlas();
    }
    // Growing drew every other glyph again, which replaced the loaded outline.
    if (generation != mAtlasGeneration) {
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_SCALE)) return;
        FT_Outline_Transform(&outline, &matrix);
    }
    // Moves the lower left corner of the box to the origin, where the bitmap begins.
    FT_Outline_Translate(&outline, static_cast<FT_Pos>(-x0 * 64), static_cast<FT_Pos>(-y0 * 64));
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(height);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = width;
    bitmap.buffer = coverage.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (const FT_Error error = FT_Outline_Get_Bitmap(mImpl->library, &outline, &bitmap)) {
        if (mImpl->FirstReport(glyphIndex)) {
            Log::Error("Font: glyph " + std::to_string(glyphIndex) + " of " + name() + " cannot be drawn: " + Describe(error));
        }
        return;
    }
    std::vector<uint8_t> block(coverage.size() * 4);
    for (int row = 0; row < height; ++row) {
        // The bitmap runs top to bottom, the atlas bottom to top.
        const uint8_t* source = &coverage[static_cast<size_t>(height - 1 - row) * width];
        uint8_t* target = &block[static_cast<size_t>(row) * width * 4];
        for (int x = 0; x < width; ++x) {
            // White with the coverage in alpha.
            target[x * 4 + 0] = 255;
            target[x * 4 + 1] = 255;
            target[x * 4 + 2] = 255;
            target[x * 4 + 3] = source[x];
        }
    }
    // Shelves are counted from the top, the texture from the bottom: at height 256, a 20-pixel
    // picture on the first shelf (y 1) gets bottom 235.
    const int bottom = mAtlas->height() - mShelfCursor.y - height;
    mAtlas->WriteRegion(mShelfCursor.x, bottom, width, height, block);
    outGlyph.atlasMin = {mShelfCursor.x, bottom};
    outGlyph.atlasMax = {mShelfCursor.x + width, bottom + height};
    outGlyph.boxMin = {static_cast<float>(x0), static_cast<float>(y0)};
    outGlyph.boxMax = {static_cast<float>(x1), static_cast<float>(y1)};
    // Space is claimed only after drawing succeeded, so a failed glyph leaves no hole.
    mShelfCursor.x += width + 1;
    mShelfHeight = std::max(mShelfHeight, height);
}

void Font::GrowAtlas() {
    int width = mAtlas->width();
    int height = mAtlas->height();
    // The shorter side doubles, the width on a tie: 256x256, 512x256, 512x512.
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
        // Drawing can grow the atlas again from inside this loop. The inner call redraws what is
        // already in the map, and this loop carries on with the rest of its own list.
        RasterizeInto(codepoint, glyph);
        mGlyphs.emplace(codepoint, glyph);
    }
}

}  // namespace grim
