#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Orientation.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/gameplay/CatchRunner.h"
#include "game/framework/debug/DebugGui_RunnerControls.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/world/RoadBuilder.h"
#include "tests/scenario/GameProcess.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/framework/states/RunSuperState.h"
#include "game/screens/run/NewRunGui.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/Screenshots.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

float Distance(const Color& iA, const Color& iB) {
    return std::sqrt((iA.r - iB.r) * (iA.r - iB.r) + (iA.g - iB.g) * (iA.g - iB.g) + (iA.b - iB.b) * (iA.b - iB.b));
}

// Six seconds into a run the camera follows the runner; the frame shows the road ahead of it going
// from its own colours near the runner into the tile set's fog colour towards the horizon.
TEST(SceneCameraScreenshotTest, TheRoadFadesIntoTheTileSetsFogTowardsTheHorizon) {
    const auto folder = test::MakeTempFolder("shot");
    const std::string path = (folder / "run.png").string();
    constexpr int RunFrames = 360;
    int64_t menuFrame = 0;
    {
        test::InProcessGame probe("");
        ASSERT_TRUE(probe.StepUntilMenu());
        menuFrame = probe.frame();
    }
    // The splash leaves at the menu's fifth update: the run starts after it.
    constexpr int MenuFrames = 10;
    const int64_t shotFrame = menuFrame + MenuFrames + RunFrames;
    AppOptions options;
    options.screenshots = {{path, shotFrame}};
    test::InProcessGame game("", options);
    ASSERT_TRUE(game.StepUntilMenu());
    ProfileManager::SetTutorialState(TutorialController::TutorialState::Completed);
    // Whatever the road holds, the runner is still running when the frame is taken.
    Preferences& preferences = Platform::Current().preferences();
    preferences.SetInt(DebugGui_RunnerControls::UnKillableKey, 1);
    preferences.SetInt(DebugGui_RunnerControls::AutoTurnKey, 1);
    while (game.frame() < menuFrame + MenuFrames) game.Step();
    auto* manager = const_cast<GameManager*>(game.runtime().gameManager());
    dynamic_cast<MenuSuperState&>(*manager->GameStatesProcessors(GameManager::GameState::Menu)).InitiateShutdown();
    game.Step();
    // The HUD's bar covers the top of the sky: the scene alone is measured.
    dynamic_cast<RunSuperState&>(*manager->GameStatesProcessors(GameManager::GameState::RunSession)).runSubstate().runGui().SetEnable(false);
    while (game.frame() < shotFrame) game.Step();

    SceneCamera& sceneCamera = *CommonObjects::sceneCamera();
    ASSERT_EQ(sceneCamera.state(), SceneCamera::State::Run);
    const std::string& set = CommonObjects::pathController()->activeTileset();
    const TileCatalog::SetCollection* collection = Database::Tiles().catalog().FindSet(set);
    ASSERT_TRUE(collection && collection->data) << set;
    const SetData& data = *collection->data;
    const std::shared_ptr<Texture> frame = test::ReadPicture(path);
    ASSERT_TRUE(frame);

    // Points on the ground ahead of the runner point (iAcross to its left), and their pixels.
    const Camera& camera = sceneCamera.camera();
    const Transform& runnerPoint = sceneCamera.cameraSpaceTransform();
    const glm::vec3 ahead = Orientation::HeadingDirection(runnerPoint.eulerAngles().y);
    const glm::vec3 left(-ahead.z, 0.0f, ahead.x);
    const auto screenAt = [&](float iAhead, float iAcross) {
        const glm::vec3 screen = camera.WorldToScreenPoint(runnerPoint.position() + ahead * iAhead + left * iAcross);
        EXPECT_TRUE(screen.z > 0.0f && screen.y >= 0.0f && screen.y < static_cast<float>(frame->height())) << iAhead;
        return screen;
    };
    // The middle of five pixels' distances from the fog colour: one obstacle or the runner in the way does not decide.
    const auto medianFogDistance = [&](float iAhead, float iSpread) {
        std::vector<float> distances;
        for (int i = -2; i <= 2; ++i) {
            const glm::vec3 screen = screenAt(iAhead, iSpread * static_cast<float>(i));
            distances.push_back(Distance(frame->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)), data.fogColor));
        }
        std::sort(distances.begin(), distances.end());
        return distances[2];
    };
    const float nearRoad = medianFogDistance(8.0f, 0.2f);
    const float midRoad = medianFogDistance(0.5f * (data.fogStart + data.fogEnd), 0.2f);
    EXPECT_GT(nearRoad, 0.15f) << set;
    EXPECT_GT(midRoad, 0.02f) << set;
    EXPECT_LT(midRoad, nearRoad - 0.05f) << set;
    // Above the ground past the fog's end, over the road, the frame is the fog colour but for the
    // odd object drawn without fog.
    const int farRow = static_cast<int>(screenAt(data.fogEnd + 15.0f, 0.0f).y);
    int fogged = 0;
    int pixels = 0;
    for (int y = farRow; y < frame->height(); ++y) {
        for (int x = frame->width() / 4; x < frame->width() * 3 / 4; ++x, ++pixels) {
            fogged += Distance(frame->GetPixel(x, y), data.fogColor) < 0.03f ? 1 : 0;
        }
    }
    EXPECT_GT(fogged, pixels * 3 / 4) << set;
    // The sky behind is cleared to the same colour, so the horizon has no seam.
    EXPECT_LT(Distance(frame->GetPixel(frame->width() / 2, frame->height() - 2), data.fogColor), 0.02f) << set;
}

// Once the world exists the camera answers the monster's screen taps and the chased character's capture.
TEST(SceneCameraScenarioTest, TheCameraHearsMonsterTapsAndTheCapture) {
    test::InProcessGame game("");
    ASSERT_TRUE(game.StepUntilMenu());
    SceneCamera& camera = *CommonObjects::sceneCamera();
    EXPECT_FLOAT_EQ(camera.monsterFovModificator(), 0.0f);
    CommonObjects::runnerController()->monsterComponent().OnMonsterTap.Raise();
    CommonObjects::runnerController()->monsterComponent().OnMonsterTap.Raise();
    EXPECT_FLOAT_EQ(camera.monsterFovModificator(), 0.1f);
    EXPECT_FLOAT_EQ(camera.cameraShakePower(), 0.0f);
    CommonObjects::catchRunner()->OnCapturedByMonsterEvent.Raise();
    EXPECT_FLOAT_EQ(camera.cameraShakePower(), 1.0f);
}

// From a run's start until the transition has played the fog goes from the menu's to the run's set.
TEST(SceneCameraScenarioTest, ARunStartBlendsTheMenusFogIntoTheRunsSet) {
    test::InProcessGame game("");
    ASSERT_TRUE(game.StepUntilMenu());
    ProfileManager::SetTutorialState(TutorialController::TutorialState::Completed);
    for (int frame = 0; frame < 10; ++frame) game.Step();
    const auto fogOf = [](const std::string& iSet) {
        const TileCatalog::SetCollection* collection = Database::Tiles().catalog().FindSet(iSet);
        EXPECT_TRUE(collection && collection->data) << iSet;
        return collection && collection->data ? collection->data->fogColor : Color::Black;
    };
    const Color menuFog = fogOf(SceneCamera::MenuTileSetName);
    EXPECT_EQ(RenderSettings::Shared().fogColor, menuFog);
    auto* manager = const_cast<GameManager*>(game.runtime().gameManager());
    dynamic_cast<MenuSuperState&>(*manager->GameStatesProcessors(GameManager::GameState::Menu)).InitiateShutdown();
    game.Step();
    SceneCamera& camera = *CommonObjects::sceneCamera();
    ASSERT_EQ(camera.state(), SceneCamera::State::MenuRunBlending);
    const Color runFog = fogOf(CommonObjects::pathController()->activeTileset());
    ASSERT_NE(runFog, menuFog);
    bool between = false;
    for (int frame = 0; frame < 600 && camera.state() == SceneCamera::State::MenuRunBlending; ++frame) {
        game.Step();
        const Color fog = RenderSettings::Shared().fogColor;
        EXPECT_EQ(camera.camera().backgroundColor, fog);
        between = between || (fog != menuFog && fog != runFog);
    }
    EXPECT_EQ(camera.state(), SceneCamera::State::Run);
    EXPECT_TRUE(between);
    const float f = 0.01f;
    EXPECT_NEAR(RenderSettings::Shared().fogColor.r, runFog.r, f);
    EXPECT_NEAR(RenderSettings::Shared().fogColor.g, runFog.g, f);
    EXPECT_NEAR(RenderSettings::Shared().fogColor.b, runFog.b, f);
}

}  // namespace
}  // namespace grim
