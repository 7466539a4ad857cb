#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

namespace grim {

bool Screenshot::WritePng(const std::string& iPath, int iWidth, int iHeight, const std::vector<uint8_t>& iPixels) {
    if (iWidth <= 0 || iHeight <= 0 || iPixels.size() != static_cast<size_t>(iWidth) * iHeight * 4) return false;
    const size_t rowBytes = static_cast<size_t>(iWidth) * 4;
    std::vector<uint8_t> topDown(iPixels.size());
    for (int row = 0; row < iHeight; ++row) {
        const uint8_t* source = iPixels.data() + static_cast<size_t>(iHeight - 1 - row) * rowBytes;
        uint8_t* target = topDown.data() + static_cast<size_t>(row) * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 4) {
            target[i] = source[i];
            target[i + 1] = source[i + 1];
            target[i + 2] = source[i + 2];
            target[i + 3] = 255;
        }
    }
    return stbi_write_png(iPath.c_str(), iWidth, iHeight, 4, topDown.data(), static_cast<int>(rowBytes)) != 0;
}

}  // namespace grim
