/*
 * Checks the menu state from outside, through the reports of separate game processes, and from
 * inside, by stepping a game in the test process. The process tests cover how a run starts from
 * the menu and which report fields stay null outside a run. The in-process test follows the splash
 * camera and the time scale frame by frame, which a report written at the end can't show.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/SoundLooperSource.h"
#include "engine/render/Camera.h"
#include "game/framework/TimeScaleController.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/menu/MenuWindow.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// Plays a new player, as no profile is supplied, from the menu into the first run and reads the
// report some 90 frames after the key is released.
TEST(MenuSuperStateTest, ReleasingTheSpaceKeyInTheMenuStartsARunThatTheReportShows) {
    const auto folder = test::MakeTempFolder("space");
    const std::string input = (folder / "in.txt").string();
    const std::string report = (folder / "r.json").string();
    std::ofstream(input) << "29 key-down Space\n30 key-up Space\n";
    const test::ProcessResult result = test::RunGame("--headless --frames 120 --input " + input + " --report " + report);
    ASSERT_EQ(result.status, 0);
    const auto facts = nlohmann::json::parse(test::ReadFile(report), nullptr, false);
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["gameState"], "RunSession");
    EXPECT_EQ(facts["runSubstate"], "Run");
    // The key goes up on frame 30 and the run state is entered on the next frame.
    EXPECT_EQ(facts["stateEnteredFrame"]["RunSession"], 31);
    ASSERT_TRUE(facts["session"].is_object()) << facts.dump();
    EXPECT_EQ(facts["session"]["resurrections"], 0);
    // A new player's first run is the scripted tutorial run.
    EXPECT_EQ(facts["session"]["isTutorialRun"], true);
    // Only the type is checked, so the test does not depend on how far the runner has come by
    // frame 120.
    EXPECT_TRUE(facts["session"]["totalScore"].is_number_integer());
    EXPECT_TRUE(facts["lastRun"].is_null());
}

TEST(MenuSuperStateTest, OutsideARunTheReportHasNoSubstateAndNoSession) {
    const auto folder = test::MakeTempFolder("menu");
    const std::string report = (folder / "r.json").string();
    ASSERT_EQ(test::RunGame("--headless --frames 20 --report " + report).status, 0);
    const auto facts = nlohmann::json::parse(test::ReadFile(report), nullptr, false);
    EXPECT_EQ(facts["gameState"], "Menu");
    for (const char* key : {"runSubstate", "session", "lastRun"}) {
        // The key must be present before it is read: indexing a const JSON object with a missing
        // key is undefined, and a missing field is not the same as a null one.
        ASSERT_TRUE(facts.contains(key)) << key;
        EXPECT_TRUE(facts[key].is_null()) << key;
    }
}

TEST(MenuSuperStateTest, TheSplashGoesInTheMenusFifthUpdateAndTheMainWindowDrivesTheTimeScale) {
    test::InProcessGame game("");
    ASSERT_TRUE(game.StepUntilMenu());
    auto* menu = dynamic_cast<MenuSuperState*>(game.runtime().gameManager()->GameStatesProcessors(GameManager::GameState::Menu));
    ASSERT_NE(menu, nullptr);
    auto* start = dynamic_cast<InitializationSuperState*>(game.runtime().gameManager()->GameStatesProcessors(GameManager::GameState::Initialization));
    // Held as a Ref, which turns false once the object is destroyed, so the loop below can watch
    // for the splash's end without keeping a plain pointer to it.
    const Ref<SceneObject> splash = start->splashCamera()->sceneObject().ref();
    EXPECT_EQ(menu->mainMenuGui().state(), MainMenuGui::State::Main);
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::ManualControl);
    // The menu's first update ran in the frame it was entered (within its Initialize, then as the
    // frame's own); the fifth comes three frames later.
    int frames = 0;
    // The limit of 10 keeps a splash that never goes from hanging the test; the check after the
    // loop then fails.
    while (splash && frames < 10) {
        EXPECT_TRUE(menu->mainMenuGui().splashScreenActive());
        game.Step();
        ++frames;
    }
    EXPECT_FALSE(splash);
    EXPECT_FALSE(menu->mainMenuGui().splashScreenActive());
    EXPECT_EQ(frames, 3);
    // The menu's popups open on a camera that shows.
    ASSERT_TRUE(menu->mainMenuGui().activeWindow()->guiCamera());
    EXPECT_TRUE(menu->mainMenuGui().activeWindow()->guiCamera()->sceneObject().activeInHierarchy());
    // Once the splash has gone, the menu's music source must both exist and be enabled.
    ASSERT_NE(menu->menuMusic(), nullptr);
    EXPECT_TRUE(menu->menuMusic()->enabled());
}

}  // namespace
}  // namespace grim
