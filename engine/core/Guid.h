// A version-4 (random) GUID: the profile's identifier, compared when a cloud save arrives. A new one
// takes its bits from the system's entropy, never from the seeded game generator, so no two players
// share one; tests that need a known one hand their own generator.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grim {

class Random;

class Guid {
public:
    // The empty GUID, all zeros.
    constexpr Guid() = default;

    // From the system's entropy.
    static Guid NewGuid();
    // From the given generator, for tests that need to know it.
    static Guid NewGuid(Random& iRandom);
    static const Guid Empty;

    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
    std::string ToString() const;
    // The same form, hex digits in either case; nullopt otherwise.
    static std::optional<Guid> TryParse(std::string_view iText);

    // In text order, most significant first.
    const std::array<uint8_t, 16>& bytes() const { return mBytes; }

    bool operator==(const Guid&) const = default;

private:
    static Guid FromBits(uint64_t iHigh, uint64_t iLow);

    std::array<uint8_t, 16> mBytes{};
};

inline constexpr Guid Guid::Empty{};

}  // namespace grim
