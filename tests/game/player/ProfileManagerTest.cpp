/*
 * Follows the active profile through its life: creation or loading, validation against the
 * character roster, credits from runs and purchases, saving, and the choice between a local and a
 * cloud copy. A test that needs characters writes a roster, starts the manager, changes the
 * profile directly and then makes the call in question. ProcessCloudProfile only decides what is
 * to happen with a cloud copy; UpdateResolveProfileConflict, called once per menu frame, applies
 * it or asks the player through popups. A journal of reload and change notices shows that a
 * replacement happened once and in order.
 */
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DataFolder.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundLooperSource.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/CharacterProgression.h"
#include "game/player/ProfilePersistenceController.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"
#include "tests/game/player/CharacterFixture.h"
#include "tests/support/HostileProfiles.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Boost = CharacterWindowUI::BoostType;

class ProfileManagerTest : public test::CharacterFixtureOn<test::PopupFixture> {
protected:
    // Covers the ways to own a character. Drake, Gorm and Mutant_01 are given at the start; Ilsa
    // costs 5000 coins and Mutant_02 40 gems; Festive and Vezo_Base are not handed out. The second
    // argument is 0 for player characters and 1 for monsters, so both kinds have a free and a
    // priced member.
    void WriteSmallRoster() {
        WriteRoster({Character("Drake", 0, R"("mDefaultStats": {"magnet": 2, "scoreMultiplier": 3})"),
                     Character("Ilsa", 0, R"("priceType": 1, "coinPrice": 5000)"),
                     Character("Gorm", 0, R"("priceType": 3)"),
                     Character("Festive", 0, R"("priceType": 4)"),
                     Character("Mutant_01", 1, R"("mDefaultStats": {"lifeTime": 2})"),
                     Character("Mutant_02", 1, R"("priceType": 2, "gemPrice": 40)"),
                     Character("Vezo_Base", 2)});
    }

    // A started game with the conflict popups' texts, and a menu camera for the popups.
    void StartWithCloud() {
        WriteSmallRoster();
        WriteText("Localization/Localization.csv",
                  "Key,English\nButton_YES,YES\nButton_NO,NO\nPopup_CloudSaveOld,Older?\nPopup_CloudSaveDifferent,Other?\n"
                  "Popup_CloudSaveConfirmation,Sure?\nPopup_CloudSaveDescription_ProfileTime,Saved on:\n"
                  "Popup_CloudSaveDescription_ScoreRecord,Best score:\n");
        TextManager::Initialize();
        PopupManager::Initialize({}, {});
        mCamera = MakeGuiCamera();
        StartUp();
        // The local side of every comparison: this guid, distance 4000 and noon. The cloud copies
        // are described relative to these values.
        Profile().guid = "local-guid";
        Profile().totalDistance = 4000;
        Profile().mModificationTimestamp = DateTime(2026, 5, 1, 12, 0, 0);
        // Cleared after the start so that the journal holds just what the test itself causes.
        mJournal.clear();
        mChanged = ProfileManager::ProfileChanged().Add([this] { mJournal.push_back("changed"); });
    }
    // A cloud copy saved iMinutesLater than the local one, without audio options.
    static std::unique_ptr<PlayerProfile> Cloud(const std::string& iGuid, int iMinutesLater, int iDistance) {
        auto cloud = PlayerProfile::Create();
        cloud->guid = iGuid;
        cloud->totalDistance = iDistance;
        // The local profile has 0 coins, so 777 tells which copy is active. The record 321 is
        // looked for in the popup text, and the missing audio options show whether an applied copy
        // was validated.
        cloud->coins = 777;
        cloud->scoreRecord = 321;
        cloud->mModificationTimestamp = DateTime(2026, 5, 1, 12, 0, 0).AddMinutes(iMinutesLater);
        cloud->audioOptions.reset();
        return cloud;
    }
    // One menu frame.
    void MenuFrame() {
        // The reload callback writes to the same journal as the change event, so their order can
        // be checked.
        ProfileManager::UpdateResolveProfileConflict(mCamera, [this] { mJournal.push_back("reload"); });
    }
    // Null when no popup is open and also when the open one is of another type.
    ConfirmationPopup* Shown() const { return dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup()); }
    void Answer(bool iYes) {
        ConfirmationPopup* popup = Shown();
        ASSERT_NE(popup, nullptr);
        GuiComplexButton* button = iYes ? popup->acceptButton() : popup->declineButton();
        // The tap is made from the button's position as the camera sees it, so the popup has to
        // find the button that was hit, as with a real touch.
        popup->OnInputClick(TapAt(*mCamera, button->position()));
    }

    Ref<Camera> mCamera;
    std::vector<std::string> mJournal;
    CallbackListSubscription mChanged;
};

TEST_F(ProfileManagerTest, AFirstStartGivesTutorialChallengesChargesAndTheFreeRoster) {
    WriteSmallRoster();
    ProfileManager::Initialize({});
    ASSERT_NE(ProfileManager::profile(), nullptr);
    // The challenges come from Initialize itself, while the characters need validation and the
    // world objects.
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
    // Added characters go to the front, so the roster order Drake, Gorm, Mutant_01 comes out
    // reversed.
    EXPECT_EQ(owned, (std::vector<std::string>{"Mutant_01", "Gorm", "Drake"})) << "free and included ones, newest first";
    EXPECT_EQ(Profile().activeCharacterAvatar, "Drake");
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_01");
    // The starting levels are taken from the default stats in the roster, 2 in both of these
    // checks.
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Drake")->Magnet(), 2);
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Mutant_01")->MonsterLifetime(), 2);
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Ilsa"), nullptr);
    // Drake's default stats name a score multiplier of 3, but it is not what counts here: the sum
    // is 1 + 1.
    EXPECT_EQ(ProfileManager::scoreMultiplier(), 2) << "Drake and Gorm at level 1 each";
    EXPECT_EQ(Profile().challenges->size(), 3u);

    // A second validation adds nothing.
    ProfileManager::ValidateProfile();
    EXPECT_EQ(Profile().characterProgressions->size(), 3u);
}

TEST_F(ProfileManagerTest, LoopsMadeBeforeAProfileHadAudioOptionsFollowTheOnesValidationGivesIt) {
    WriteSmallRoster();
    ProfileManager::Initialize({});
    // Stands for a profile without audio options, so that the sound system starts with none to
    // give to its loops.
    Profile().audioOptions.reset();
    GameManager manager;
    LogCapture log;
    SoundSystem::Initialize(manager, RootGameScript::SoundSources());
    CommonObjects::Initialize(mCatalog);
    const std::shared_ptr<SoundLooperSource> loop = SoundSystem::CreateSoundLoop("CharacterFX_Footsteps", SoundLooperSource::Type::Sfx, {});
    EXPECT_EQ(loop->audioOptions(), nullptr);
    EXPECT_FALSE(loop->playbackEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SoundSystem: no audio options for the loop of CharacterFX_Footsteps"));
    ProfileManager::ValidateProfile();
    ASSERT_NE(Profile().audioOptions, nullptr);
    // The loop must hold the same object as the profile, not an equal copy; otherwise a later
    // change of the setting would not reach it.
    EXPECT_EQ(loop->audioOptions(), Profile().audioOptions);
    EXPECT_TRUE(loop->playbackEnabled());
    // And they keep following them.
    Profile().audioOptions->SetSfxEnabled(false);
    EXPECT_FALSE(loop->playbackEnabled());
    loop->Destroy();
}

TEST_F(ProfileManagerTest, ValidationRepairsOptionsUnknownNamesAndAnEarlyCreationTime) {
    WriteSmallRoster();
    StartUp();
    Profile().audioOptions.reset();
    Profile().activeCharacterAvatar = "Nobody";
    Profile().activeMonsterAvatar = "Ghost";
    // One second before the earliest accepted creation time.
    Profile().mProfileCreatedTimestamp = DateTime(2017, 11, 28, 23, 59, 59);
    CommonObjects::runnerController()->SetCharacterAvatar("Ilsa");
    // Set again because the unknown name has to be in place when validation runs, whatever
    // choosing the runner's character did to it.
    Profile().activeCharacterAvatar = "Nobody";
    LogCapture log;
    ProfileManager::ValidateProfile();
    EXPECT_NE(Profile().audioOptions, nullptr);
    EXPECT_EQ(Profile().activeCharacterAvatar, "Ilsa") << "the runner's current character";
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_01");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Resetting Creation Timestamp 2017-11-28T23:59:59.0000000+00:00"));
    // Checked as a lower bound, since any time from the earliest accepted one onward is valid.
    EXPECT_GE(Profile().mProfileCreatedTimestamp, PlayerProfile::EarliestCreationTimestamp);

    // The earliest accepted time is kept.
    Profile().mProfileCreatedTimestamp = PlayerProfile::EarliestCreationTimestamp;
    ProfileManager::ValidateProfile();
    EXPECT_EQ(Profile().mProfileCreatedTimestamp, PlayerProfile::EarliestCreationTimestamp);
}

TEST_F(ProfileManagerTest, ValidationKeepsTheFirstProgressionOfEachCharacter) {
    WriteSmallRoster();
    StartUp();
    const auto progression = [](const std::string& iName, int iMagnet) {
        auto made = std::make_shared<CharacterProgression>();
        made->SetAvatarName(iName);
        made->SetMagnet(iMagnet);
        return made;
    };
    // Three of the six entries go: the null one, the second Drake and the second empty name. An
    // empty name counts as a name like any other, so its first entry stays. Gorm and Mutant_01 are
    // missing from the list and are added in front of the three that remain.
    Profile().characterProgressions = std::vector<std::shared_ptr<CharacterProgression>>{
        progression("Drake", 5), nullptr, progression("Drake", 1), progression("", 0), progression("Ilsa", 4), progression("", 0)};
    LogCapture log;
    ProfileManager::ValidateProfile();
    std::vector<std::string> owned;
    for (const auto& kept : *Profile().characterProgressions) {
        ASSERT_NE(kept, nullptr);
        owned.push_back(kept->AvatarName());
    }
    EXPECT_EQ(owned, (std::vector<std::string>{"Mutant_01", "Gorm", "Drake", "", "Ilsa"})) << "the missing free ones first, as added";
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Drake")->Magnet(), 5) << "the first of a name is the one every lookup found";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ProfileManager: 3 empty or repeated character progressions were dropped"));
    // Validating a repaired profile finds nothing more to drop, so repeated calls do no harm.
    log.Clear();
    ProfileManager::ValidateProfile();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// 60,000 empty entries (1.4 MB) were once written back as 18.5 MB, which no start could read again.
TEST_F(ProfileManagerTest, AProfileOfRepeatedEntriesIsSavedSmallAndReadsBack) {
    WriteSmallRoster();
    const std::string inflating = test::HostileProfiles::Inflating(60000);
    std::filesystem::create_directories(DataFolder::Path("Profile"));
    // The file has to be complete before StartUp loads it. The temporary stream closes at the end
    // of this statement, which writes out its buffer, and the folder is made first because a
    // stream does not create one.
    std::ofstream(DataFolder::Path("Profile") / "PlayerProfile.qvs", std::ios::binary) << inflating;
    StartUp();
    EXPECT_EQ(Profile().guid, "inflating");
    ASSERT_TRUE(ProfileManager::SaveActiveProfile());
    const auto saved = std::filesystem::file_size(DataFolder::Path("Profile") / "PlayerProfile.qvs");
    EXPECT_LT(saved, 8000u) << "one progression per character";
    // Reads from disk through a new controller, so the result cannot come from the profile in
    // memory. That it is not a backup shows that the main file itself was readable.
    ProfileLoadRequest request = ProfilePersistenceController().LoadProfile();
    ASSERT_NE(request.profile, nullptr);
    EXPECT_FALSE(request.isBackup);
    EXPECT_EQ(request.profile->guid, "inflating");
}

TEST_F(ProfileManagerTest, ResourcesAreCreditedInOrderAndSaturate) {
    StartUp();
    // Ten below the maximum, so 100 more coins would overflow; the counter stops at the maximum
    // instead of wrapping to a negative number.
    Profile().coins = std::numeric_limits<int>::max() - 10;
    // Eye is listed twice and both entries count: 3 + 2 = 5.
    ProfileManager::SaveResources({PC(Resource::Coins, 100), PC(Resource::Keys, 1), PC(Resource::Eye, 3), PC(Resource::Eye, 2)});
    EXPECT_EQ(Profile().coins, std::numeric_limits<int>::max());
    EXPECT_EQ(Profile().keys, 1);
    EXPECT_EQ(Profile().resourcesEye, 5);
    ProfileManager::SaveResources({});

    // Entries are credited one after another, and nothing is taken back when one throws. The gems
    // before the bad entry stay, and the keys remain at 1 instead of 6.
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
    // Upgrading a character that is not owned reports false and does not add it.
    EXPECT_FALSE(ProfileManager::UpgradeCharacter("Ilsa", Boost::Magnet));
    ProfileManager::AddPurchasedCharacter(ilsa);
    ProfileManager::AddPurchasedCharacter(mutant);
    EXPECT_EQ((*Profile().characterProgressions)[0]->AvatarName(), "Mutant_02");
    EXPECT_EQ((*Profile().characterProgressions)[1]->AvatarName(), "Ilsa");
    EXPECT_TRUE(ProfileManager::GetCharacterPurchased("Ilsa"));
    EXPECT_TRUE(ProfileManager::UpgradeCharacter("Ilsa", Boost::ScoreMultiplier));
    EXPECT_TRUE(ProfileManager::UpgradeCharacter("Ilsa", Boost::ScoreMultiplier));
    // A bought character starts at level 1, and the two upgrades bring it to 3.
    EXPECT_EQ(ProfileManager::GetCharacterProgression("Ilsa")->ScoreMultiplier(), 3);
    // Player characters only: Drake 1, Gorm 1, Ilsa 3; monsters do not count.
    EXPECT_TRUE(ProfileManager::UpgradeCharacter("Mutant_02", Boost::ScoreMultiplier));
    EXPECT_EQ(ProfileManager::scoreMultiplier(), 5);

    (*Profile().characterProgressions)[0].reset();
    EXPECT_FALSE(ProfileManager::GetCharacterPurchased("Mutant_02")) << "null entries are skipped";
    // A missing list and an empty one differ: without a list the multiplier is the neutral 1,
    // while an empty list is summed and gives 0.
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
    // Repeated credits within a run add up by resource, so the eyes come to 2 + 2 = 4.
    stats.SaveResources({PC(Resource::Eye, 2)});

    // The end of a run as the run state performs it: challenges, then the record, then the resources.
    ChallengeController& challenges = *CommonObjects::challengeController();
    challenges.CheckCompletionOnSessionEnd(stats);
    challenges.ProcessCompletedChallenges();
    challenges.SaveChallengesProgression();
    Profile().ApplySessionStats(stats);
    ProfileManager::SaveResources(stats.resources);

    // 10 + 40: the run's coins are added by ApplySessionStats alone. If the resource step credited
    // them as well, this would be 90.
    EXPECT_EQ(Profile().coins, 50);
    EXPECT_EQ(Profile().totalDistance, 150);
    EXPECT_EQ(Profile().totalRunSessions, 1);
    EXPECT_EQ(Profile().scoreRecord, stats.totalScore());
    EXPECT_EQ(Profile().resourcesEye, 4);
    EXPECT_EQ(Profile().resourcesBrain, 2);
    // The run collected no keys, so this one is the reward of the completed transformation
    // challenge.
    EXPECT_EQ(Profile().keys, 1);
    EXPECT_EQ(Profile().gems, 0) << "gems reach the profile when collected, not at the end";
}

TEST_F(ProfileManagerTest, TheTutorialStateIsTheProfilesStepAndNamedByItsMember) {
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialController::TutorialState::Controls) << "no profile yet";
    StartUp();
    ProfileManager::SetTutorialState(TutorialController::TutorialState::Shop);
    EXPECT_EQ(ProfileManager::tutorialState(), TutorialController::TutorialState::Shop);
    EXPECT_EQ(Profile().tutorialState, TutorialController::TutorialState::Shop);
    // Listed in the order of the enumeration's values, because the loop uses the value as index.
    // Nine is one past the last and gives an empty name, not a null pointer.
    const char* names[] = {"Controls", "MonsterTransform", "CharacterUpgrade", "MonsterRecharge", "Resurrection",
                           "Shop", "MonsterUpgrade", "CharacterPurchase", "Completed"};
    for (int state = 0; state < 9; ++state) {
        EXPECT_STREQ(TutorialController::TutorialStateName(static_cast<TutorialController::TutorialState>(state)), names[state]);
    }
    EXPECT_STREQ(TutorialController::TutorialStateName(static_cast<TutorialController::TutorialState>(9)), "");
}

TEST_F(ProfileManagerTest, SavingWithoutAProfileIsLoggedAndAFailedSaveIsNotASuccess) {
    // The manager is deliberately not started, so there is no active profile. The call must report
    // false and log an error instead of writing an empty file.
    LogCapture log;
    EXPECT_FALSE(ProfileManager::SaveActiveProfile());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ProfileManager: Unexpected request to save active profile while no profile has been loaded."));
    EXPECT_FALSE(ProfileManager::hasProfileConflict());
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

using Conflict = ProfileManager::ProfileConflictState;

TEST_F(ProfileManagerTest, AFresherCopyOfTheSameProfileWithMoreDistanceReplacesItSilentlyAndIsRepaired) {
    StartWithCloud();
    LogCapture log;
    // Same guid, five minutes newer and 5000 against 4000 in distance: with the three together the
    // copy is taken without a question.
    ProfileManager::ProcessCloudProfile(Cloud("local-guid", 5, 5000));
    EXPECT_TRUE(ProfileManager::hasProfileConflict());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Profiles guid match True"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cloud profile is fresher True 12:05:00 vs 12:00:00"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Conflict State FresherProfileReadyToApply"));
    EXPECT_EQ(Profile().coins, 0) << "applied at the next menu frame, not before";

    MenuFrame();
    EXPECT_EQ(Profile().coins, 777);
    EXPECT_EQ(Shown(), nullptr);
    // The callback runs before the change event, and each runs once for one replacement.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"reload", "changed"}));
    EXPECT_NE(Profile().audioOptions, nullptr) << "repaired as a loaded file is";
    // The cloud copy came without any characters, so owning Drake shows that the free ones were
    // added when it was applied.
    EXPECT_TRUE(ProfileManager::GetCharacterPurchased("Drake"));
    EXPECT_FALSE(ProfileManager::hasProfileConflict());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Profile conflict resolution: Fresher profile override current."));
}

TEST_F(ProfileManagerTest, AnOlderCopyOfTheSameProfileIsIgnoredWhateverItsDistance) {
    StartWithCloud();
    // The distances lie below, at and above the local 4000. Even 900000 does not help a copy that
    // is not newer.
    for (int distance : {100, 4000, 900000}) {
        ProfileManager::ProcessCloudProfile(Cloud("local-guid", -5, distance));
        // Zero minutes later means the same save time, which does not count as newer either.
        ProfileManager::ProcessCloudProfile(Cloud("local-guid", 0, distance));
        EXPECT_FALSE(ProfileManager::hasProfileConflict()) << distance;
    }
    MenuFrame();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Profile().coins, 0);
}

TEST_F(ProfileManagerTest, OtherCopiesAreOfferedTwiceAndApplyOnlyWhenBothAreConfirmed) {
    // The first answer is for the offer and the second for the confirmation, so a first no ends it
    // after one popup. A newer copy with the same guid is offered when its distance is not
    // greater, and an equal 4000 is not enough to skip the question. With another guid the copy is
    // offered even when an hour older; an empty guid counts as another one, even with distance
    // 9000.
    const struct {
        const char* guid;
        int minutesLater;
        int distance;
        const char* text;
        std::vector<bool> answers;
        bool applied;
    } cases[] = {
        {"local-guid", 5, 4000, "Older?", {true, true}, true},
        {"local-guid", 5, 100, "Older?", {false}, false},
        {"other-guid", -60, 100, "Other?", {true, false}, false},
        {"", -60, 9000, "Other?", {true, true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.guid) + " " + c.text + " " + std::to_string(c.answers.size()));
        // A context for each case keeps the profile, the conflict and the popups of one case out
        // of the next.
        GameContext context;
        StartWithCloud();
        ProfileManager::ProcessCloudProfile(Cloud(c.guid, c.minutesLater, c.distance));
        MenuFrame();
        ASSERT_NE(Shown(), nullptr);
        // A reverse search limited to position 0 finds the words only at the very start, so the
        // question must come first, directly followed by the description.
        EXPECT_EQ(Shown()->messageText()->text().rfind(std::string(c.text) + "Saved on:", 0), 0u) << Shown()->messageText()->text();
        EXPECT_NE(Shown()->messageText()->text().find("Best score: 321"), std::string::npos);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            // Pending while the player decides: saves stay local and the frames open nothing more.
            EXPECT_TRUE(ProfileManager::hasProfileConflict());
            // Kept to compare the popup object itself: a frame that closed it and opened an equal
            // one would be noticed.
            const ConfirmationPopup* asked = Shown();
            MenuFrame();
            EXPECT_EQ(Shown(), asked);
            // The second popup asks for confirmation and no longer shows the description of the
            // copy.
            if (i == 1) {
                EXPECT_EQ(Shown()->messageText()->text(), "Sure?");
            }
            Answer(c.answers[i]);
        }
        // An answer is acted on in a menu frame, so one more has to run before the result is
        // checked.
        MenuFrame();
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_FALSE(ProfileManager::hasProfileConflict());
        EXPECT_EQ(Profile().coins, c.applied ? 777 : 0);
        const std::vector<std::string> reloaded = {"reload", "changed"};
        // A declined copy leaves the journal empty: neither a reload nor a change is announced.
        EXPECT_EQ(mJournal, c.applied ? reloaded : std::vector<std::string>());
        if (c.applied) {
            EXPECT_NE(Profile().audioOptions, nullptr);
        }
        // A declined copy is not offered again until the service delivers a text again.
        MenuFrame();
        EXPECT_EQ(Shown(), nullptr);
    }
}

}  // namespace
}  // namespace grim
