/*
 * Checks that Color converts from bytes, parses hex and named text, and blends with or without
 * clamping. Computed channels are compared with a small float tolerance, while values that should
 * match a constant or a byte conversion are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"

namespace grim {
namespace {

void ExpectNear(const Color& iActual, const Color& iExpected) {
    EXPECT_FLOAT_EQ(iActual.r, iExpected.r);
    EXPECT_FLOAT_EQ(iActual.g, iExpected.g);
    EXPECT_FLOAT_EQ(iActual.b, iExpected.b);
    EXPECT_FLOAT_EQ(iActual.a, iExpected.a);
}

TEST(ColorTest, EightBitColoursConvertOnTheWayIn) {
    // Bytes are divided by 255: 153 / 255 = 0.6 and 51 / 255 = 0.2. With three arguments, as
    // below, alpha is full.
    ExpectNear(Color::FromBytes(255, 0, 153, 51), Color(1.0f, 0.0f, 0.6f, 0.2f));
    EXPECT_EQ(Color::FromBytes(255, 255, 255), Color::White);
    EXPECT_EQ(Color(), Color::Clear);
}

TEST(ColorTest, HexAndRichTextNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six hex digits give an opaque colour and eight end with alpha, in either letter case.
    // "green" is the half-bright 128, and full green is called "lime".
    const Case cases[] = {
        {"#FF8000", Color::FromBytes(255, 128, 0)},
        {"#ff800080", Color::FromBytes(255, 128, 0, 128)},
        {"#000000", Color::Black},
        {"red", Color::Red},
        {"green", Color::FromBytes(0, 128, 0)},
        {"lime", Color::FromBytes(0, 255, 0)},
        {"grey", Color::FromBytes(128, 128, 128)},
        {"gray", Color::FromBytes(128, 128, 128)},
        {"orange", Color::FromBytes(255, 165, 0)},
        {"pink", Color::FromBytes(255, 192, 203)},
        {"white", Color::White},
        {"clear", Color::Clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Color::TryParse(c.text);
        // Must be fatal, because the next line dereferences the result.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(ColorTest, UnknownColoursAreRejected) {
    // Covers wrong lengths (four and seven digits), non-hex letters and a missing "#". The signed
    // entries have the right length, so a number parser that accepts a sign would let them
    // through. "Green" shows that names are case-sensitive.
    for (const char* text : {"", "#", "#FF80", "#FF80000", "#GG0000", "#-10000", "#+F0000", "FF0000", "Green", "teal"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Color::TryParse(text).has_value());
    }
}

TEST(ColorTest, LerpClampsUnlessAskedNotTo) {
    ExpectNear(Color::Lerp(Color::Black, Color::White, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    // Alpha is blended like the other channels, so halfway from clear to red is half transparent.
    ExpectNear(Color::Lerp(Color::Clear, Color::Red, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 2.0f), Color::White);
    // At 2 the colour channels overshoot to 0 + 2 × (1 - 0) = 2, while alpha stays 1 because both
    // ends are opaque.
    ExpectNear(Color::LerpUnclamped(Color::Black, Color::White, 2.0f), Color(2.0f, 2.0f, 2.0f, 1.0f));
}

}  // namespace
}  // namespace grim
