/*
 * Checks the measuring and decoding of UTF-8 sequences against the edges of the standard's ranges.
 * A length of 0 marks bytes that start no well-formed sequence, and decoding steps over such bytes
 * one at a time, so a reader gets through broken text without stalling or skipping good
 * characters.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

namespace grim {
namespace {

using namespace std::string_view_literals;

TEST(Utf8Test, SequenceLengthAcceptsExactlyTheWellFormedSequences) {
    struct Case {
        const char* name;
        std::string_view text;
        size_t length;
    };
    // The cases sit on both sides of each limit: ED 9F BF is U+D7FF, the last before the
    // surrogates, while ED A0 80 would be U+D800 and is refused. The sv suffix keeps the nul byte,
    // at which a plain C string would end. One literal is split before its a, which would
    // otherwise be read as another hex digit.
    const Case cases[] = {
        {"ascii", "a"sv, 1},
        {"nul", "\0"sv, 1},
        {"two bytes, lowest", "\xC2\x80"sv, 2},
        {"two bytes, Cyrillic", "\xD0\x96"sv, 2},
        {"three bytes, lowest", "\xE0\xA0\x80"sv, 3},
        {"three bytes, before the surrogates", "\xED\x9F\xBF"sv, 3},
        {"three bytes, after the surrogates", "\xEE\x80\x80"sv, 3},
        {"four bytes, lowest", "\xF0\x90\x80\x80"sv, 4},
        {"four bytes, highest code point", "\xF4\x8F\xBF\xBF"sv, 4},
        {"only the first sequence counts", "\xC3\xA9\xC3\xA9"sv, 2},
        {"stray continuation", "\x80"sv, 0},
        {"overlong two bytes", "\xC0\xAF"sv, 0},
        {"overlong two bytes, C1", "\xC1\xBF"sv, 0},
        {"overlong three bytes", "\xE0\x9F\xBF"sv, 0},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF"sv, 0},
        {"surrogate", "\xED\xA0\x80"sv, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"sv, 0},
        {"no lead F5", "\xF5\x80\x80\x80"sv, 0},
        {"no lead FF", "\xFF"sv, 0},
        {"cut two bytes", "\xC3"sv, 0},
        {"cut four bytes", "\xF0\x9F\x98"sv, 0},
        {"ascii where a continuation belongs", "\xE2\x82" "a"sv, 0},
        {"a lead where the third byte belongs", "\xE2\x82\xE2"sv, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::SequenceLength(c.text, 0), c.length);
    }
}

TEST(Utf8Test, SequenceLengthReadsFromTheGivenPlaceAndStopsAtTheTextsEnd) {
    // The three-byte sequence starts at 1 and the four-byte one at 4, so offset 2 falls on a
    // continuation byte.
    const std::string_view text = "a\xE2\x82\xAC\xF0\x9F\x98\x80"sv;
    EXPECT_EQ(Utf8::SequenceLength(text, 1), 3u);
    EXPECT_EQ(Utf8::SequenceLength(text, 4), 4u);
    EXPECT_EQ(Utf8::SequenceLength(text, 2), 0u) << "inside a sequence";
    // A view that ends inside the sequence cuts it, whatever the bytes beyond.
    EXPECT_EQ(Utf8::SequenceLength(text.substr(0, 7), 4), 0u);
}

TEST(Utf8Test, NextCodePointDecodesWellFormedSequencesAndStepsOneByteOverABrokenOne) {
    // The sequences take 1, 2, 3 and 4 bytes, which puts the good part's end at 10; four broken
    // bytes follow.
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC0\xAF\xE2\x82"sv;
    struct Step {
        bool decoded;
        char32_t codePoint;
        size_t next;
    };
    const Step steps[] = {
        {true, U'a', 1}, {true, 0xE9, 3}, {true, 0x20AC, 6}, {true, 0x1F600, 10},
        // An overlong slash is two broken bytes, never a '/'.
        {false, 0, 11}, {false, 0, 12},
        // A sequence cut by the end: its lead, then its continuation, each broken.
        {false, 0, 13}, {false, 0, 14},
    };
    size_t at = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(at);
        char32_t codePoint = 0;
        // Each step starts where the last one ended, so after a wrong result the remaining steps
        // would mean nothing and the test stops.
        ASSERT_EQ(Utf8::NextCodePoint(text, at, codePoint), step.decoded);
        if (step.decoded) {
            EXPECT_EQ(codePoint, step.codePoint);
        }
        EXPECT_EQ(at, step.next);
    }
    EXPECT_EQ(at, text.size());
}

}  // namespace
}  // namespace grim
