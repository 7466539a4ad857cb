// Encodes pictures as PNG files, fast: every row takes the cheap "up" filter and zlib its fastest
// level with the default strategy, fed row by row, so a 540 x 960 screenshot costs a few
// milliseconds and no picture-sized scratch. Screenshots and the textures the content tool writes
// use it.
#pragma once

#include <cstdint>
#include <vector>

namespace grim {

class PngEncoder {
public:
    // iPixels: RGBA bytes, rows from the bottom up as textures and GL keep them. iOpaque writes RGB
    // only (the picture reads back opaque). Empty for an empty picture or pixels of another size.
    static std::vector<uint8_t> Encode(int iWidth, int iHeight, const std::vector<uint8_t>& iPixels, bool iOpaque);
};

}  // namespace grim
