#include <limits>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/CharacterProgression.h"
#include "tests/game/player/CharacterFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Boost = CharacterWindowUI::BoostType;

class ProfileManagerTest : public test::CharacterFixture {
protected:
    void WriteSmallRoster() {
        WriteRoster({Character("Drake", 0, R"("mDefaultStats": {"magnet": 2, "scoreMultiplier": 3})"),
                     Character("Ilsa", 0, R"("priceType": 1, "coinPrice": 5000)"),
                     Character("Gorm", 0, R"("priceType": 3)"),
                     Character("Festive", 0, R"("priceType": 4)"),
                     Character("Mutant_01", 1, R"("mDefaultStats": {"lifeTime": 2})"),
                     Character("Mutant_02", 1, R"("priceType": 2, "gemPrice": 40)"),
                     Character("Vezo_Base", 2)});
    }
};

TEST_F(ProfileManagerTest, AFirstStartGivesTutorialChallengesChargesAndTheFreeRoster) {
    WriteSmallRoster();
    ProfileManager::Initialize({});
    ASSERT_NE(ProfileManager::profile(), nullptr);
    ASSERT_TRUE(Profile().challenges.has_value());
    EXPECT_EQ(Profile().challenges->size(), 3u);
    EXPECT_EQ((*Profile().challenges)[0]->kindName(), std::string("EnableMutationChallenge"));
    EXPECT_EQ(Profile().monsterCharges, 5);
    // Before the world objects exist validation does nothing.
    ProfileManager::ValidateProfile();
    EXPECT_FALSE(Profile().characterProgressions.has_value());

    CommonObjects::Initialize(mCatalog);
    ProfileManager::ValidateProfile();
    ASSERT_TRUE(Profile().characterProgressions.has_value());
    std::vector<std::string> owned;
    for (const auto& progression : *Profile().characterProgressions) owned.push_back(progression->AvatarName());
    EXPECT_EQ(owned, (std::vector<std::string>{"Mutant_01", "Gorm", "Drake"})) << "free and included ones, newest first";
    EXPECT_EQ(Profile().activeCharacterAvatar, "Drake");
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_01");
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Drake")->Magnet(), 2);
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Mutant_01")->MonsterLifetime(), 2);
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Ilsa"), nullptr);
    EXPECT_EQ(ProfileManager::scoreMultiplier(), 2) << "Drake and Gorm at level 1 each";
    EXPECT_EQ(Profile().challenges->size(), 3u);

    // A second validation adds nothing.
    ProfileManager::ValidateProfile();
    EXPECT_EQ(Profile().characterProgressions->size(), 3u);
}

TEST_F(ProfileManagerTest, ValidationRepairsOptionsUnknownNamesAndAnEarlyCreationTime) {
    WriteSmallRoster();
    StartUp();
    Profile().audioOptions.reset();
    Profile().activeCharacterAvatar = "Nobody";
    Profile().activeMonsterAvatar = "Ghost";
    Profile().mProfileCreatedTimestamp = DateTime(2017, 11, 28, 23, 59, 59);
    CommonObjects::runnerController()->SetCharacterAvatar("Ilsa");
    Profile().activeCharacterAvatar = "Nobody";
    LogCapture log;
    ProfileManager::ValidateProfile();
    EXPECT_NE(Profile().audioOptions, nullptr);
    EXPECT_EQ(Profile().activeCharacterAvatar, "Ilsa") << "the runner's current character";
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_01");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Resetting Creation Timestamp 2017-11-28T23:59:59.0000000+00:00"));
    EXPECT_GE(Profile().mProfileCreatedTimestamp, PlayerProfile::EarliestCreationTimestamp);

    // The earliest accepted time is kept.
    Profile().mProfileCreatedTimestamp = PlayerProfile::EarliestCreationTimestamp;
    ProfileManager::ValidateProfile();
    EXPECT_EQ(Profile().mProfileCreatedTimestamp, PlayerProfile::EarliestCreationTimestamp);
}

TEST_F(ProfileManagerTest, ResourcesAreCreditedInOrderAndSaturate) {
    StartUp();
    Profile().coins = std::numeric_limits<int>::max() - 10;
    ProfileManager::SaveResources({PC(Resource::Coins, 100), PC(Resource::Keys, 1), PC(Resource::Eye, 3), PC(Resource::Eye, 2)});
    EXPECT_EQ(Profile().coins, std::numeric_limits<int>::max());
    EXPECT_EQ(Profile().keys, 1);
    EXPECT_EQ(Profile().resourcesEye, 5);
    ProfileManager::SaveResources({});

    EXPECT_THROW(ProfileManager::SaveResources({PC(Resource::Gems, 2), PC(static_cast<Resource>(11), 1), PC(Resource::Keys, 5)}),
                 ArgumentOutOfRangeError);
    EXPECT_EQ(Profile().gems, 2);
    EXPECT_EQ(Profile().keys, 1) << "entries after the bad one are not credited";
}

TEST_F(ProfileManagerTest, PurchasedCharactersGoFirstAndUpgradeOnlyWhenOwned) {
    WriteSmallRoster();
    StartUp();
    const CharacterData& ilsa = *Database::Characters().GetCharacterData("Ilsa");
    const CharacterData& mutant = *Database::Characters().GetCharacterData("Mutant_02");
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Ilsa"));
    EXPECT_FALSE(ProfileManager::UpgradeCharacter("Ilsa", Boost::Magnet));
    ProfileManager::AddPurchasedCharacter(ilsa);
    ProfileManager::AddPurchasedCharacter(mutant);
    EXPECT_EQ((*Profile().characterProgressions)[0]->AvatarName(), "Mutant_02");
    EXPECT_EQ((*Profile().characterProgressions)[1]->AvatarName(), "Ilsa");
    EXPECT_TRUE(ProfileManager::GetCharacterPurchased("Ilsa"));
    EXPECT_TRUE(ProfileManager::UpgradeCharacter("Ilsa", Boost::ScoreMultiplier));
    EXPECT_TRUE(ProfileManager::UpgradeCharacter("Ilsa", Boost::ScoreMultiplier));
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Ilsa")->ScoreMultiplier(), 3);
    // Player characters only: Drake 1, Gorm 1, Ilsa 3; monsters do not count.
    EXPECT_TRUE(ProfileManager::UpgradeCharacter("Mutant_02", Boost::ScoreMultiplier));
    EXPECT_EQ(ProfileManager::scoreMultiplier(), 5);

    (*Profile().characterProgressions)[0].reset();
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Mutant_02")) << "null entries are skipped";
    Profile().characterProgressions.reset();
    EXPECT_EQ(ProfileManager::scoreMultiplier(), 1);
    Profile().characterProgressions.emplace();
    EXPECT_EQ(ProfileManager::scoreMultiplier(), 0);
}

TEST_F(ProfileManagerTest, TheEndOfARunCreditsEachOfItsGainsOnce) {
    WriteSmallRoster();
    StartUp();
    Profile().coins = 10;
    SessionStats stats(2, Profile().scoreRecord, SessionConfig());
    stats.coins = 40;
    stats.distance = 150.7f;
    stats.mutations = 1;  // completes the tutorial's transformation challenge
    stats.SaveResources({PC(Resource::Eye, 2), PC(Resource::Brain, 2)});
    stats.SaveResources({PC(Resource::Eye, 2)});

    // The end of a run as the run state performs it: challenges, then the record, then the resources.
    ChallengeController& challenges = *CommonObjects::challengeController();
    challenges.CheckCompletionOnSessionEnd(stats);
    challenges.ProcessCompletedChallenges();
    challenges.SaveChallengesProgression();
    Profile().ApplySessionStats(stats);
    ProfileManager::SaveResources(stats.resources);

    EXPECT_EQ(Profile().coins, 50);
    EXPECT_EQ(Profile().totalDistance, 150);
    EXPECT_EQ(Profile().totalRunSessions, 1);
    EXPECT_EQ(Profile().scoreRecord, stats.totalScore());
    EXPECT_EQ(Profile().resourcesEye, 4);
    EXPECT_EQ(Profile().resourcesBrain, 2);
    EXPECT_EQ(Profile().keys, 1);
    EXPECT_EQ(Profile().gems, 0) << "gems reach the profile when collected, not at the end";
}

TEST_F(ProfileManagerTest, TheTutorialStateIsTheProfilesStepAndNamedByItsMember) {
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialController::TutorialState::Controls) << "no profile yet";
    StartUp();
    ProfileManager::SetTutorialState(TutorialController::TutorialState::Shop);
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialController::TutorialState::Shop);
    EXPECT_EQ(Profile().tutorialState, TutorialController::TutorialState::Shop);
    const char* names[] = {"Controls", "MonsterTransform", "CharacterUpgrade", "MonsterRecharge", "Resurrection",
                           "Shop", "MonsterUpgrade", "CharacterPurchase", "Completed"};
    for (int state = 0; state < 9; ++state) {
        EXPECT_STREQ(TutorialController::TutorialStateName(static_cast<TutorialController::TutorialState>(state)), names[state]);
    }
    EXPECT_STREQ(TutorialController::TutorialStateName(static_cast<TutorialController::TutorialState>(9)), "");
}

TEST_F(ProfileManagerTest, SavingWithoutAProfileIsLoggedAndAFailedSaveIsNotASuccess) {
    LogCapture log;
    EXPECT_FALSE(ProfileManager::SaveActiveProfile());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ProfileManager: Unexpected request to save active profile while no profile has been loaded."));
    EXPECT_FALSE(ProfileManager::hasProfileConflict());
}

}  // namespace
}  // namespace grim
