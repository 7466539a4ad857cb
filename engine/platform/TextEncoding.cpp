/*
 * Converts whole buffers between UTF-8, UTF-16LE and Base64, keeping no state between calls. The
 * two UTF conversions do not report bad input but put a replacement character in its place, so a
 * caller that must refuse it asks IsValidUtf8 first. Base64Decode is strict instead and checks the
 * text itself before OpenSSL decodes it.
 */
#include "engine/platform/TextEncoding.h"

#include <openssl/evp.h>

#include "engine/core/Utf8.h"

namespace grim {

namespace {
constexpr char32_t Replacement = 0xFFFD;

// The size of the code point picks one to four bytes: 0xE9 takes two, 0xC0 | 3 = 0xC3 and 0x80 |
// 0x29 = 0xA9. Surrogates are not checked here; Utf16LeToUtf8 replaces unpaired ones first.
void AppendUtf8(std::string& ioText, char32_t iCodePoint) {
    if (iCodePoint < 0x80) {
        ioText += static_cast<char>(iCodePoint);
    } else if (iCodePoint < 0x800) {
        ioText += static_cast<char>(0xC0 | (iCodePoint >> 6));
        ioText += static_cast<char>(0x80 | (iCodePoint & 0x3F));
    } else if (iCodePoint < 0x10000) {
        ioText += static_cast<char>(0xE0 | (iCodePoint >> 12));
        ioText += static_cast<char>(0x80 | ((iCodePoint >> 6) & 0x3F));
        ioText += static_cast<char>(0x80 | (iCodePoint & 0x3F));
    } else {
        ioText += static_cast<char>(0xF0 | (iCodePoint >> 18));
        ioText += static_cast<char>(0x80 | ((iCodePoint >> 12) & 0x3F));
        ioText += static_cast<char>(0x80 | ((iCodePoint >> 6) & 0x3F));
        ioText += static_cast<char>(0x80 | (iCodePoint & 0x3F));
    }
}

void AppendUnit(std::vector<uint8_t>& ioBytes, char16_t iUnit) {
    ioBytes.push_back(static_cast<uint8_t>(iUnit & 0xFF));
    ioBytes.push_back(static_cast<uint8_t>(iUnit >> 8));
}

bool IsBase64Character(char iCharacter) {
    return (iCharacter >= 'A' && iCharacter <= 'Z') || (iCharacter >= 'a' && iCharacter <= 'z') ||
           (iCharacter >= '0' && iCharacter <= '9') || iCharacter == '+' || iCharacter == '/';
}
}  // namespace

std::vector<uint8_t> TextEncoding::Utf8ToUtf16Le(const std::string& iText) {
    std::vector<uint8_t> bytes;
    // Enough for valid text: one to three input bytes become one unit (two bytes), and four become
    // a pair (four bytes).
    bytes.reserve(iText.size() * 2);
    size_t index = 0;
    while (index < iText.size()) {
        char32_t codePoint;
        // The loop relies on NextCodePoint moving index forward on failure too; otherwise a bad
        // byte would repeat forever.
        if (!Utf8::NextCodePoint(iText, index, codePoint)) codePoint = Replacement;
        if (codePoint >= 0x10000) {
            // The 20 bits above 0x10000 are split in two halves of ten. For U+1F600 the offset is
            // 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            AppendUnit(bytes, static_cast<char16_t>(0xD800 + (offset >> 10)));
            AppendUnit(bytes, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            AppendUnit(bytes, static_cast<char16_t>(codePoint));
        }
    }
    return bytes;
}

std::string TextEncoding::Utf16LeToUtf8(const std::vector<uint8_t>& iBytes) {
    // Rounds up so that an odd last byte gets its own unit: 5 bytes make 3 units.
    std::vector<char16_t> units((iBytes.size() + 1) / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        const uint8_t low = iBytes[2 * i];
        const uint8_t high = 2 * i + 1 < iBytes.size() ? iBytes[2 * i + 1] : 0;
        units[i] = static_cast<char16_t>(low | (high << 8));
    }
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half was used with the high one; without this step it would be read again as
            // unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(text, Replacement);
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

bool TextEncoding::IsValidUtf8(const std::string& iText) {
    size_t index = 0;
    char32_t codePoint;
    while (index < iText.size()) {
        if (!Utf8::NextCodePoint(iText, index, codePoint)) return false;
    }
    return true;
}

std::string TextEncoding::Base64Encode(const std::vector<uint8_t>& iBytes) {
    // Four characters for every started group of three bytes: 4 bytes give 8 characters.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string text(4 * ((iBytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), iBytes.data(),
                                        static_cast<int>(iBytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

bool TextEncoding::Base64Decode(const std::string& iText, std::vector<uint8_t>& outBytes) {
    // Cleared first, and filled only at the end, so every failure leaves it empty.
    outBytes.clear();
    std::string compact;
    compact.reserve(iText.size());
    for (char character : iText) {
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n') continue;
        compact += character;
    }
    if (compact.size() % 4 != 0) return false;
    size_t padding = 0;
    for (size_t i = 0; i < compact.size(); ++i) {
        const char character = compact[i];
        if (character == '=') {
            // Padding only closes the text, at most two characters.
            if (i + 2 < compact.size()) return false;
            // Once padding has begun, any other character is refused: "AB=C" fails at the C.
            ++padding;
        } else if (padding > 0 || !IsBase64Character(character)) {
            return false;
        }
    }
    std::vector<uint8_t> bytes(compact.size() / 4 * 3);
    if (!compact.empty()) {
        const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                            static_cast<int>(compact.size()));
        if (decoded < 0) return false;
        // EVP_DecodeBlock counts padding as zero bytes, so they are taken off here: "TQ==" decodes
        // to 3 bytes, less 2, leaving 1.
        bytes.resize(static_cast<size_t>(decoded) - padding);
    }
    outBytes = std::move(bytes);
    return true;
}

}  // namespace grim
