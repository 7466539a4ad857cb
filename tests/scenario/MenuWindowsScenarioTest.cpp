// The windows the main window opens, as the player meets them in the app: the options saved when
// switched, a monster charge bought in the statistics window, and a walk through every window and
// back by its close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// A player past the tutorial with a character and a monster of their own and three monster charges.
constexpr const char* FinishedTutorialProfile = R"(<?xml version="1.0" encoding="utf-16"?>
<PlayerProfile xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <guid>5a1c7d3e-2b4f-4c6a-9e8d-1f2a3b4c5d6e</guid>
  <coins>100</coins>
  <gems>10</gems>
  <monsterCharges>3</monsterCharges>
  <tutorialState>Completed</tutorialState>
  <activeCharacterAvatar>Drake</activeCharacterAvatar>
  <activeMonsterAvatar>Mutant_01</activeMonsterAvatar>
  <characterProgressions>
    <CharacterProgression><Name>Drake</Name><Type>Player</Type></CharacterProgression>
    <CharacterProgression><Name>Mutant_01</Name><Type>Mutant</Type></CharacterProgression>
  </characterProgressions>
</PlayerProfile>
)";

// Each run starts from a fresh copy of the profile; Restart goes on with the data of the last run.
// A tap is a touch that begins on a frame and ends on the next, at a button's centre as a run to the
// frame before reports it.
class MenuWindowsScenarioTest : public testing::Test {
protected:
    MenuWindowsScenarioTest() : mFolder(test::MakeTempFolder("menu-windows")) {
        std::filesystem::create_directories(mFolder / "fixture" / "Profile");
        std::ofstream(mFolder / "fixture" / "Profile" / "PlayerProfile.qvs") << FinishedTutorialProfile;
    }

    nlohmann::json Run(int iFrames, const std::string& iInput = {}) {
        const std::string name = "run" + std::to_string(++mRuns);
        mData = mFolder / name;
        std::filesystem::copy(mFolder / "fixture", mData, std::filesystem::copy_options::recursive);
        return Play(name, iFrames, iInput);
    }
    nlohmann::json Restart(int iFrames) { return Play("restart" + std::to_string(++mRuns), iFrames, {}); }
    // Appends a tap at iFrame on the button iName; false (with a failure) when it is not shown then.
    bool AddTap(std::string& ioInput, int iFrame, const std::string& iName) {
        const nlohmann::json facts = Run(iFrame - 1, ioInput);
        const nlohmann::json& buttons = facts["buttons"];
        if (!buttons.is_object() || !buttons.contains(iName)) {
            ADD_FAILURE() << iName << " is not shown at frame " << iFrame - 1 << " in " << facts["menuWindow"] << ": " << buttons.dump();
            return false;
        }
        const std::string point = std::to_string(buttons[iName][0].get<int>()) + " " + std::to_string(buttons[iName][1].get<int>());
        ioInput += std::to_string(iFrame) + " touch-began " + point + "\n" + std::to_string(iFrame + 1) + " touch-ended " + point + "\n";
        return true;
    }

private:
    nlohmann::json Play(const std::string& iName, int iFrames, const std::string& iInput) {
        std::ofstream(mFolder / (iName + ".txt")) << iInput;
        const std::filesystem::path report = mFolder / (iName + ".json");
        const test::ProcessResult result = test::RunGame("--headless --seed 1 --frames " + std::to_string(iFrames) + " --data " + mData.string() +
                                                         " --input " + (mFolder / (iName + ".txt")).string() + " --report " + report.string() +
                                                         " --log " + (mFolder / (iName + ".log")).string());
        EXPECT_EQ(result.status, 0) << result.errors;
        nlohmann::json facts = nlohmann::json::parse(test::ReadFile(report.string()), nullptr, false);
        EXPECT_TRUE(facts.is_object()) << iName;
        return facts;
    }

    std::filesystem::path mFolder;
    std::filesystem::path mData;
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
