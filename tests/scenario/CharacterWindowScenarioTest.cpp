// The character and monster windows as the player meets them in the app: a character bought and
// selected from the main window, which the next start still wears, and the two upgrade steps of the
// tutorial, whose gems are in the saved profile before the reward popup is closed.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/GameRuns.h"

namespace grim {
namespace {

// A player at a tutorial step with a character and a monster of their own.
std::string Profile(const std::string& iTutorialState, int iCoins, int iGems, int iBrains) {
    std::string fields = "<coins>";
    fields.append(std::to_string(iCoins)).append("</coins>\n  <gems>").append(std::to_string(iGems));
    fields.append("</gems>\n  <resourcesBrain>").append(std::to_string(iBrains)).append("</resourcesBrain>\n  <tutorialState>");
    return test::AvatarOwnerProfile(fields.append(iTutorialState).append("</tutorialState>"));
}

// The player's taps at the button centres that an earlier run reported.
class CharacterWindowScenarioTest : public test::GameRuns {
protected:
    CharacterWindowScenarioTest() : GameRuns("character-window") {}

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
