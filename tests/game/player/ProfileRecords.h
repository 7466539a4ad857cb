// Profiles the persistence tests share: a played one with every record filled (and a null entry in
// each list), the comparison of two profiles field for field, and the golden files' folder.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/player/Challenge.h"
#include "game/player/PlayerProfile.h"
#include "game/screens/menu/MainMenuState.h"

namespace grim::test {

// GRIMSTRIDE_FIXTURES_DIR is a macro that must expand to something a path can be built from; code
// that includes this header without it defined does not compile.
inline std::filesystem::path ProfileFixtures() { return std::filesystem::path(GRIMSTRIDE_FIXTURES_DIR) / "profile"; }

// Binary mode keeps the line ends as they are on disk, which matters because callers compare the
// result byte for byte with what the serializer wrote. A file that cannot be opened records a
// failure naming it and yields an empty string, so the caller runs on and its own comparison fails
// as well.
inline std::string ReadFixture(const std::string& iName) {
    std::ifstream stream(ProfileFixtures() / iName, std::ios::binary);
    EXPECT_TRUE(stream) << iName;
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The kind's name selects the concrete class, and the values are set afterwards, so they replace
// whatever the constructor gave. iKind has to be a name that CreateOfKind knows, because the
// result is dereferenced at once.
inline std::shared_ptr<Challenge> MakeChallenge(const char* iKind, float iTarget, float iSession, float iSaved, int iRuns, bool iCompleted) {
    std::shared_ptr<Challenge> challenge = Challenge::CreateOfKind(iKind);
    challenge->targetValue = iTarget;
    challenge->sessionAccumulatedValue = iSession;
    challenge->savedAccumulatedValue = iSaved;
    challenge->runSessions = iRuns;
    challenge->completed = iCompleted;
    return challenge;
}

// The six levels run upward from iLevel, so no two of them are equal within one progression and a
// swapped pair shows up in the comparison. Level 3, for example, gives magnet 3, shield 4, potion
// enchanter 5, score multiplier 6, score boost 7 and monster lifetime 8.
inline std::shared_ptr<CharacterProgression> MakeProgression(const char* iName, int iLevel, CharacterData::CharacterType iType) {
    auto progression = std::make_shared<CharacterProgression>();
    progression->SetAvatarName(iName);
    progression->SetMagnet(iLevel);
    progression->SetShield(iLevel + 1);
    progression->SetPotionEnchanter(iLevel + 2);
    progression->SetScoreMultiplier(iLevel + 3);
    progression->SetScoreBoost(iLevel + 4);
    progression->SetMonsterLifetime(iLevel + 5);
    progression->SetType(iType);
    return progression;
}

// No field at its constructor's value, and values that test the text forms: fractions that
// are not exact in binary, negative numbers, markup characters, non-ASCII letters and offsets.
inline std::unique_ptr<PlayerProfile> PlayedProfile() {
    auto profile = std::make_unique<PlayerProfile>();
    PlayerProfile& p = *profile;
    p.guid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    p.coins = 123456;
    p.gems = 78;
    p.resourcesMagnet = 1;
    p.resourcesPotionEnchanter = 2;
    p.resourcesShield = 3;
    p.resourcesScoreBoost = 4;
    p.resourcesEye = 5;
    p.resourcesBrain = 6;
    // The null stands between filled entries, so dropping it would move the last challenge from
    // index 3 to 2 and shrink the list from 4 to 3. The last entry joins a very large and a very
    // small float with negative values, to try exponents and signs in the text form.
    p.challenges = std::vector<std::shared_ptr<Challenge>>{
        MakeChallenge("RunDistanceChallenge", 5000.0f, 1234.5f, 0.1f, 2, false),
        MakeChallenge("CollectCoinsInARunChallenge", 300.0f, 300.0f, 0.0f, 4, true),
        nullptr,
        MakeChallenge("CollectResourcesChallenge", 1.5e20f, -2.25f, 3.0e-7f, -1, false),
    };
    p.keys = 9;
    p.prodEventData = std::make_shared<EventData>();
    p.prodEventData->id = 42;
    // In XML text the opening angle bracket and the ampersand have to be escaped. The last word is
    // spelled as hex bytes, which keeps it independent of the source file's encoding; a hex escape
    // runs on through following hex digits, so text added straight after it belongs in a separate
    // literal.
    p.prodEventData->name = "Winter <Run> & \"Ice\" \xD0\xA1\xD0\xBD\xD0\xB5\xD0\xB3";
    p.prodEventData->type = EventData::EventType::ObstaclesDestroyed;
    p.prodEventData->eventTargetContribution = 100000;
    p.prodEventData->eventAccumulatedContribution = 2500;
    p.accumulatedEventContribution = 321;
    p.eventShareToken = true;
    p.eventPlayerContribution = -7;
    p.eventNewNotified = true;
    // Both character types occur, again with a null between filled entries. The two active avatars
    // set below name the Player entry at index 0 and the Mutant entry at index 2.
    p.characterProgressions = std::vector<std::shared_ptr<CharacterProgression>>{
        MakeProgression("Marla", 3, CharacterData::CharacterType::Player),
        nullptr,
        MakeProgression("Mutant_02", 1, CharacterData::CharacterType::Mutant),
        MakeProgression("Drake", 0, CharacterData::CharacterType::Player),
    };
    p.activeCharacterAvatar = "Marla";
    p.activeMonsterAvatar = "Mutant_02";
    p.monsterCharges = 2;
    p.monsterRechargeEnabled = true;
    p.freeChestCharged = true;
    p.userRated = true;
    p.userLikedSocialPage = true;
    p.scoreRecord = 987654;
    p.totalDistance = 45678;
    p.totalPlayTimeMinutes = 321.123f;
    p.totalRunSessions = 77;
    p.firstSessionStarted = true;
    p.firstMutation = true;
    p.firstVezoCatch = true;
    p.controlOption = true;
    p.tutorialState = TutorialController::TutorialState::Completed;
    p.analyticsFirstTimeMenu = std::vector<MainMenuState>{MainMenuState::Main, MainMenuState::Shop, MainMenuState::Monsters};
    p.audioOptions = std::make_shared<AudioOptions>();
    p.audioOptions->SetMusicEnabled(false);
    p.audioOptions->SetSfxEnabled(true);
    p.audioOptions->SetMusicVolume(0.35f);
    p.audioOptions->SetSfxVolume(0.7f);
    // These literals must parse, as the results are dereferenced directly. Seven fraction digits
    // go down to 100 nanoseconds, so a text form that rounds to milliseconds fails the comparison.
    // The third stamp, 23:59:59.9999999 on 30 November at -05:30, is 05:29:59.9999999 on 1
    // December in UTC, so its date depends on the offset being kept.
    p.mModificationTimestamp = *DateTime::TryParse("2026-12-27T15:30:12.3456789+01:00");
    p.mFreeChestRechargeTimestamp = *DateTime::TryParse("2026-12-27T10:00:00.0000001+00:00");
    p.mRateMeRequestTimestamp = *DateTime::TryParse("2026-11-30T23:59:59.9999999-05:30");
    p.mProfileCreatedTimestamp = *DateTime::TryParse("2018-03-05T10:20:30.1234567+00:00");
    return profile;
}

// Both parts have to match, so two stamps for one moment with different offsets count as
// different: 15:30:12+01:00 and 14:30:12+00:00 fail here.
inline void ExpectSameTimestamp(const DateTime& iActual, const DateTime& iExpected, const char* iName) {
    EXPECT_EQ(iActual.Ticks(), iExpected.Ticks()) << iName;
    EXPECT_EQ(iActual.OffsetMinutes(), iExpected.OffsetMinutes()) << iName;
}

// Floats compare by bits, so -0, infinities and NaN count too.
inline void ExpectSameFloat(float iActual, float iExpected, const std::string& iName) {
    EXPECT_EQ(std::memcmp(&iActual, &iExpected, sizeof(float)), 0) << iName << ": " << iActual << " vs " << iExpected;
}

// Plain values use EXPECT, so one run can report several differences; ASSERT guards the places
// where the next lines would dereference or index something that only one side has. A failed
// ASSERT leaves just this function, and the calling test runs on. A field added to PlayerProfile
// needs a line here and a value in PlayedProfile, or this comparison cannot notice its loss.
inline void ExpectSameProfile(const PlayerProfile& iActual, const PlayerProfile& iExpected) {
    const PlayerProfile& a = iActual;
    const PlayerProfile& e = iExpected;
    EXPECT_EQ(a.guid, e.guid);
    EXPECT_EQ(a.coins, e.coins);
    EXPECT_EQ(a.gems, e.gems);
    EXPECT_EQ(a.resourcesMagnet, e.resourcesMagnet);
    EXPECT_EQ(a.resourcesPotionEnchanter, e.resourcesPotionEnchanter);
    EXPECT_EQ(a.resourcesShield, e.resourcesShield);
    EXPECT_EQ(a.resourcesScoreBoost, e.resourcesScoreBoost);
    EXPECT_EQ(a.resourcesEye, e.resourcesEye);
    EXPECT_EQ(a.resourcesBrain, e.resourcesBrain);
    // An absent list and an empty one are different results. Once both sides agree, testing only
    // the expected side is enough below.
    ASSERT_EQ(a.challenges.has_value(), e.challenges.has_value());
    if (e.challenges) {
        ASSERT_EQ(a.challenges->size(), e.challenges->size());
        for (size_t i = 0; i < e.challenges->size(); ++i) {
            const Challenge* ac = (*a.challenges)[i].get();
            const Challenge* ec = (*e.challenges)[i].get();
            ASSERT_EQ(ac == nullptr, ec == nullptr) << "challenge " << i;
            if (!ec) continue;
            // The pointers are of the base class, so the kind's name is what shows that the same
            // kind was created.
            EXPECT_STREQ(ac->kindName(), ec->kindName());
            ExpectSameFloat(ac->targetValue, ec->targetValue, "targetValue");
            ExpectSameFloat(ac->sessionAccumulatedValue, ec->sessionAccumulatedValue, "sessionAccumulatedValue");
            ExpectSameFloat(ac->savedAccumulatedValue, ec->savedAccumulatedValue, "savedAccumulatedValue");
            EXPECT_EQ(ac->runSessions, ec->runSessions);
            EXPECT_EQ(ac->completed, ec->completed);
        }
    }
    EXPECT_EQ(a.keys, e.keys);
    ASSERT_EQ(a.prodEventData == nullptr, e.prodEventData == nullptr);
    if (e.prodEventData) {
        EXPECT_EQ(a.prodEventData->id, e.prodEventData->id);
        EXPECT_EQ(a.prodEventData->name, e.prodEventData->name);
        EXPECT_EQ(a.prodEventData->type, e.prodEventData->type);
        EXPECT_EQ(a.prodEventData->eventTargetContribution, e.prodEventData->eventTargetContribution);
        EXPECT_EQ(a.prodEventData->eventAccumulatedContribution, e.prodEventData->eventAccumulatedContribution);
    }
    EXPECT_EQ(a.accumulatedEventContribution, e.accumulatedEventContribution);
    EXPECT_EQ(a.eventShareToken, e.eventShareToken);
    EXPECT_EQ(a.eventPlayerContribution, e.eventPlayerContribution);
    EXPECT_EQ(a.eventNewNotified, e.eventNewNotified);
    ASSERT_EQ(a.characterProgressions.has_value(), e.characterProgressions.has_value());
    if (e.characterProgressions) {
        ASSERT_EQ(a.characterProgressions->size(), e.characterProgressions->size());
        for (size_t i = 0; i < e.characterProgressions->size(); ++i) {
            const CharacterProgression* ap = (*a.characterProgressions)[i].get();
            const CharacterProgression* ep = (*e.characterProgressions)[i].get();
            ASSERT_EQ(ap == nullptr, ep == nullptr) << "progression " << i;
            if (!ep) continue;
            EXPECT_EQ(ap->AvatarName(), ep->AvatarName());
            EXPECT_EQ(ap->Magnet(), ep->Magnet());
            EXPECT_EQ(ap->Shield(), ep->Shield());
            EXPECT_EQ(ap->PotionEnchanter(), ep->PotionEnchanter());
            EXPECT_EQ(ap->ScoreMultiplier(), ep->ScoreMultiplier());
            EXPECT_EQ(ap->ScoreBoost(), ep->ScoreBoost());
            EXPECT_EQ(ap->MonsterLifetime(), ep->MonsterLifetime());
            EXPECT_EQ(ap->Type(), ep->Type());
        }
    }
    EXPECT_EQ(a.activeCharacterAvatar, e.activeCharacterAvatar);
    EXPECT_EQ(a.activeMonsterAvatar, e.activeMonsterAvatar);
    EXPECT_EQ(a.monsterCharges, e.monsterCharges);
    EXPECT_EQ(a.monsterRechargeEnabled, e.monsterRechargeEnabled);
    EXPECT_EQ(a.freeChestCharged, e.freeChestCharged);
    EXPECT_EQ(a.userRated, e.userRated);
    EXPECT_EQ(a.userLikedSocialPage, e.userLikedSocialPage);
    EXPECT_EQ(a.scoreRecord, e.scoreRecord);
    EXPECT_EQ(a.totalDistance, e.totalDistance);
    ExpectSameFloat(a.totalPlayTimeMinutes, e.totalPlayTimeMinutes, "totalPlayTimeMinutes");
    EXPECT_EQ(a.totalRunSessions, e.totalRunSessions);
    EXPECT_EQ(a.firstSessionStarted, e.firstSessionStarted);
    EXPECT_EQ(a.firstMutation, e.firstMutation);
    EXPECT_EQ(a.firstVezoCatch, e.firstVezoCatch);
    EXPECT_EQ(a.controlOption, e.controlOption);
    EXPECT_EQ(a.tutorialState, e.tutorialState);
    // Equality of the whole optional covers presence, length and order of the states in one step.
    EXPECT_EQ(a.analyticsFirstTimeMenu, e.analyticsFirstTimeMenu);
    ASSERT_EQ(a.audioOptions == nullptr, e.audioOptions == nullptr);
    if (e.audioOptions) {
        EXPECT_EQ(a.audioOptions->musicEnabled(), e.audioOptions->musicEnabled());
        EXPECT_EQ(a.audioOptions->sfxEnabled(), e.audioOptions->sfxEnabled());
        ExpectSameFloat(a.audioOptions->musicVolume(), e.audioOptions->musicVolume(), "musicVolume");
        ExpectSameFloat(a.audioOptions->sfxVolume(), e.audioOptions->sfxVolume(), "sfxVolume");
    }
    ExpectSameTimestamp(a.mModificationTimestamp, e.mModificationTimestamp, "ModificationTimestamp");
    ExpectSameTimestamp(a.mFreeChestRechargeTimestamp, e.mFreeChestRechargeTimestamp, "FreeChestRechargeTimestamp");
    ExpectSameTimestamp(a.mRateMeRequestTimestamp, e.mRateMeRequestTimestamp, "RateMeRequestTimestamp");
    ExpectSameTimestamp(a.mProfileCreatedTimestamp, e.mProfileCreatedTimestamp, "ProfileCreatedTimestamp");
}

}  // namespace grim::test
