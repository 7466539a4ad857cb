/*
 * Checks the guards that JsonReader puts around JSON parsing: a limit on nesting, found by
 * scanning the text before the parser runs, and a range check on integers taken from a parsed
 * value. Nested builds the deep inputs. Failures come back as a false result, with a message in
 * the case of Parse, and not as exceptions.
 */
#include "engine/core/JsonReader.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace grim {
namespace {

// Wraps the inner text in the given number of arrays: a depth of 2 around 7 gives [[7]].
std::string Nested(int iDepth, const std::string& iInner = "") {
    return std::string(static_cast<size_t>(iDepth), '[') + iInner + std::string(static_cast<size_t>(iDepth), ']');
}

TEST(JsonReaderTest, DepthCountsArraysAndObjectsButNotBracketsInStrings) {
    EXPECT_EQ(JsonReader::Depth("1"), 0);
    // The levels are the outer object, the array, the inner object and the empty array, which
    // makes four.
    EXPECT_EQ(JsonReader::Depth("{\"a\": [1, {\"b\": []}]}"), 4);
    // The second string begins with an escaped quote. A scan that took it for the end of the
    // string would count the brackets after it.
    EXPECT_EQ(JsonReader::Depth("[\"[[[{{\", \"\\\"[[\"]"), 1);
    // Depth reports the deepest point and not a total, so 3 levels followed by 5 give 5. The text
    // is not one valid document, which the scan doesn't mind.
    EXPECT_EQ(JsonReader::Depth(Nested(3) + Nested(5)), 5);
}

TEST(JsonReaderTest, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    nlohmann::json document;
    std::string error;
    // An array where a string is expected, 100,000 deep, once overflowed the stack of the error message.
    EXPECT_FALSE(JsonReader::Parse("{\"name\": " + Nested(100000) + "}", document, error));
    EXPECT_EQ(error, "nested deeper than 128 levels");
    EXPECT_TRUE(document.is_null());

    // The limit is inclusive: one level more is refused, and exactly MaxDepth levels are read.
    EXPECT_FALSE(JsonReader::Parse(Nested(JsonReader::MaxDepth + 1), document, error));
    ASSERT_TRUE(JsonReader::Parse(Nested(JsonReader::MaxDepth, "7"), document, error)) << error;
    // The dump holds one opening and one closing bracket per level, plus the single digit 7.
    EXPECT_EQ(document.dump().size(), 2u * JsonReader::MaxDepth + 1);

    EXPECT_FALSE(JsonReader::Parse("{\"a\": ", document, error));
    EXPECT_EQ(error, "malformed JSON");
}

TEST(JsonReaderTest, IntegersAreReadOnlyWithinTheirRange) {
    struct Case {
        const char* text;
        int64_t minimum;
        int64_t maximum;
        bool read;
        int64_t value;
    };
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    // Bounds are inclusive. Numbers written with a fraction or an exponent are refused even when
    // whole, as with 1e3, because the library stores them as floating point.
    const Case cases[] = {
        {"18446744073709551615", Min, Max, false, 0},  // 2^64 - 1, which wraps to -1
        {"9223372036854775808", Min, Max, false, 0},   // 2^63
        {"9223372036854775807", Min, Max, true, Max},
        {"-9223372036854775808", Min, Max, true, Min},
        {"2147483648", -2147483648LL, 2147483647, false, 0},
        {"-2147483649", -2147483648LL, 2147483647, false, 0},
        {"-2147483648", -2147483648LL, 2147483647, true, -2147483648LL},
        {"0", 1, 5, false, 0},
        {"1.5", Min, Max, false, 0},
        {"1e3", Min, Max, false, 0},
        {"\"3\"", Min, Max, false, 0},
        {"true", Min, Max, false, 0},
    };
    for (const Case& c : cases) {
        int64_t value = 0;
        EXPECT_EQ(JsonReader::ToInteger(nlohmann::json::parse(c.text), c.minimum, c.maximum, value), c.read) << c.text;
        // Refused rows expect 0, the value set before the call, so this also checks that a failed
        // read leaves the output alone.
        EXPECT_EQ(value, c.value) << c.text;
    }
}

}  // namespace
}  // namespace grim
