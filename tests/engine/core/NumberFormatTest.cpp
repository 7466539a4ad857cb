/*
 * Pins the exact text that four number formatters give for chosen inputs: digit grouping, fixed
 * decimals, zero padding and the shortest form of a float. The functions are called without an
 * object and keep no state here, so the tests don't depend on their order.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/NumberFormat.h"

namespace grim {
namespace {

TEST(NumberFormatTest, GroupsThousands) {
    struct Case {
        int64_t value;
        const char* comma;
        const char* space;
    };
    // The last row is the edge case: the magnitude of the smallest int64_t is one more than the
    // type can hold, so negating it as a signed value would overflow.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1 000"},
        {1500, "1,500", "1 500"},
        {12345, "12,345", "12 345"},
        {1234567, "1,234,567", "1 234 567"},
        {-1234, "-1,234", "-1 234"},
        {-999, "-999", "-999"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-9 223 372 036 854 775 808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comma);
        EXPECT_EQ(NumberFormat::Grouped(c.value), c.comma);
        EXPECT_EQ(NumberFormat::Grouped(c.value, ' '), c.space);
    }
}

TEST(NumberFormatTest, FixedDecimals) {
    EXPECT_EQ(NumberFormat::Fixed(0.5, 2), "0.50");
    EXPECT_EQ(NumberFormat::Fixed(3.14159, 3), "3.142");
    EXPECT_EQ(NumberFormat::Fixed(1234.5678, 1), "1234.6");
    EXPECT_EQ(NumberFormat::Fixed(2.0, 0), "2");
    // 7.25 is exact in binary, so this is a true tie, and it goes to the even digit 2 and not to
    // 7.3.
    EXPECT_EQ(NumberFormat::Fixed(-7.25, 1), "-7.2");
}

TEST(NumberFormatTest, ZeroPaddedCounters) {
    EXPECT_EQ(NumberFormat::ZeroPadded(5, 2), "05");
    EXPECT_EQ(NumberFormat::ZeroPadded(123, 2), "123");
    EXPECT_EQ(NumberFormat::ZeroPadded(0, 3), "000");
    // The width counts digits only; the minus sign comes on top of it.
    EXPECT_EQ(NumberFormat::ZeroPadded(-5, 2), "-05");
    EXPECT_EQ(NumberFormat::ZeroPadded(7, 0), "7");
}

TEST(NumberFormatTest, ShortestFloatsReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{300.0f, "300"}, Case{0.1f, "0.1"}, Case{-2.5f, "-2.5"}, Case{0.0f, "0"}, Case{1.5e20f, "1.5e+20"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberFormat::Shortest(c.value), c.text);
        // Exact equality is meant: the text must carry enough digits to single out this one float.
        EXPECT_EQ(std::stof(NumberFormat::Shortest(c.value)), c.value);
    }
}

}  // namespace
}  // namespace grim
