#include "engine/core/Utf8.h"

namespace grim {

size_t Utf8::SequenceLength(std::string_view iText, size_t iAt) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(iText[k]); };
    const unsigned char lead = byte(iAt);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // The second byte's range, narrower after the leads that could start an overlong form, a
    // surrogate or a code point beyond U+10FFFF (RFC 3629).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (iText.size() - iAt < length) return 0;
    if (byte(iAt + 1) < low || byte(iAt + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(iAt + k) < 0x80 || byte(iAt + k) > 0xBF) return 0;
    }
    return length;
}

bool Utf8::NextCodePoint(std::string_view iText, size_t& ioAt, char32_t& outCodePoint) {
    const size_t length = SequenceLength(iText, ioAt);
    if (length == 0) {
        ++ioAt;
        return false;
    }
    const auto lead = static_cast<unsigned char>(iText[ioAt]);
    // The lead's payload bits: all 7 of a single byte, then 5, 4 and 3.
    char32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(iText[ioAt + k]) & 0x3F);
    ioAt += length;
    outCodePoint = value;
    return true;
}

}  // namespace grim
