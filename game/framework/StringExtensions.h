// String tests the game's text code shares. Comparisons are on bytes; the ignore-case kinds fold
// ASCII letters only (the game's keys and names are ASCII), and the culture kinds behave as the
// ordinal ones, since the game compares in the invariant culture.
#pragma once

#include <string>

namespace grim {

class StringExtensions {
public:
    enum class StringComparison {
        CurrentCulture = 0,
        CurrentCultureIgnoreCase = 1,
        InvariantCulture = 2,
        InvariantCultureIgnoreCase = 3,
        Ordinal = 4,
        OrdinalIgnoreCase = 5,
    };

    // Whether toCheck occurs in source under the comparison; an empty toCheck always does. A
    // value outside the enumeration throws ArgumentOutOfRangeError naming "comp".
    static bool Contains(const std::string& source, const std::string& toCheck, StringComparison comp);
    // ASCII letters upper-cased, every other byte kept (so UTF-8 text passes unchanged).
    static std::string ToUpperInvariant(const std::string& iText);
};

}  // namespace grim
