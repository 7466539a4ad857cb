/*
 * Checks how Guid values are made, written and parsed, and how they relate to the Random
 * generator. An identifier made without an argument must not depend on the game's shared
 * generator, while one made from a generator passed in must repeat with its seed. The parsing
 * tests accept the dashed form of 36 characters in either letter case and refuse near misses.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"

namespace grim {
namespace {

TEST(GuidTest, NewGuidsCarryVersionFourAndTheStandardVariant) {
    Random random(1234);
    std::set<std::string> seen;
    for (int index = 0; index < 64; ++index) {
        const std::string text = Guid::NewGuid(random).ToString();
        SCOPED_TRACE(text);
        ASSERT_EQ(text.size(), 36u);
        for (size_t position = 0; position < text.size(); ++position) {
            // The text is 32 hex digits in groups of 8, 4, 4, 4 and 12, which puts the dashes at
            // these four positions.
            const bool dash = position == 8 || position == 13 || position == 18 || position == 23;
            EXPECT_EQ(text[position] == '-', dash);
            if (!dash) {
                EXPECT_NE(std::string("0123456789abcdef").find(text[position]), std::string::npos);
            }
        }
        EXPECT_EQ(text[14], '4');
        // The variant fixes the top two bits of this digit as binary 10, which leaves 8, 9, a and
        // b as its possible values.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(GuidTest, NewGuidsComeFromTheSystemAndOnlyAGivenGeneratorRepeatsThem) {
    Engine engine;
    // Seeding the game's generator must not make two players share an identifier.
    Random::Shared().Seed(77);
    // A separate generator with the same seed foretells the first draw of the shared one. If
    // making an identifier used up a draw, the later comparison would see the second number
    // instead.
    const uint64_t drawBefore = Random(77).NextBits();
    const Guid first = Guid::NewGuid();
    Random::Shared().Seed(77);
    EXPECT_NE(Guid::NewGuid(), first);
    // Nor does making one take a draw from the game's sequence.
    EXPECT_EQ(Random::Shared().NextBits(), drawBefore);
    EXPECT_EQ(first.ToString()[14], '4');
    Random own(77);
    const Guid known = Guid::NewGuid(own);
    Random again(77);
    EXPECT_EQ(Guid::NewGuid(again), known);
    // The generator has moved on since it made the known value, so its next identifier differs.
    EXPECT_NE(Guid::NewGuid(own), known);
}

TEST(GuidTest, TheGeneratorKeepsItsSeedAndEntropySeedsDiffer) {
    Random random;
    // A generator built without a seed reports the default one, so seed() can be used to repeat
    // its sequence later.
    EXPECT_EQ(random.seed(), Random::DefaultSeed);
    random.Seed(5);
    EXPECT_EQ(random.seed(), 5u);
    std::set<uint64_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.insert(Random::EntropySeed());
    EXPECT_EQ(seeds.size(), 8u);
}

TEST(GuidTest, TextRoundTripsInEitherCase) {
    Random random(5);
    const Guid guid = Guid::NewGuid(random);
    EXPECT_EQ(Guid::TryParse(guid.ToString()), guid);
    std::string upper = guid.ToString();
    // The cast to unsigned char is needed because toupper has undefined behaviour for negative
    // values other than EOF, and char may be signed.
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    EXPECT_EQ(Guid::TryParse(upper), guid);
    const auto parsed = Guid::TryParse("0123abcd-4567-4def-89ab-0123456789ab");
    ASSERT_TRUE(parsed.has_value());
    // Bytes follow the order of the text: the first pair of digits is byte 0 and the last pair is
    // byte 15, with no group reversed.
    EXPECT_EQ(parsed->bytes()[0], 0x01);
    EXPECT_EQ(parsed->bytes()[15], 0xab);
    EXPECT_EQ(parsed->ToString(), "0123abcd-4567-4def-89ab-0123456789ab");
}

TEST(GuidTest, MalformedTextIsRejected) {
    // Several rows are exactly 36 characters long, so a length check alone can't refuse them: the
    // misplaced dash, the underscore, the g, the braces and the leading space. The plus sign
    // matters because common number parsers accept one before the digits.
    const char* rejected[] = {
        "",
        "0123abcd-4567-4def-89ab-0123456789a",
        "0123abcd-4567-4def-89ab-0123456789abc",
        "0123abcd45674def89ab0123456789ab",
        "0123abcd-4567-4def-89ab_0123456789ab",
        "0123abc-d4567-4def-89ab-0123456789ab",
        "0123abcg-4567-4def-89ab-0123456789ab",
        "+123abcd-4567-4def-89ab-0123456789ab",
        "{0123abcd-4567-4def-89ab-0123456789}",
        " 0123abcd-4567-4def-89ab-0123456789a",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Guid::TryParse(text).has_value());
    }
}

TEST(GuidTest, EmptyIsAllZeros) {
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Guid(), Guid::Empty);
    EXPECT_EQ(Guid::TryParse("00000000-0000-0000-0000-000000000000"), Guid::Empty);
    Random random(9);
    EXPECT_NE(Guid::NewGuid(random), Guid::Empty);
}

}  // namespace
}  // namespace grim
