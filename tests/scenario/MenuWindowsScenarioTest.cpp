// The windows the main window opens, as the player meets them in the app: the options saved when
// switched, a monster charge bought in the statistics window, and a walk through every window and
// back by its close button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/GameRuns.h"

namespace grim {
namespace {

// Each run starts from a fresh copy of the profile of a player past the tutorial with a character and
// a monster of their own and three monster charges; Restart goes on with the data of the last run.
// A tap is a touch that begins on a frame and ends on the next, at a button's centre as a run to the
// frame before reports it.
class MenuWindowsScenarioTest : public test::GameRuns {
protected:
    MenuWindowsScenarioTest() : GameRuns("menu-windows") {
        WriteProfile(test::FinishedTutorialProfile(10, "Completed", "\n  <monsterCharges>3</monsterCharges>"));
    }

    nlohmann::json Run(int iFrames, const std::string& iInput = {}) {
        mLast = "run" + std::to_string(++mRuns);
        return GameRuns::Run(iFrames, mLast, iInput);
    }
    nlohmann::json Restart(int iFrames) {
        const std::string from = mLast;
        mLast = "restart" + std::to_string(++mRuns);
        return GameRuns::Run(iFrames, mLast, {}, from);
    }
    // Appends a tap at iFrame on the button iName; false (with a failure) when it is not shown then.
    bool AddTap(std::string& ioInput, int iFrame, const std::string& iName) {
        const nlohmann::json facts = Run(iFrame - 1, ioInput);
        const nlohmann::json& buttons = facts["buttons"];
        if (!Has(buttons, iName)) {
            ADD_FAILURE() << iName << " is not shown at frame " << iFrame - 1 << " in " << facts["menuWindow"] << ": " << buttons.dump();
            return false;
        }
        ioInput += test::TapInput(iFrame, buttons[iName]);
        return true;
    }

private:
    std::string mLast;
    int mRuns = 0;
};

TEST_F(MenuWindowsScenarioTest, TheMusicAndControlsSwitchedInTheOptionsAreThereAtTheNextStart) {
    std::string input;
    ASSERT_TRUE(AddTap(input, 130, "options"));
    ASSERT_TRUE(AddTap(input, 200, "music"));
    ASSERT_TRUE(AddTap(input, 270, "controls"));
    const nlohmann::json switched = Run(300, input);
    EXPECT_EQ(switched["menuWindow"], "Options");
    for (const char* name : {"gameService", "controls", "music", "sound", "close"}) EXPECT_TRUE(switched["buttons"].contains(name)) << name;

    const nlohmann::json restarted = Restart(30);
    EXPECT_EQ(restarted["profile"]["audioOptions"]["musicEnabled"], false);
    EXPECT_EQ(restarted["profile"]["audioOptions"]["sfxEnabled"], true);
    EXPECT_EQ(restarted["profile"]["controlOption"], true);
}

TEST_F(MenuWindowsScenarioTest, AChargeBoughtInTheStatisticsWindowCostsThreeGems) {
    std::string input;
    ASSERT_TRUE(AddTap(input, 130, "stats"));
    ASSERT_TRUE(AddTap(input, 200, "buyOne"));
    const nlohmann::json bought = Run(240, input);
    EXPECT_EQ(bought["menuWindow"], "Stats");
    EXPECT_EQ(bought["profile"]["monsterCharges"], 4);
    EXPECT_EQ(bought["profile"]["gems"], 7);
    EXPECT_EQ(Restart(30)["profile"]["monsterCharges"], 4) << "saved";
}

TEST_F(MenuWindowsScenarioTest, EveryWindowOfTheMainWindowLeadsBackToItByItsCloseButton) {
    const std::vector<std::string> taps = {"options", "close", "stats", "close", "shop", "close", "characters", "close", "monsters", "close"};
    std::string input;
    for (size_t i = 0; i < taps.size(); ++i) ASSERT_TRUE(AddTap(input, 130 + 70 * static_cast<int>(i), taps[i]));
    const nlohmann::json walked = Run(130 + 70 * static_cast<int>(taps.size()), input);
    EXPECT_EQ(walked["menuWindow"], "Main");
    EXPECT_EQ(walked["profile"]["analyticsFirstTimeMenu"], nlohmann::json::array({"Main", "Options", "Stats", "Shop", "Avatars", "Monsters"}));
}

}  // namespace
}  // namespace grim
