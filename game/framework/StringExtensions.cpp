/*
 * Searches text with or without regard to case and upper-cases ASCII letters. The comparison kinds
 * collapse into one yes-or-no choice, which picks a plain find or a search with a case-folding
 * test.
 */
#include "game/framework/StringExtensions.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

namespace {
// The casts are needed because tolower is undefined for negative values, which bytes above 127 can
// be where char is signed.
bool SameIgnoringCase(char iA, char iB) {
    return std::tolower(static_cast<unsigned char>(iA)) == std::tolower(static_cast<unsigned char>(iB));
}
}  // namespace

bool StringExtensions::Contains(const std::string& source, const std::string& toCheck, StringComparison comp) {
    bool ignoreCase = false;
    switch (comp) {
        case StringComparison::CurrentCulture:
        case StringComparison::InvariantCulture:
        case StringComparison::Ordinal:
            break;
        case StringComparison::CurrentCultureIgnoreCase:
        case StringComparison::InvariantCultureIgnoreCase:
        case StringComparison::OrdinalIgnoreCase:
            ignoreCase = true;
            break;
        // Reached only by a number cast to the enum, such as 6.
        default:
            throw ArgumentOutOfRangeError("comp", std::to_string(static_cast<int>(comp)));
    }
    if (!ignoreCase) return source.find(toCheck) != std::string::npos;
    // search gives begin() for an empty needle, which is end() for an empty source.
    return toCheck.empty() ||
           std::search(source.begin(), source.end(), toCheck.begin(), toCheck.end(), SameIgnoringCase) != source.end();
}

std::string StringExtensions::ToUpperInvariant(const std::string& iText) {
    std::string upper = iText;
    for (char& c : upper) {
        // A range test rather than toupper keeps the result independent of the C locale.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace grim
