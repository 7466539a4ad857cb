// Decodes the common PNG form (8-bit RGBA, not interlaced, as the content tool writes every picture)
// with zlib's inflater straight into bottom-up rows; pictures of any other form are left to the
// general decoder. The texture loader tries it first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim {

class PngDecoder {
public:
    enum class Outcome { Decoded, OtherForm, Broken };

    // iBytes: a PNG file whose signature and chunks are checked already. Decoded fills outPixels
    // (iWidth × iHeight × 4, rows bottom to top); Broken sets outError; OtherForm touches nothing.
    static Outcome DecodeRgba(const std::vector<uint8_t>& iBytes, int iWidth, int iHeight, std::vector<uint8_t>& outPixels,
                              std::string& outError);
};

}  // namespace grim
