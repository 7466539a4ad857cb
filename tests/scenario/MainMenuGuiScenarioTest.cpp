// The menu's windows as the player meets them in the app: the main window after start-up, the
// end-of-run screen after a run, and the resource bar's close button and the back key leading back
// to the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Space released on frame 30 starts a run; with no other input the runner crashes, the offer runs
// out and the menu comes back with the end-of-run screen.
class MainMenuGuiScenarioTest : public testing::Test {
protected:
    // One run on a fresh copy of the profile, with the run's start and iMoreInput; the report.
    nlohmann::json Play(int iFrames, const std::string& iMoreInput = {}) {
        const std::string input = std::string("29 key-down Space\n30 key-up Space\n").append(iMoreInput);
        const std::string report = test::PlayReport(test::FinishedTutorialProfile(10), input, iFrames);
        EXPECT_FALSE(report.empty());
        return nlohmann::json::parse(report, nullptr, false);
    }
};

TEST_F(MainMenuGuiScenarioTest, ANewPlayerStartsInTheMainWindow) {
    const auto folder = test::MakeTempFolder("new");
    const std::string report = (folder / "r.json").string();
    ASSERT_EQ(test::RunGame("--headless --seed 1 --frames 61 --report " + report).status, 0);
    const auto facts = nlohmann::json::parse(test::ReadFile(report), nullptr, false);
    EXPECT_EQ(facts["menuWindow"], "Main");
    EXPECT_TRUE(facts["popup"].is_null());
    EXPECT_EQ(facts["profile"]["tutorialState"], "Controls");
    EXPECT_EQ(facts["profile"]["analyticsFirstTimeMenu"], nlohmann::json::array({"Main"}));
    EXPECT_TRUE(facts["buttons"].is_object()) << "the main window's buttons, none yet";
}

TEST_F(MainMenuGuiScenarioTest, ARunEndsInTheEndOfRunScreenAndItsCloseButtonOrTheBackKeyLeadsToTheMainWindow) {
    const auto after = Play(5400);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["gameState"], "Menu");
    EXPECT_EQ(after["menuWindow"], "EndGameMenu");
    EXPECT_TRUE(after["runSubstate"].is_null());
    EXPECT_EQ(after["profile"]["analyticsFirstTimeMenu"], nlohmann::json::array({"Main", "None", "EndGameMenu"}));
    ASSERT_TRUE(after["buttons"]["close"].is_array()) << after["buttons"].dump();
    const int menu = after["stateEnteredFrame"]["Menu"];
    ASSERT_GT(menu, 31);
    const int x = after["buttons"]["close"][0];
    const int y = after["buttons"]["close"][1];
    const int press = menu + 420;
    const struct {
        const char* what;
        std::string input;
        const char* window;
    } cases[] = {{"nothing", "", "EndGameMenu"},
                 {"back", std::to_string(press).append(" back\n"), "Main"},
                 {"tap on close", test::TapInput(press, x, y), "Main"},
                 {"tap beside it", test::TapInput(press, 270, 480), "EndGameMenu"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto facts = Play(menu + 720, entry.input);
        ASSERT_TRUE(facts.is_object());
        EXPECT_EQ(facts["stateEnteredFrame"]["Menu"], menu) << "the same road and crash in every run";
        EXPECT_EQ(facts["menuWindow"], entry.window);
    }
}

}  // namespace
}  // namespace grim
