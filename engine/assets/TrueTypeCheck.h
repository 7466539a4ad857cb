// The checks a TrueType file passes before stb_truetype reads it. stb trusts every offset and count
// in the file, so a cut or damaged font would read outside its bytes; this walks what stb walks
// (the table directory, metrics, the glyph index, the character map, glyph outlines, kerning) and
// refuses anything that points outside the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim {

class TrueTypeCheck {
public:
    struct Result {
        int glyphCount = 0;
        // The kern table is absent or unusable (kerning is then zero).
        bool kerningUsable = false;
    };

    // False with outError set when stb could read outside the bytes.
    static bool Check(const std::vector<uint8_t>& iBytes, Result& outResult, std::string& outError);
};

}  // namespace grim
