#include "engine/render/Screenshot.h"

#include "engine/assets/Texture.h"
#include "engine/core/RegularFile.h"

namespace grim {

bool Screenshot::WritePng(const std::string& iPath, int iWidth, int iHeight, const std::vector<uint8_t>& iPixels,
                          std::string& outError) {
    if (iWidth <= 0 || iHeight <= 0 || iPixels.size() != static_cast<size_t>(iWidth) * iHeight * 4) {
        outError = "the picture's size does not match its pixels";
        return false;
    }
    std::vector<uint8_t> opaque(iPixels);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    const std::vector<uint8_t> file = Texture(iWidth, iHeight, std::move(opaque)).EncodePng();
    if (file.empty()) {
        outError = "the PNG encoder failed";
        return false;
    }
    // Every write and the close are checked: a full disk is a failed screenshot, not a written one.
    return RegularFile::Write(iPath, file.data(), file.size(), false, outError);
}

}  // namespace grim
