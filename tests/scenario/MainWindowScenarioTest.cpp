/*
 * Checks which buttons the main window offers at a tutorial step and what tapping them does. Each
 * test first runs the game for 120 frames to read the button centres from the report, then replays
 * the same start from the same data with a tap at frame 130. The second run must lay the window
 * out as the first did, or the tap would miss its button.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameRuns.h"

namespace grim {
namespace {

// The app run headless on a data folder of its own: none (a new player) or a hand-written profile at
// a tutorial step, with the player's taps at frame 130 on the button centres a first run reports at 120.
class MainWindowScenarioTest : public test::GameRuns {
protected:
    // The seed is fixed, so the run that is tapped draws the same road as the run that gave the
    // centres.
    MainWindowScenarioTest() : GameRuns("main-window", 3) {}

    // Hides the base class's WriteProfile: the argument here is a tutorial state such as "Shop",
    // not a whole profile text.
    void WriteProfile(const std::string& iTutorialState) {
        std::string profile = "<?xml version=\"1.0\"?>\n<PlayerProfile>\n  <coins>1500</coins>\n  <scoreRecord>4200</scoreRecord>\n  <tutorialState>";
        GameRuns::WriteProfile(profile.append(iTutorialState).append("</tutorialState>\n</PlayerProfile>\n"));
    }
};

TEST_F(MainWindowScenarioTest, ANewPlayerSeesOnlyTheOptionsAndTheStartButton) {
    const nlohmann::json report = Run(120, "new");
    EXPECT_EQ(report["menuWindow"], "Main");
    const nlohmann::json& buttons = report["buttons"];
    EXPECT_TRUE(Has(buttons, "options") && Has(buttons, "startRun")) << buttons.dump();
    for (const char* hidden : {"shop", "stats", "crown", "characters", "monsters"}) EXPECT_FALSE(Has(buttons, hidden)) << hidden;
}

TEST_F(MainWindowScenarioTest, PastTheTutorialEveryButtonShowsAndTheStartAndCrownAnswerTaps) {
    WriteProfile("Completed");
    const nlohmann::json shown = Run(120, "shown");
    const nlohmann::json& buttons = shown["buttons"];
    for (const char* name : {"options", "stats", "shop", "crown", "startRun", "characters", "monsters"}) EXPECT_TRUE(Has(buttons, name)) << name;
    // Stops the test here if a centre is missing, before the taps below are built from it.
    ASSERT_TRUE(Has(buttons, "startRun") && Has(buttons, "crown"));

    // The tap ends on frame 131, which leaves the game 69 frames to leave the menu for the run.
    EXPECT_EQ(Run(200, "start", Tap(buttons, "startRun", 130))["gameState"], "RunSession");
    // This run starts again from "data", not from the run just made, so the menu is in its first
    // state when the crown is tapped.
    const nlohmann::json crown = Run(140, "crown", Tap(buttons, "crown", 130));
    EXPECT_EQ(crown["popup"], "ConfirmationPopup");
    EXPECT_EQ(crown["gameState"], "Menu");
}

TEST_F(MainWindowScenarioTest, AtTheShopStepTheShopButtonIsHighlightedAndItsTapOpensTheShop) {
    WriteProfile("Shop");
    const nlohmann::json shown = Run(120, "shown");
    EXPECT_EQ(shown["popup"], "TutorialInteractWithElementPopup");
    ASSERT_TRUE(Has(shown["buttons"], "shop"));
    // The popup is up in this run too when the tap lands, so the test also shows that the
    // highlighted button still takes taps beneath it.
    const nlohmann::json shop = Run(220, "shop", Tap(shown["buttons"], "shop", 130));
    EXPECT_EQ(shop["menuWindow"], "Shop");
    EXPECT_EQ(shop["popup"], "TutorialInteractWithElementPopup") << "the shop leads on to the silver chest";
}

}  // namespace
}  // namespace grim
