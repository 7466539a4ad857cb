/*
 * Formats integers from their unsigned digits with the sign put in front separately, so neither
 * grouping nor padding counts the minus.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>

#include <fmt/format.h>

namespace grim {

namespace {
// The digits of |iValue|, without wrapping at the most negative value.
std::string MagnitudeDigits(int64_t iValue) {
    // Negating in unsigned arithmetic is defined even for the lowest int64_t, whose magnitude has
    // no signed form.
    const uint64_t magnitude = iValue < 0 ? 0 - static_cast<uint64_t>(iValue) : static_cast<uint64_t>(iValue);
    return fmt::format_int(magnitude).str();
}
}  // namespace

std::string NumberFormat::Grouped(int64_t iValue, char iSeparator) {
    const std::string digits = MagnitudeDigits(iValue);
    std::string text = iValue < 0 ? "-" : "";
    for (size_t index = 0; index < digits.size(); ++index) {
        // For 12345 the separator falls at index 2, where three digits remain: 12,345.
        if (index > 0 && (digits.size() - index) % 3 == 0) text += iSeparator;
        text += digits[index];
    }
    return text;
}

std::string NumberFormat::Fixed(double iValue, int iDecimals) {
    // The precision comes from the second argument, held to 0 to 15.
    return fmt::format("{:.{}f}", iValue, std::clamp(iDecimals, 0, 15));
}

std::string NumberFormat::ZeroPadded(int64_t iValue, int iDigits) {
    const std::string digits = MagnitudeDigits(iValue);
    return fmt::format("{}{:0>{}}", iValue < 0 ? "-" : "", digits, std::clamp(iDigits, 0, 20));
}

std::string NumberFormat::Shortest(float iValue) { return fmt::format("{}", iValue); }

}  // namespace grim
