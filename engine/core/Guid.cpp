/*
 * Builds version-4 GUIDs from two 64-bit random halves and converts them to and from the
 * 36-character text form. Both NewGuid overloads go through FromBits, which sets the version and
 * variant bits; ToString and TryParse share IsDashPosition, so writer and reader agree on the
 * layout.
 */
#include "engine/core/Guid.h"

#include <charconv>

#include "engine/core/Random.h"

namespace grim {

namespace {
constexpr char HexDigits[] = "0123456789abcdef";
// Where the text form puts its dashes, counted in characters.
constexpr bool IsDashPosition(size_t iPosition) {
    return iPosition == 8 || iPosition == 13 || iPosition == 18 || iPosition == 23;
}
}  // namespace

Guid Guid::NewGuid() { return FromBits(Random::EntropySeed(), Random::EntropySeed()); }

Guid Guid::NewGuid(Random& iRandom) {
    // Drawn into a local first: argument evaluation order is unspecified, and a seeded generator
    // must give the same GUID everywhere.
    const uint64_t high = iRandom.NextBits();
    return FromBits(high, iRandom.NextBits());
}

Guid Guid::FromBits(uint64_t iHigh, uint64_t iLow) {
    Guid guid;
    for (size_t index = 0; index < 8; ++index) {
        guid.mBytes[index] = static_cast<uint8_t>(iHigh >> (56 - 8 * index));
        guid.mBytes[8 + index] = static_cast<uint8_t>(iLow >> (56 - 8 * index));
    }
    // Version 4 in the high nibble of byte 6, the RFC 4122 variant (binary 10) on top of byte 8.
    guid.mBytes[6] = static_cast<uint8_t>((guid.mBytes[6] & 0x0F) | 0x40);
    guid.mBytes[8] = static_cast<uint8_t>((guid.mBytes[8] & 0x3F) | 0x80);
    return guid;
}

std::string Guid::ToString() const {
    std::string text;
    text.reserve(36);
    for (size_t index = 0; index < mBytes.size(); ++index) {
        // The length already counts earlier dashes: four bytes give 8 characters, two more bring
        // it to 13.
        if (IsDashPosition(text.size())) text += '-';
        text += HexDigits[mBytes[index] >> 4];
        text += HexDigits[mBytes[index] & 0x0F];
    }
    return text;
}

std::optional<Guid> Guid::TryParse(std::string_view iText) {
    if (iText.size() != 36) return std::nullopt;
    Guid guid;
    size_t position = 0;
    for (uint8_t& byte : guid.mBytes) {
        if (IsDashPosition(position)) {
            if (iText[position] != '-') return std::nullopt;
            ++position;
        }
        const char* begin = iText.data() + position;
        const auto [end, error] = std::from_chars(begin, begin + 2, byte, 16);
        // from_chars stops at the first non-hex character, so "4g" parses as 4 but ends one short
        // and is refused.
        if (error != std::errc() || end != begin + 2) return std::nullopt;
        position += 2;
    }
    return guid;
}
}  // namespace grim
