// Reads JSON from files the game does not control (assets, the data folder's settings, preferences
// and leaderboards). Nesting is bounded before the text is parsed, so a deep file is refused
// instead of exhausting the stack of whatever walks it later; integers are read only into a range
// they fit, never wrapped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace grim {

class JsonReader {
public:
    // Arrays and objects nested deeper than this are refused (the outermost one is level 1).
    static constexpr int MaxDepth = 128;

    // False with a reason when the text is malformed or nested too deep; the reason never quotes
    // the text, which may hold a secret.
    static bool Parse(std::string_view iText, nlohmann::json& outDocument, std::string& outError);
    // The deepest nesting of arrays and objects in the text, strings skipped.
    static int Depth(std::string_view iText);
    // An integral JSON number within [iMinimum, iMaximum]; false for any other value (a fraction,
    // a number beyond the range, a string).
    static bool ToInteger(const nlohmann::json& iValue, int64_t iMinimum, int64_t iMaximum, int64_t& outValue);
};

}  // namespace grim
