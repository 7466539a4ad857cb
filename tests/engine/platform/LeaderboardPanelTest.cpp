/*
 * Checks the leaderboard panel end to end: a score reported to the service shows up in the
 * elements recorded by the backend, and a scripted click on the panel's button closes the screen
 * in the service.
 */
#include "engine/platform/LeaderboardPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/gui/DebugGuiSystem.h"
#include "engine/gui/RecordingDebugGuiBackend.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

TEST(LeaderboardPanelTest, ShowsTheReportedScoresWhileOpenAndClosesOnItsButton) {
    DataFolder::SetRoot(test::MakeTempFolder("board"));
    Engine engine;
    Settings settings;
    LocalGameService service(settings, engine.time());
    service.Authenticate([](bool, const std::string&) {});
    // The sign-in completes only in an update after time has moved on, and the report needs that
    // sign-in, so each request gets its own step and update.
    engine.Step(1.0f / 60);
    service.Update();
    service.ReportScore("best-score", 1200, [](bool) {});
    engine.Step(1.0f / 60);
    service.Update();

    engine.scene().CreateObject("Leaderboard Screen")->AddComponent<LeaderboardPanel>(service);
    RecordingDebugGuiBackend backend;
    DebugGuiSystem system(backend);
    Screen::SetSize(540, 960);

    system.Draw(engine.scene());
    EXPECT_TRUE(backend.elements().empty());

    service.ShowLeaderboard();
    system.Draw(engine.scene());
    ASSERT_NE(backend.Find("best-score: best 1200 (1 scores)"), nullptr);
    const RecordingDebugGuiBackend::Element* close = backend.Find("Close");
    ASSERT_NE(close, nullptr);

    backend.ScriptClick(close->rect.center());
    // The click is handled during this draw, so the recording is empty only after one more.
    system.Draw(engine.scene());
    EXPECT_FALSE(service.leaderboardScreenOpen());
    system.Draw(engine.scene());
    EXPECT_TRUE(backend.elements().empty());
}

}  // namespace
}  // namespace grim
