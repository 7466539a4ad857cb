// Conversions between the text forms the services exchange: UTF-8 (files, the game's strings),
// UTF-16LE code units (the cloud slot, low byte first, no byte-order mark) and Base64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim {

class TextEncoding {
public:
    // Invalid UTF-8 sequences become U+FFFD; characters beyond U+FFFF become surrogate pairs.
    static std::vector<uint8_t> Utf8ToUtf16Le(const std::string& iText);
    // An odd byte count reads as one more unit whose high byte is 0; unpaired surrogates become U+FFFD.
    static std::string Utf16LeToUtf8(const std::vector<uint8_t>& iBytes);
    static bool IsValidUtf8(const std::string& iText);

    static std::string Base64Encode(const std::vector<uint8_t>& iBytes);
    // Whitespace is skipped; false (and no bytes) for any other character outside the alphabet, a
    // length that is not a multiple of four or misplaced padding.
    static bool Base64Decode(const std::string& iText, std::vector<uint8_t>& outBytes);
};

}  // namespace grim
