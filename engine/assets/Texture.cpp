/*
 * Turns PNG bytes into RGBA8 pixels and lets callers read and edit them in place. DecodePng runs
 * its cheap checks first (signature, chunk walk, header size), then tries PngDecoder and falls
 * back to stb only for forms that decoder leaves alone. The buffer holds exactly width × height ×
 * 4 bytes; the constructors, SetPixels and Resize go through CheckSize to keep it so, and the
 * pixel indexing relies on it. Each edit that takes effect ends by drawing a new revision.
 */
#include "engine/assets/Texture.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <stb_image.h>

#include "engine/assets/PngDecoder.h"
#include "engine/assets/PngEncoder.h"
#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

namespace {

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores numbers high byte first, so 00 00 00 0D reads as 13. Each byte is widened before its
// shift, which keeps a high top byte out of a signed int.
uint32_t ReadBigEndian(const uint8_t* iBytes) {
    return (uint32_t(iBytes[0]) << 24) | (uint32_t(iBytes[1]) << 16) | (uint32_t(iBytes[2]) << 8) | uint32_t(iBytes[3]);
}

// The chunk walk stb leaves out: every chunk lies inside the file and the image ends with IEND,
// so a cut file is refused even where stb would decode what is there.
bool HasWholeChunks(const std::vector<uint8_t>& iBytes, std::string& outError) {
    size_t at = sizeof(PngSignature);
    // A chunk costs 12 bytes besides its data: length, type and checksum, 4 each. An IHDR with 13
    // data bytes moves the walk from 8 to 33.
    while (at + 12 <= iBytes.size()) {
        const uint32_t length = ReadBigEndian(&iBytes[at]);
        const bool isEnd = std::memcmp(&iBytes[at + 4], "IEND", 4) == 0;
        // The loop condition keeps this subtraction from wrapping. The test comes before the IEND
        // return, so the end chunk must itself be whole.
        if (length > iBytes.size() - at - 12) break;
        if (isEnd) return true;
        at += 12 + length;
    }
    outError = "the PNG file is truncated";
    return false;
}

// Adding 0.5 makes the cast round instead of cut: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float iValue) { return static_cast<uint8_t>(std::clamp(iValue, 0.0f, 1.0f) * 255.0f + 0.5f); }

void CheckSize(int iWidth, int iHeight, size_t iBytes) {
    // Negative sides must go before the casts below, which would turn them into huge sizes. Zero
    // sides pass with an empty buffer.
    if (iWidth < 0 || iHeight < 0) throw ArgumentOutOfRangeError("iWidth", std::to_string(iWidth) + "x" + std::to_string(iHeight));
    if (iBytes != static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4) {
        throw ArgumentOutOfRangeError("iPixels", std::to_string(iBytes) + " bytes");
    }
}

}  // namespace

// A negative side counts as 0 here, so -1 × 4 allocates nothing and the other constructor then
// throws, instead of a huge allocation being tried first.
Texture::Texture(int iWidth, int iHeight)
    : Texture(iWidth, iHeight, std::vector<uint8_t>(static_cast<size_t>(std::max(iWidth, 0)) * std::max(iHeight, 0) * 4)) {}

Texture::Texture(int iWidth, int iHeight, std::vector<uint8_t> iPixels) : mWidth(iWidth), mHeight(iHeight) {
    CheckSize(iWidth, iHeight, iPixels.size());
    mPixels = std::move(iPixels);
}

std::shared_ptr<Texture> Texture::DecodePng(const std::vector<uint8_t>& iBytes, std::string& outError) {
    if (iBytes.size() < sizeof(PngSignature) || std::memcmp(iBytes.data(), PngSignature, sizeof(PngSignature)) != 0) {
        outError = "not a PNG file";
        return nullptr;
    }
    if (!HasWholeChunks(iBytes, outError)) return nullptr;
    // stb takes the length as an int, so a longer file could not be passed to it.
    if (iBytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        outError = "the PNG file is too large";
        return nullptr;
    }
    const int length = static_cast<int>(iBytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(iBytes.data(), length, &width, &height, &channels)) {
        outError = std::string("unreadable PNG header (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    // Both limits matter: 8192 × 2048 is exactly MaxPixels and passes, while 8192 × 8192 keeps to
    // MaxSide but has four times too many pixels.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        static_cast<int64_t>(width) * height > MaxPixels) {
        outError = "PNG size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range (at most " +
                   std::to_string(MaxSide) + " pixels a side and " + std::to_string(MaxPixels) + " in all)";
        return nullptr;
    }
    std::vector<uint8_t> pixels;
    // Decoded pixels go to the constructor as they are, so the decoder has to deliver rows bottom
    // to top. Broken ends the attempt with the decoder's own message; only OtherForm goes on to
    // stb.
    switch (PngDecoder::DecodeRgba(iBytes, width, height, pixels, outError)) {
        case PngDecoder::Outcome::Decoded:
            return std::make_shared<Texture>(width, height, std::move(pixels));
        case PngDecoder::Outcome::Broken:
            return nullptr;
        case PngDecoder::Outcome::OtherForm:
            break;
    }
    // The final 4 makes stb return RGBA whatever the file holds; channels receives the file's own
    // count.
    stbi_uc* decoded = stbi_load_from_memory(iBytes.data(), length, &width, &height, &channels, 4);
    if (!decoded) {
        outError = std::string("PNG decoding failed (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    // PNG rows run top to bottom; ours run bottom to top.
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[row * static_cast<size_t>(height - 1 - y)], decoded + row * static_cast<size_t>(y), row);
    }
    stbi_image_free(decoded);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::vector<uint8_t> Texture::EncodePng() const { return PngEncoder::Encode(mWidth, mHeight, mPixels, false); }

Color Texture::GetPixel(int iX, int iY) const {
    // An empty texture has no edge to clamp to, and std::clamp needs its upper bound not to lie
    // below the lower one.
    if (mWidth <= 0 || mHeight <= 0) return Color::Clear;
    const int x = std::clamp(iX, 0, mWidth - 1);
    const int y = std::clamp(iY, 0, mHeight - 1);
    const uint8_t* pixel = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Texture::SetPixel(int iX, int iY, const Color& iColor) {
    // Writes outside are dropped, unlike reads, which clamp, and WriteRegion, which throws.
    if (iX < 0 || iY < 0 || iX >= mWidth || iY >= mHeight) return;
    uint8_t* pixel = &mPixels[(static_cast<size_t>(iY) * mWidth + iX) * 4];
    pixel[0] = ToByte(iColor.r);
    pixel[1] = ToByte(iColor.g);
    pixel[2] = ToByte(iColor.b);
    pixel[3] = ToByte(iColor.a);
    mRevision = Revision::Next();
}

void Texture::SetPixels(std::vector<uint8_t> iPixels) {
    CheckSize(mWidth, mHeight, iPixels.size());
    mPixels = std::move(iPixels);
    mRevision = Revision::Next();
}

void Texture::WriteRegion(int iX, int iY, int iWidth, int iHeight, const std::vector<uint8_t>& iPixels) {
    if (iX < 0 || iY < 0 || iWidth < 0 || iHeight < 0 || iX + iWidth > mWidth || iY + iHeight > mHeight) {
        throw ArgumentOutOfRangeError("iX", std::to_string(iX) + "," + std::to_string(iY) + " " + std::to_string(iWidth) +
                                                "x" + std::to_string(iHeight));
    }
    if (iPixels.size() != static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4) {
        throw ArgumentOutOfRangeError("iPixels", std::to_string(iPixels.size()) + " bytes");
    }
    const size_t row = static_cast<size_t>(iWidth) * 4;
    for (int y = 0; y < iHeight; ++y) {
        // A block of zero width has no source bytes, and its target index may lie one past the
        // buffer, so neither is indexed.
        if (row) std::memcpy(&mPixels[(static_cast<size_t>(iY + y) * mWidth + iX) * 4], &iPixels[row * static_cast<size_t>(y)], row);
    }
    mRevision = Revision::Next();
}

void Texture::Resize(int iWidth, int iHeight) {
    // The byte count is derived from the same sides, so only a negative side can throw, and that
    // happens before a field changes.
    CheckSize(iWidth, iHeight, static_cast<size_t>(std::max(iWidth, 0)) * std::max(iHeight, 0) * 4);
    mWidth = iWidth;
    mHeight = iHeight;
    mPixels.assign(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4, 0);
    mRevision = Revision::Next();
}

}  // namespace grim
