/*
 * Checks what analytics writes into the player profile: the menu windows in order of first visit,
 * and the first-time flags set at the end of a run. Both recorders work on the active profile,
 * which the tests replace or remove through the ProfileManager state. With no active profile they
 * have to return without effect.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/player/ProfileFixture.h"

namespace grim {
namespace {

using Menu = MainMenuState;

class AnalyticsManagerTest : public test::ProfileFixture {};

TEST_F(AnalyticsManagerTest, EachMenuWindowIsRecordedOnceInTheOrderOfTheFirstVisit) {
    EXPECT_FALSE(Profile().analyticsFirstTimeMenu.has_value());
    // Six visits leave three entries: the repeats of Main and Shop neither add an entry nor move
    // the earlier one.
    for (Menu state : {Menu::Main, Menu::Shop, Menu::Main, Menu::Stats, Menu::Shop, Menu::Main}) AnalyticsManager::RecordMenuState(state);
    ASSERT_TRUE(Profile().analyticsFirstTimeMenu.has_value());
    EXPECT_EQ(*Profile().analyticsFirstTimeMenu, (std::vector<Menu>{Menu::Main, Menu::Shop, Menu::Stats}));

    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    EXPECT_NO_THROW(AnalyticsManager::RecordMenuState(Menu::Options)) << "no profile: nothing to record into";
}

TEST_F(AnalyticsManagerTest, RunEndSetsTheFirstTimeFlagsByTutorialState) {
    using Tutorial = TutorialController::TutorialState;
    struct Case {
        Tutorial state;
        int catches;
        int mutations;
        bool session;
        bool catchFlag;
        bool mutationFlag;
    };
    // The tutorial state decides first: in MonsterUpgrade and Shop nothing is marked, even with
    // catches and mutations in the run. In the other two states the session flag is set regardless
    // of the counts, and each further flag needs its own count above zero, so 1 catch and 0
    // mutations mark the session and the catch only.
    const Case cases[] = {{Tutorial::MonsterUpgrade, 1, 1, false, false, false},
                          {Tutorial::CharacterPurchase, 1, 0, true, true, false},
                          {Tutorial::Completed, 0, 2, true, false, true},
                          {Tutorial::Shop, 3, 3, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Each row needs a new profile, or the flags set by the Completed row would still be true
        // in the Shop row, which expects false.
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        Profile().tutorialState = c.state;
        SessionStats stats(1, 0, SessionConfig());
        stats.vezoCatch = c.catches;
        stats.mutations = c.mutations;
        AnalyticsManager::RecordSessionEnd(stats);
        EXPECT_EQ(Profile().firstSessionStarted, c.session);
        EXPECT_EQ(Profile().firstVezoCatch, c.catchFlag);
        EXPECT_EQ(Profile().firstMutation, c.mutationFlag);
    }
    // Without a profile there is nothing to mark, and the run's end does not reach for one.
    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    SessionStats stats(1, 0, SessionConfig());
    stats.vezoCatch = 1;
    stats.mutations = 1;
    AnalyticsManager::RecordSessionEnd(stats);
    EXPECT_EQ(ProfileManager::profile(), nullptr);
}

}  // namespace
}  // namespace grim
