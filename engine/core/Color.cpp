/*
 * Blends colours channel by channel and turns text into colours. In parsing, a leading '#' commits
 * the text to hex digits, and anything else must match a name in the fixed table exactly. Both
 * paths get their channels from FromBytes, so parsed values lie in 0..1, and text that fits
 * neither gives nullopt.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace grim {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 16> NamedColors = {{
    {"red", Color::FromBytes(255, 0, 0)},
    {"green", Color::FromBytes(0, 128, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},
    {"white", Color::FromBytes(255, 255, 255)},
    {"black", Color::FromBytes(0, 0, 0)},
    {"yellow", Color::FromBytes(255, 255, 0)},
    {"cyan", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"purple", Color::FromBytes(128, 0, 128)},
    {"brown", Color::FromBytes(165, 42, 42)},
    {"lime", Color::FromBytes(0, 255, 0)},
    {"pink", Color::FromBytes(255, 192, 203)},
    {"clear", Color::FromBytes(0, 0, 0, 0)},
}};

}  // namespace

Color Color::Lerp(const Color& iFrom, const Color& iTo, float iT) {
    return LerpUnclamped(iFrom, iTo, std::clamp(iT, 0.0f, 1.0f));
}

// Nothing limits the result: with iT at 1.5, a channel going from 0 to 1 comes out as 1.5.
Color Color::LerpUnclamped(const Color& iFrom, const Color& iTo, float iT) {
    return Color(iFrom.r + (iTo.r - iFrom.r) * iT, iFrom.g + (iTo.g - iFrom.g) * iT, iFrom.b + (iTo.b - iFrom.b) * iT,
                 iFrom.a + (iTo.a - iFrom.a) * iT);
}

std::optional<Color> Color::TryParse(std::string_view iText) {
    if (!iText.empty() && iText.front() == '#') {
        const std::string_view digits = iText.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        std::array<uint8_t, 4> channels = {0, 0, 0, 255};
        // Six digits fill three channels and leave alpha at its preset 255, so "#FF8000" gives
        // (255, 128, 0, 255).
        for (size_t index = 0; index < digits.size() / 2; ++index) {
            const char* begin = digits.data() + index * 2;
            const auto [end, error] = std::from_chars(begin, begin + 2, channels[index], 16);
            // from_chars reports no error when it stops after one valid digit, so only the end
            // check rejects a pair such as "1G".
            if (error != std::errc() || end != begin + 2) return std::nullopt;
        }
        return FromBytes(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const NamedColor& named : NamedColors) {
        if (iText == named.name) return named.color;
    }
    return std::nullopt;
}

}  // namespace grim
