// A version-4 (random) GUID: the profile's identifier, compared when a cloud save arrives. Its bits
// come from the one random generator, so seeded runs and tests repeat them.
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

    static Guid NewGuid();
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
    std::array<uint8_t, 16> mBytes{};
};

inline constexpr Guid Guid::Empty{};

}  // namespace grim
