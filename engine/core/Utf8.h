// The one rule for well-formed UTF-8 that the game's text readers and writers share: the asset
// JSON reader refuses what breaks it, the profile writer, the service text conversions and the text
// meshes replace it with U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>

namespace grim {

class Utf8 {
public:
    // The length (1 to 4) of the well-formed sequence starting at iText[iAt]; 0 for a broken one: a
    // stray continuation byte, an overlong form, a surrogate, a code point beyond U+10FFFF or a
    // sequence cut by the end of the text. iAt must lie inside the text.
    static size_t SequenceLength(std::string_view iText, size_t iAt);
    // Decodes the sequence at iText[ioAt] and steps past it; false for a broken one, which steps one
    // byte only (the caller shows U+FFFD for it). ioAt must lie inside the text.
    static bool NextCodePoint(std::string_view iText, size_t& ioAt, char32_t& outCodePoint);
};

}  // namespace grim
