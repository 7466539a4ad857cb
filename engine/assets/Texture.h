// A 2D picture: width, height and RGBA8 pixels kept on the CPU for the GPU backend to upload (and
// for headless code to read). Decoded from PNG (the common form by our own decoder, the rest through
// libstb), made from raw pixels at run time, and encoded as PNG (the cloud slot's cover image).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Revision.h"

namespace grim {

class Texture : public Asset {
public:
    enum class WrapMode { Clamp, Repeat };
    enum class FilterMode { Point, Bilinear };

    // A texture of the size, filled with transparent black.
    Texture(int iWidth, int iHeight);
    // iPixels holds width × height × 4 bytes, rows bottom to top; a size mismatch throws
    // ArgumentOutOfRangeError naming "iPixels".
    Texture(int iWidth, int iHeight, std::vector<uint8_t> iPixels);

    // Limits of a decoded picture: a small file can announce a huge one, so the size is checked
    // from its header before any pixel is decoded (at most 64 MB of RGBA pixels).
    static constexpr int MaxSide = 8192;
    static constexpr int64_t MaxPixels = 4096 * 4096;

    // Null with outError set when the bytes are not a whole PNG (or another picture stb reads), or
    // the picture is larger than MaxSide or MaxPixels.
    static std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& iBytes, std::string& outError);
    // The PNG file of the pixels; empty for an empty texture.
    std::vector<uint8_t> EncodePng() const;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Rows bottom to top (as GL takes them), 4 bytes per pixel.
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    // Pixel (0, 0) is the bottom left; outside the texture reads clamp to the edge.
    Color GetPixel(int iX, int iY) const;
    void SetPixel(int iX, int iY, const Color& iColor);
    // Replaces every pixel (same size rule as the constructor).
    void SetPixels(std::vector<uint8_t> iPixels);
    // Writes a block of iWidth × iHeight pixels (rows bottom to top) with its lower-left corner at
    // (iX, iY); a block that does not lie inside throws ArgumentOutOfRangeError.
    void WriteRegion(int iX, int iY, int iWidth, int iHeight, const std::vector<uint8_t>& iPixels);
    // A new size with every pixel transparent black.
    void Resize(int iWidth, int iHeight);

    WrapMode wrapMode = WrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;
    // Changes with every pixel change (unique across the process), so the GPU backend re-uploads only what changed.
    uint64_t revision() const { return mRevision; }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
    uint64_t mRevision = Revision::Next();
};

}  // namespace grim
