#include <vector>

#include <gtest/gtest.h>

#include "game/player/services/AnalyticsManager.h"
#include "tests/game/player/ProfileFixture.h"

namespace grim {
namespace {

using Menu = MainMenuGui::State;

class AnalyticsManagerTest : public test::ProfileFixture {};

TEST_F(AnalyticsManagerTest, EachMenuWindowIsRecordedOnceInTheOrderOfTheFirstVisit) {
    EXPECT_FALSE(Profile().analyticsFirstTimeMenu.has_value());
    for (Menu state : {Menu::Main, Menu::Shop, Menu::Main, Menu::Stats, Menu::Shop, Menu::Main}) AnalyticsManager::RecordMenuState(state);
    ASSERT_TRUE(Profile().analyticsFirstTimeMenu.has_value());
    EXPECT_EQ(*Profile().analyticsFirstTimeMenu, (std::vector<Menu>{Menu::Main, Menu::Shop, Menu::Stats}));

    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    EXPECT_NO_THROW(AnalyticsManager::RecordMenuState(Menu::Options)) << "no profile: nothing to record into";
}

}  // namespace
}  // namespace grim
