// Encodes pictures as PNG files, fed to zlib row by row with no picture-sized scratch. Pictures that
// are kept or sent (the content tool's textures, a shared picture, the saved game's cover) are packed
// small: every row takes the cheap "up" filter and zlib its fastest level with the default strategy.
// Frames written while the game runs (screenshots) are stored unpacked, so taking one costs less than
// drawing the frame; they read back the same, in about three times the bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace grim {

class PngEncoder {
public:
    // iPixels: RGBA bytes, rows from the bottom up as textures and GL keep them. iOpaque writes RGB
    // only (the picture reads back opaque). Empty for an empty picture or pixels of another size.
    enum class Packing { Small, Fast };
    static std::vector<uint8_t> Encode(int iWidth, int iHeight, const std::vector<uint8_t>& iPixels, bool iOpaque,
                                       Packing iPacking = Packing::Small);
};

}  // namespace grim
