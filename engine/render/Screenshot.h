// Writes a rendered frame as a PNG picture (screenshots and the offscreen tests' debugging aid).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim {

class Screenshot {
public:
    // iPixels: RGBA bytes, rows from the bottom up as GL reads them. The screen has no alpha, so the
    // picture is written opaque. False with the reason when the file cannot be written whole (a
    // full disk included) or the size does not match.
    static bool WritePng(const std::string& iPath, int iWidth, int iHeight, const std::vector<uint8_t>& iPixels,
                         std::string& outError);
};

}  // namespace grim
