/*
 * Checks TextEncoding against exact byte values: UTF-8 to UTF-16LE and back, UTF-8 validation and
 * Base64. The tests call static functions and share no state, so they can run alone or in any
 * order. Non-ASCII text is spelled in hex escapes, so the expected bytes do not depend on how the
 * compiler reads the source.
 */
#include "engine/platform/TextEncoding.h"

#include <gtest/gtest.h>

namespace grim {

using Bytes = std::vector<uint8_t>;

TEST(TextEncodingTest, Utf16LeWritesLowByteFirstWithoutByteOrderMark) {
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le("ab"), (Bytes{0x61, 0x00, 0x62, 0x00}));
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le("\xC3\xA9"), (Bytes{0xE9, 0x00}));
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le("\xE2\x82\xAC"), (Bytes{0xAC, 0x20}));
    // U+1F600 is the pair D83D DE00.
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le("\xF0\x9F\x98\x80"), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_TRUE(TextEncoding::Utf8ToUtf16Le("").empty());
}

TEST(TextEncodingTest, RoundTripsEveryPlane) {
    // Mixes one-, two-, three- and four-byte UTF-8 sequences, so single 16-bit units and a
    // surrogate pair both make the trip.
    const std::string text = "<?xml?>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xD0\x96";
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(TextEncoding::Utf8ToUtf16Le(text)), text);
}

TEST(TextEncodingTest, OddByteCountReadsALastUnitWithHighByteZero) {
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8({0x61, 0x00, 0x62}), "ab");
}

TEST(TextEncodingTest, InvalidInputBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    // D83D opens a pair, but 'a' follows: the lone half becomes one U+FFFD and the 'a' is kept.
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8({0x3D, 0xD8, 0x61, 0x00}), replacement + "a");
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8({0x00, 0xDE}), replacement);
    // The literal is split because 'a' is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le("\xFF" "a"), (Bytes{0xFD, 0xFF, 0x61, 0x00}));
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le("\xC3"), (Bytes{0xFD, 0xFF}));
}

TEST(TextEncodingTest, Utf8Validation) {
    EXPECT_TRUE(TextEncoding::IsValidUtf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
    // In order: an overlong slash, an encoded surrogate, a cut-off sequence, a stray continuation
    // byte and a value above U+10FFFF.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\x80", "\xF5\x80\x80\x80"}) {
        EXPECT_FALSE(TextEncoding::IsValidUtf8(bad)) << bad;
    }
}

TEST(TextEncodingTest, Base64Encodes) {
    EXPECT_EQ(TextEncoding::Base64Encode({}), "");
    EXPECT_EQ(TextEncoding::Base64Encode({'f'}), "Zg==");
    EXPECT_EQ(TextEncoding::Base64Encode({'f', 'o'}), "Zm8=");
    EXPECT_EQ(TextEncoding::Base64Encode({'f', 'o', 'o'}), "Zm9v");
    // The bits 111110 111111 1111(00) are 62, 63 and 60, which gives '+', '/' and '8'.
    EXPECT_EQ(TextEncoding::Base64Encode({0xFB, 0xFF}), "+/8=");
}

TEST(TextEncodingTest, Base64Decodes) {
    struct Case {
        const char* text;
        bool ok;
        Bytes bytes;
    };
    const Case cases[] = {
        {"", true, {}},
        {"Zg==", true, {'f'}},
        {"Zm8=", true, {'f', 'o'}},
        {"Zm9v", true, {'f', 'o', 'o'}},
        {"Zm9v\r\nYmFy", true, {'f', 'o', 'o', 'b', 'a', 'r'}},
        {"+/8=", true, {0xFB, 0xFF}},
        {"Zm9", false, {}},
        {"Zm9*", false, {}},
        {"Z===", false, {}},
        {"Zg==Zg==", false, {}},
        {"Zm=v", false, {}},
        {"<?xml version", false, {}},
    };
    for (const Case& c : cases) {
        // Starts non-empty, so a decode that fails or yields nothing must clear the old contents
        // to pass.
        Bytes bytes{9};
        EXPECT_EQ(TextEncoding::Base64Decode(c.text, bytes), c.ok) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

}  // namespace grim
