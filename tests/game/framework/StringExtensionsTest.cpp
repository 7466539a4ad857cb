/*
 * Checks that Contains searches for a substring by the rules of the chosen comparison, and that it
 * refuses a comparison value outside the enumeration.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/framework/StringExtensions.h"

namespace grim {
namespace {

using Comparison = StringExtensions::StringComparison;

TEST(StringExtensionsTest, ContainsFollowsTheComparison) {
    struct Case {
        const char* source;
        const char* toCheck;
        Comparison comp;
        bool expected;
    };
    // Only the comparisons that ignore case find a text written in another case. An empty search
    // text is found even in an empty source, while one longer than its source is not found.
    const Case cases[] = {
        {"Invader_Dome_Mesh", "Invader", Comparison::Ordinal, true},
        {"Invader_Dome_Mesh", "invader", Comparison::Ordinal, false},
        {"Invader_Dome_Mesh", "invader", Comparison::OrdinalIgnoreCase, true},
        {"Invader_Dome_Mesh", "DOME_mesh", Comparison::InvariantCultureIgnoreCase, true},
        {"Invader_Dome_Mesh", "DOME_mesh", Comparison::CurrentCulture, false},
        {"Mesh", "Mesh_", Comparison::OrdinalIgnoreCase, false},
        {"abc", "", Comparison::Ordinal, true},
        {"", "", Comparison::OrdinalIgnoreCase, true},
        {"", "a", Comparison::OrdinalIgnoreCase, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::Contains(c.source, c.toCheck, c.comp), c.expected)
            << '"' << c.source << "\" / \"" << c.toCheck << "\" / " << static_cast<int>(c.comp);
    }
}

TEST(StringExtensionsTest, AComparisonOutsideTheEnumerationThrowsNamingComp) {
    // One value below the enumeration and one above it.
    for (int value : {-1, 6}) {
        try {
            StringExtensions::Contains("a", "a", static_cast<Comparison>(value));
            // Without this line a call that returns normally would let the test pass.
            ADD_FAILURE() << value << " did not throw";
        } catch (const ArgumentOutOfRangeError& error) {
            // The error carries the name of the offending parameter, so renaming it in Contains
            // also changes this.
            EXPECT_EQ(error.parameter(), "comp");
        }
    }
}

}  // namespace
}  // namespace grim
