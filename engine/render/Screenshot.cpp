#include "engine/render/Screenshot.h"

#include "engine/assets/PngEncoder.h"
#include "engine/core/RegularFile.h"

namespace grim {

bool Screenshot::WritePng(const std::string& iPath, int iWidth, int iHeight, const std::vector<uint8_t>& iPixels,
                          std::string& outError) {
    if (iWidth <= 0 || iHeight <= 0 || iPixels.size() != static_cast<size_t>(iWidth) * iHeight * 4) {
        outError = "the picture's size does not match its pixels";
        return false;
    }
    const std::vector<uint8_t> file = PngEncoder::Encode(iWidth, iHeight, iPixels, true, PngEncoder::Packing::Fast);
    if (file.empty()) {
        outError = "the PNG encoder failed";
        return false;
    }
    // Every write and the close are checked: a full disk is a failed screenshot, not a written one.
    return RegularFile::Write(iPath, file.data(), file.size(), false, outError);
}

}  // namespace grim
