// The character and monster windows as the player meets them in the app: a character bought and
// selected from the main window, which the next start still wears, and the two upgrade steps of the
// tutorial, whose gems are in the saved profile before the reward popup is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// A player at a tutorial step with a character and a monster of their own.
std::string Profile(const std::string& iTutorialState, int iCoins, int iGems, int iBrains) {
    return R"(<?xml version="1.0" encoding="utf-16"?>
<PlayerProfile xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <guid>5a1c7d3e-2b4f-4c6a-9e8d-1f2a3b4c5d6e</guid>
  <coins>)" + std::to_string(iCoins) +
           "</coins>\n  <gems>" + std::to_string(iGems) + "</gems>\n  <resourcesBrain>" + std::to_string(iBrains) +
           "</resourcesBrain>\n  <tutorialState>" + iTutorialState + R"(</tutorialState>
  <activeCharacterAvatar>Drake</activeCharacterAvatar>
  <activeMonsterAvatar>Mutant_01</activeMonsterAvatar>
  <characterProgressions>
    <CharacterProgression><Name>Drake</Name><Type>Player</Type></CharacterProgression>
    <CharacterProgression><Name>Mutant_01</Name><Type>Mutant</Type></CharacterProgression>
  </characterProgressions>
</PlayerProfile>
)";
}

// The app headless with --seed 1: each run on a copy of a data folder, the player's taps at the
// button centres that an earlier run reported.
class CharacterWindowScenarioTest : public testing::Test {
protected:
    CharacterWindowScenarioTest() : mFolder(test::MakeTempFolder("character-window")) {}

    void WriteProfile(const std::string& iText) {
        std::filesystem::create_directories(mFolder / "data" / "Profile");
        std::ofstream(mFolder / "data" / "Profile" / "PlayerProfile.qvs") << iText;
    }
    // Runs on a copy of iFrom's data folder ("data" the written one, else an earlier run's name), so
    // a later run can start again on what a run saved.
    nlohmann::json Run(int iFrames, const std::string& iName, const std::string& iInput, const std::string& iFrom = "data") {
        const std::filesystem::path data = mFolder / (iName + "-data");
        std::filesystem::copy(mFolder / (iFrom == "data" ? iFrom : iFrom + "-data"), data, std::filesystem::copy_options::recursive);
        std::string arguments = "--headless --seed 1 --frames " + std::to_string(iFrames);
        arguments.append(" --data ").append(data.string());
        arguments.append(" --report ").append((mFolder / (iName + ".json")).string());
        arguments.append(" --log ").append((mFolder / (iName + ".log")).string());
        const std::filesystem::path input = mFolder / (iName + ".txt");
        std::ofstream(input) << iInput;
        arguments.append(" --input ").append(input.string());
        const test::ProcessResult result = test::RunGame(arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        nlohmann::json report = nlohmann::json::parse(test::ReadFile((mFolder / (iName + ".json")).string()), nullptr, false);
        EXPECT_TRUE(report.is_object()) << iName;
        return report;
    }
    // A press on a reported centre at iFrame and its release a frame later.
    static std::string Tap(const nlohmann::json& iButtons, const std::string& iName, int iFrame) {
        if (!iButtons.is_object() || !iButtons.contains(iName)) {
            ADD_FAILURE() << "no button " << iName << " in " << iButtons.dump();
            return {};
        }
        const std::string point = std::to_string(iButtons[iName][0].get<int>()) + " " + std::to_string(iButtons[iName][1].get<int>());
        return std::to_string(iFrame) + " touch-began " + point + "\n" + std::to_string(iFrame + 1) + " touch-ended " + point + "\n";
    }
    // The upgrade step of a window: its button on the main window at 130, the highlighted upgrade
    // button (read at 330) at 340, the reward popup at 500, the step's state and gems saved.
    void PlayUpgradeStep(const std::string& iStep, const char* iWindowButton, const char* iUpgradeButton, const char* iNextStep, int iGems) {
        WriteProfile(Profile(iStep, 100, 0, 0));
        const nlohmann::json main = Run(120, "main", "");
        const std::string open = Tap(main["buttons"], iWindowButton, 130);
        const nlohmann::json highlighted = Run(330, "highlighted", open);
        ASSERT_EQ(highlighted["popup"], "TutorialInteractWithElementPopup");
        const std::string input = open + Tap(highlighted["buttons"], iUpgradeButton, 340);
        const nlohmann::json rewarded = Run(500, "rewarded", input);
        EXPECT_EQ(rewarded["popup"], "GemRewardPopup");
        EXPECT_EQ(rewarded["profile"]["tutorialState"], iNextStep);
        EXPECT_EQ(rewarded["profile"]["gems"], iGems);

        const nlohmann::json restarted = Run(61, "restarted", "", "rewarded");
        EXPECT_EQ(restarted["profile"]["tutorialState"], iNextStep) << "saved";
        EXPECT_EQ(restarted["profile"]["gems"], iGems) << "saved with the step, before the reward popup closed";

        const nlohmann::json accepted = Run(560, "accepted", input + Tap(rewarded["popupButtons"], "accept", 510));
        EXPECT_TRUE(accepted["popup"].is_null());
        EXPECT_EQ(accepted["profile"]["gems"], iGems) << "the reward's close credits nothing more";
    }

    std::filesystem::path mFolder;
};

TEST_F(CharacterWindowScenarioTest, ACharacterBoughtAndSelectedFromTheMainWindowIsWornAfterANewStart) {
    WriteProfile(Profile("Completed", 100000, 100000, 1000));
    const nlohmann::json main = Run(120, "main", "");
    std::string input = Tap(main["buttons"], "characters", 130);
    nlohmann::json shown = Run(200, "shown", input);
    EXPECT_EQ(shown["menuWindow"], "Avatars");
    ASSERT_TRUE(shown["avatarWindow"].is_object()) << shown.dump();
    EXPECT_EQ(shown["avatarWindow"]["displayed"], "Drake");
    int frame = 210;
    for (int taps = 0; shown["avatarWindow"]["status"] != "AvailableForPurchase" && shown["avatarWindow"]["status"] != "Purchased"; ++taps) {
        ASSERT_LT(taps, 12) << "no character to buy";
        input += Tap(shown["buttons"], "next", frame);
        shown = Run(frame + 10, "next" + std::to_string(taps), input);
        frame += 20;
    }
    const nlohmann::json chosen = shown["avatarWindow"]["displayed"];
    EXPECT_NE(chosen, "Drake");
    input += Tap(shown["buttons"], "mainButton", frame);
    const nlohmann::json bought = Run(frame + 30, "bought", input);
    EXPECT_EQ(bought["profile"]["activeCharacterAvatar"], chosen);
    EXPECT_EQ(bought["avatarWindow"]["displayed"], chosen);
    EXPECT_EQ(bought["avatarWindow"]["status"], "Active");

    const nlohmann::json restarted = Run(61, "restarted", "", "bought");
    EXPECT_EQ(restarted["profile"]["activeCharacterAvatar"], chosen);
    EXPECT_EQ(restarted["menuWindow"], "Main");
    EXPECT_TRUE(restarted["avatarWindow"].is_null());
}

TEST_F(CharacterWindowScenarioTest, TheBoostUpgradeStepPaysTwentyGemsIntoTheSavedProfile) {
    PlayUpgradeStep("CharacterUpgrade", "characters", "boostMagnet", "MonsterRecharge", 20);
}

TEST_F(CharacterWindowScenarioTest, TheLifetimeUpgradeStepPaysTenGemsIntoTheSavedProfile) {
    PlayUpgradeStep("MonsterUpgrade", "monsters", "boostMonsterLifetime", "CharacterPurchase", 10);
}

}  // namespace
}  // namespace grim
