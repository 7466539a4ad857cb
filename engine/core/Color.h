// A float RGBA colour (0..1 per channel) as materials, text meshes and GUI widgets take it; 8-bit
// colours convert on the way in through FromBytes, and rich text's <color=...> values through TryParse.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace grim {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float iR, float iG, float iB, float iA = 1.0f) : r(iR), g(iG), b(iB), a(iA) {}

    static constexpr Color FromBytes(uint8_t iR, uint8_t iG, uint8_t iB, uint8_t iA = 255) {
        return Color(iR / 255.0f, iG / 255.0f, iB / 255.0f, iA / 255.0f);
    }

    // iT is clamped to 0..1.
    static Color Lerp(const Color& iFrom, const Color& iTo, float iT);
    static Color LerpUnclamped(const Color& iFrom, const Color& iTo, float iT);

    // "#RRGGBB" or "#RRGGBBAA", or a rich-text colour name (red, green, blue, white, black, yellow,
    // cyan, magenta, grey, gray, orange, purple, brown, lime, pink, clear; lower case). Names carry
    // the web colours, so "green" is (0, 128, 0), unlike the constant Green.
    static std::optional<Color> TryParse(std::string_view iText);

    static const Color White;
    static const Color Black;
    static const Color Clear;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Cyan;
    static const Color Magenta;
    static const Color Grey;

    // Exact, so a setter that acts only on a change sees every change.
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace grim
