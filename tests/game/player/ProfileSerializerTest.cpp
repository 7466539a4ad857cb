/*
 * Checks how a PlayerProfile is turned into XML text and read back. Written text is compared byte
 * for byte with golden files, while small documents, many of them wrapped in the root element by
 * File, show what reading accepts, skips, replaces or refuses. The fixture supplies an engine, a
 * context and a clock set to a known moment, and its Write and Read pass through one serializer.
 * Failure differs by direction: refused text gives false, a null profile and a logged error, but a
 * profile that cannot be written throws GameError.
 */
#include "game/player/ProfileSerializer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Guid.h"
#include "game/framework/GameContext.h"
#include "game/player/ChallengeController.h"
#include "game/screens/menu/MainMenuState.h"
#include "tests/game/player/ProfileRecords.h"
#include "tests/support/FakeWallClock.h"
#include "tests/support/HostileProfiles.h"

namespace grim {
namespace {

// The fixture's fake clock is set to this moment, so a timestamp that falls back to the time of
// loading can be compared exactly.
const DateTime Now(2026, 12, 27, 15, 30, 0);

// googletest builds a new fixture for each test, so the clock and the random seed start afresh.
// The members are built in the order declared and destroyed in reverse, so the engine and the
// context exist before the serializer and outlive it.
class ProfileSerializerTest : public testing::Test {
protected:
    ProfileSerializerTest() { Random::Shared().Seed(1234); }

    std::string Write(const PlayerProfile& iProfile) const { return mSerializer.SerializeProfile(iProfile); }
    // Refused text records a failure here and leaves the profile null, so callers assert on the
    // pointer before they use it.
    std::unique_ptr<PlayerProfile> Read(const std::string& iText) const {
        std::unique_ptr<PlayerProfile> profile;
        EXPECT_TRUE(mSerializer.DeserializeProfile(iText, profile)) << iText;
        return profile;
    }
    // A file of the given elements inside the root.
    static std::string File(const std::string& iElements) {
        // The root declares the xsi prefix because elements use xsi:type and xsi:nil. The elements
        // go in as they are, without escaping. The declaration names utf-16 although the string
        // holds bytes, and the tests expect such text to be read all the same.
        return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerProfile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">" +
               iElements + "</PlayerProfile>";
    }

    Engine mEngine;
    GameContext mContext;
    test::FakeWallClock mClock{Now.UtcTicks(), 0};
    ProfileSerializer mSerializer;
};

TEST_F(ProfileSerializerTest, ANewProfileIsWrittenAsItsGoldenFile) {
    std::unique_ptr<PlayerProfile> profile = PlayerProfile::Create();
    // A new identifier comes from the system's entropy; the golden file holds a known one.
    ASSERT_TRUE(Guid::TryParse(profile->guid).has_value()) << profile->guid;
    profile->guid = "f27dc56f-1156-4520-8d5e-82d6d1e058e2";
    ChallengeController::CreateTutorialChallenges(*profile);
    const std::string text = Write(*profile);
    EXPECT_EQ(text, test::ReadFixture("NewProfile.qvs"));
    // The names are searched without a closing bracket, so an element that has attributes or no
    // content is found too.
    for (const char* absent : {"<prodEventData", "<characterProgressions", "<activeCharacterAvatar", "<activeMonsterAvatar", "<analyticsFirstTimeMenu"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
}

TEST_F(ProfileSerializerTest, APlayedProfileIsWrittenAsItsGoldenFileAndReadsBackFieldForField) {
    const std::unique_ptr<PlayerProfile> played = test::PlayedProfile();
    const std::string text = Write(*played);
    EXPECT_EQ(text, test::ReadFixture("PlayedProfile.qvs"));
    const std::unique_ptr<PlayerProfile> read = Read(text);
    ASSERT_NE(read, nullptr);
    test::ExpectSameProfile(*read, *played);
    // This also covers a written field that the comparison above does not list: if reading lost
    // it, the second text would differ.
    EXPECT_EQ(Write(*read), text) << "written, read and written again, the text is the same";
}

TEST_F(ProfileSerializerTest, AHandWrittenMinimalFileGivesItsValuesAndTheConstructorsForTheRest) {
    const std::unique_ptr<PlayerProfile> read = Read(test::ReadFixture("MinimalProfile.qvs"));
    ASSERT_NE(read, nullptr);
    // The identifier keeps its letters' case: the cloud comparison is exact.
    EXPECT_EQ(read->guid, "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(read->coins, 1500);
    EXPECT_EQ(read->scoreRecord, 4200);
    EXPECT_EQ(read->tutorialState, TutorialController::TutorialState::Shop);
    EXPECT_EQ(read->activeCharacterAvatar, "Marla");
    // Starting from a default profile and setting just these five values makes the comparison
    // check the remaining fields too: they must equal what the constructor gives.
    PlayerProfile expected;
    expected.guid = read->guid;
    expected.coins = 1500;
    expected.scoreRecord = 4200;
    expected.tutorialState = TutorialController::TutorialState::Shop;
    expected.activeCharacterAvatar = "Marla";
    test::ExpectSameProfile(*read, expected);
}

TEST_F(ProfileSerializerTest, UnknownElementsAreSkippedAndNotWrittenBack) {
    // Unknown elements stand at several depths: under the root, inside an object, inside a list
    // and inside a plain value. For gems the nested 3 is dropped with its element and the text 4
    // remains, so the result is 4 and not 34. Extra must not become a list entry either, hence the
    // size of 1 below.
    const std::unique_ptr<PlayerProfile> read = Read(File(
        "<legacyField>7</legacyField><coins>12</coins><audioOptions><musicEnabled>false</musicEnabled><surround>true</surround></audioOptions>"
        "<challenges><Challenge xsi:type=\"RunDistanceChallenge\"><targetValue>10</targetValue><bonus>1</bonus></Challenge><Extra/></challenges>"
        "<gems><nested>3</nested>4</gems>"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->coins, 12);
    EXPECT_EQ(read->gems, 4);
    ASSERT_NE(read->audioOptions, nullptr);
    EXPECT_FALSE(read->audioOptions->musicEnabled());
    ASSERT_EQ(read->challenges->size(), 1u);
    EXPECT_EQ((*read->challenges)[0]->targetValue, 10.0f);
    const std::string written = Write(*read);
    for (const char* gone : {"legacyField", "surround", "bonus", "Extra", "nested"}) EXPECT_EQ(written.find(gone), std::string::npos) << gone;
}

TEST_F(ProfileSerializerTest, ElementsInAnyOrderAreReadAndTheFirstOfANameCounts) {
    // The two coins elements hold 1 and then 2, and 1 is expected, so a later duplicate does not
    // overwrite an earlier value.
    const std::unique_ptr<PlayerProfile> read =
        Read(File("<tutorialState>Completed</tutorialState><coins>1</coins><keys>3</keys><coins>2</coins><guid>b</guid>"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->coins, 1);
    EXPECT_EQ(read->keys, 3);
    EXPECT_EQ(read->guid, "b");
    EXPECT_EQ(read->tutorialState, TutorialController::TutorialState::Completed);
}

TEST_F(ProfileSerializerTest, NullAndEmptyAreKeptApart) {
    PlayerProfile profile;
    profile.activeCharacterAvatar = "";
    // emplace creates an empty list, which is not the same as no list; the comparison after
    // reading tells the two apart.
    profile.challenges.emplace();
    profile.analyticsFirstTimeMenu.emplace();
    const std::string text = Write(profile);
    EXPECT_NE(text.find("<guid />"), std::string::npos) << "an empty string is an empty element";
    EXPECT_NE(text.find("<activeCharacterAvatar />"), std::string::npos);
    EXPECT_EQ(text.find("activeMonsterAvatar"), std::string::npos) << "a null string is left out";
    EXPECT_EQ(text.find("audioOptions"), std::string::npos);
    const std::unique_ptr<PlayerProfile> read = Read(text);
    ASSERT_NE(read, nullptr);
    test::ExpectSameProfile(*read, profile);
    // A nil element of a nullable field reads as null.
    const std::unique_ptr<PlayerProfile> nil = Read(File("<activeMonsterAvatar xsi:nil=\"true\" /><challenges xsi:nil=\"true\" />"));
    ASSERT_NE(nil, nullptr);
    EXPECT_FALSE(nil->activeMonsterAvatar.has_value());
    EXPECT_FALSE(nil->challenges.has_value());
}

// A profile declaring many prefixes reads like one that declares none: the prefixes that the list
// declares again hide the root's, and the entries' own xsi stays the instance namespace.
TEST_F(ProfileSerializerTest, AProfileDeclaringThousandsOfPrefixesReadsItsNilEntries) {
    for (const std::string& text : {test::HostileProfiles::NamespaceHeavy(3000, 40), test::HostileProfiles::Plain(3000, 40)}) {
        const std::unique_ptr<PlayerProfile> read = Read(text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->guid, "namespaces");
        ASSERT_TRUE(read->characterProgressions.has_value());
        ASSERT_EQ(read->characterProgressions->size(), 40u);
        // A nil entry keeps its place as a null pointer and is not left out, so the list still
        // counts 40.
        for (const auto& progression : *read->characterProgressions) EXPECT_EQ(progression, nullptr);
    }
    // Bound again by the list to another namespace, "p7" names no nil there.
    std::string hidden = test::HostileProfiles::NamespaceHeavy(10, 1);
    // 29 is the length of the searched text: 21 characters for the bracket and element name, a
    // space, and 7 for xsi:nil. Change the two together. If the text were not found, replace would
    // throw and the test would fail.
    hidden.replace(hidden.find("<CharacterProgression xsi:nil"), 29, "<CharacterProgression p7:nil");
    const std::unique_ptr<PlayerProfile> read = Read(hidden);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->characterProgressions->size(), 1u);
    EXPECT_NE(read->characterProgressions->front(), nullptr);
}

TEST_F(ProfileSerializerTest, NumbersAndSpecialFloatsReadInTheirSchemaForms) {
    // The two integers are the limits of 32 bits, the first with a plus sign and spaces around it,
    // and booleans come as 1 and 0. 1.5E3 reads as 1500 and is written back as plain 1500, so the
    // text need not return in the form it was read.
    const std::unique_ptr<PlayerProfile> read = Read(File(
        "<coins> +2147483647 </coins><gems>-2147483648</gems><freeChestCharged> 1 </freeChestCharged><userRated>0</userRated>"
        "<totalPlayTimeMinutes>1.5E3</totalPlayTimeMinutes><audioOptions><musicVolume>INF</musicVolume><sfxVolume>NaN</sfxVolume></audioOptions>"
        "<challenges><Challenge xsi:type=\"CollectGemsChallenge\"><targetValue>-INF</targetValue><savedAccumulatedValue>.5</savedAccumulatedValue></Challenge></challenges>"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->coins, 2147483647);
    EXPECT_EQ(read->gems, -2147483648);
    EXPECT_TRUE(read->freeChestCharged);
    EXPECT_FALSE(read->userRated);
    EXPECT_EQ(read->totalPlayTimeMinutes, 1500.0f);
    EXPECT_TRUE(std::isinf(read->audioOptions->musicVolume()));
    // NaN is not equal even to itself, so it needs isnan where the infinities can be compared
    // directly.
    EXPECT_TRUE(std::isnan(read->audioOptions->sfxVolume()));
    EXPECT_EQ((*read->challenges)[0]->targetValue, -INFINITY);
    EXPECT_EQ((*read->challenges)[0]->savedAccumulatedValue, 0.5f);
    const std::string text = Write(*read);
    for (const char* form : {"<musicVolume>INF</musicVolume>", "<sfxVolume>NaN</sfxVolume>", "<targetValue>-INF</targetValue>", "<totalPlayTimeMinutes>1500</totalPlayTimeMinutes>"}) {
        EXPECT_NE(text.find(form), std::string::npos) << form;
    }
}

TEST_F(ProfileSerializerTest, GarbageTimestampsReadAsTheTimeOfLoading) {
    // Unlike a malformed number, a malformed or empty timestamp does not refuse the file; the
    // field gets a time taken from the clock instead.
    const std::unique_ptr<PlayerProfile> read = Read(File(
        "<ModificationTimestamp>soon</ModificationTimestamp><FreeChestRechargeTimestamp/>"
        "<RateMeRequestTimestamp>13/45/2020</RateMeRequestTimestamp><ProfileCreatedTimestamp>yesterday</ProfileCreatedTimestamp>"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mModificationTimestamp, Now);
    EXPECT_EQ(read->mFreeChestRechargeTimestamp, Now);
    // This field falls back to two days before the clock's time, here 25 December at 15:30.
    EXPECT_EQ(read->mRateMeRequestTimestamp, Now.AddDays(-2));
    EXPECT_EQ(read->mProfileCreatedTimestamp, Now);
}

TEST_F(ProfileSerializerTest, TextThatIsNotAProfileOfThisFormIsRefusedWithItsReasonLogged) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The cases go from text that is no whole document, through a wrong root and wrong challenge
    // kinds, to malformed values and unknown names. The root's start tag ends at character 154, so
    // the cut at 150 falls inside it. 2147483648 is one more than a signed 32-bit integer holds,
    // and 1e39 exceeds the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not XML", "coins=5"},
        {"truncated", File("<coins>5</coins>").substr(0, 150)},
        {"another root", "<?xml version=\"1.0\"?><Profile><coins>5</coins></Profile>"},
        {"an unknown challenge kind", File("<challenges><Challenge xsi:type=\"FlyChallenge\" /></challenges>")},
        {"a challenge without a kind", File("<challenges><Challenge><targetValue>1</targetValue></Challenge></challenges>")},
        {"a word for a number", File("<coins>many</coins>")},
        {"an empty number", File("<coins />")},
        {"a fraction for an integer", File("<keys>1.5</keys>")},
        {"an integer beyond 32 bits", File("<coins>2147483648</coins>")},
        {"a boolean of another spelling", File("<userRated>True</userRated>")},
        {"a float in the library's own spelling", File("<totalPlayTimeMinutes>inf</totalPlayTimeMinutes>")},
        {"a float beyond its range", File("<totalPlayTimeMinutes>1e39</totalPlayTimeMinutes>")},
        {"an unknown tutorial state", File("<tutorialState>Finished</tutorialState>")},
        {"a tutorial state by number", File("<tutorialState>8</tutorialState>")},
        {"an unknown character type", File("<characterProgressions><CharacterProgression><Type>Ghost</Type></CharacterProgression></characterProgressions>")},
        {"an unknown event type", File("<prodEventData><type>Jumps</type></prodEventData>")},
        {"an unknown menu state", File("<analyticsFirstTimeMenu><State>Attic</State></analyticsFirstTimeMenu>")},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The pointer starts out filled, so finding it null afterwards proves that a refusal
        // clears it and does not just leave it untouched.
        std::unique_ptr<PlayerProfile> profile = std::make_unique<PlayerProfile>();
        EXPECT_FALSE(mSerializer.DeserializeProfile(c.text, profile)) << c.name;
        EXPECT_EQ(profile, nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ProfileSerializer: unable to read the profile: ")) << c.name;
    }
}

TEST_F(ProfileSerializerTest, AValueOutsideItsEnumerationCannotBeWritten) {
    PlayerProfile profile;
    profile.tutorialState = static_cast<TutorialController::TutorialState>(42);
    EXPECT_THROW(Write(profile), GameError);
    // The tutorial state is made valid again, so the second throw can come only from the menu
    // state in the list.
    profile.tutorialState = TutorialController::TutorialState::Controls;
    profile.analyticsFirstTimeMenu = std::vector<MainMenuState>{static_cast<MainMenuState>(-1)};
    EXPECT_THROW(Write(profile), GameError);
}

}  // namespace
}  // namespace grim
