/*
 * Plays runs from scripted key presses and checks them in three ways: through the live objects of
 * a game inside the test process, through the JSON report of a separate game process, and through
 * the pixels of a screenshot. Each test writes a new data folder with a profile whose tutorial is
 * done, then starts the run from the menu with the same press of Space. Timing is counted in
 * frames, so the frame numbers in the input script and those in the checks have to be changed
 * together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ShaderProperty.h"
#include "engine/assets/Texture.h"
#include "engine/core/Orientation.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ProfileSerializer.h"
#include "game/world/BezierCurve.h"
#include "game/world/RoadBuilder.h"
#include "game/world/Tile.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/Screenshots.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

constexpr float Dt = 1.0f / 60.0f;
// Space is released on this frame: the menu state's run request.
constexpr int SpaceReleased = 30;

// A data folder whose profile has finished the tutorial.
std::string DataWithCompletedTutorial() {
    const std::filesystem::path data = test::MakeTempFolder("data");
    // An output file stream creates no folders, so without this the open below would fail silently
    // and no profile would be written.
    std::filesystem::create_directories(data / "Profile");
    PlayerProfile profile;
    profile.guid = "runner";
    profile.tutorialState = TutorialController::TutorialState::Completed;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a game can read it.
    std::ofstream(data / "Profile" / "PlayerProfile.qvs", std::ios::binary) << ProfileSerializer().SerializeProfile(profile);
    return data.string();
}

// Builds the input script, one event per line as frame, action and key: Space goes down on frame
// 29 and up on frame 30. iMore is appended as it is, so its lines must bring their own line ends.
std::string SpaceRun(const std::string& iMore = {}) {
    return std::to_string(SpaceReleased - 1) + " key-down Space\n" + std::to_string(SpaceReleased) + " key-up Space\n" + iMore;
}

TEST(RoadRunnerScenarioTest, ARunFromTheMenuJumpsChangesLanesAndTurnsAtAJunction) {
    AppOptions options;
    options.dataFolder = DataWithCompletedTutorial();
    // Jump, lean left on the tilt keys, then right.
    test::InProcessGame game(SpaceRun("120 key-down W\n121 key-up W\n200 key-down A\n260 key-up A\n300 key-down D\n360 key-up D\n"),
                             options);
    ASSERT_TRUE(game.StepUntilMenu());
    ASSERT_EQ(ProfileManager::tutorialState(), TutorialController::TutorialState::Completed);
    // Obstacles must not end the run before a junction comes.
    Platform::Current().preferences().SetInt("Debug Gui UnKillable", 1);
    const GameManager& manager = *game.runtime().gameManager();
    while (game.frame() < SpaceReleased + 1) game.Step();
    ASSERT_EQ(manager.currentGameState(), GameManager::GameState::RunSession);
    RoadRunner& runner = *CommonObjects::runnerController();
    RoadBuilder& road = *CommonObjects::pathController();
    EXPECT_EQ(runner.behaviourState(), RoadRunner::BehaviourState::Running);
    EXPECT_EQ(runner.controlType(), RoadRunner::Controls::Accelerometer);

    bool jumped = false, leftLane = false, rightLane = false;
    // junction remembers the last tile that had a turn pending; taken stays null until the runner
    // is seen there on a rail other than the main one, which also ends the loop.
    Tile* junction = nullptr;
    BezierCurve* taken = nullptr;
    while (game.frame() < 60 * 60 && !taken) {
        game.Step();
        ASSERT_FALSE(runner.knockedOut()) << game.frame();
        // A jump or a lean passes again, so these checks latch a flag within the frames of their
        // key instead of reading the state at the end.
        if (game.frame() > 120 && game.frame() < 200) jumped = jumped || runner.isJumping();
        // Left is the positive side and right the negative; 0.8 of the road width counts as having
        // reached the lane.
        if (game.frame() > 200 && game.frame() <= 260) leftLane = leftLane || runner.sideStepPosition() > 0.8f * RoadRunner::RoadWidth;
        if (game.frame() > 300 && game.frame() <= 360) rightLane = rightLane || runner.sideStepPosition() < -0.8f * RoadRunner::RoadWidth;
        if (!road.turnPending) {
            // No turn is pending any more at this point, so the remembered tile is what tells
            // whether the runner left the main rail at the junction.
            if (junction && runner.activeTile() == junction && runner.activeRail() != junction->mainRail.get()) taken = runner.activeRail();
            continue;
        }
        junction = road.turnTile;
        // The turn key once the junction is within reach, as the Q and E keys ask for it.
        const RoadBuilder::RailTurn side = road.leftTurnAvalible ? RoadBuilder::RailTurn::Left : RoadBuilder::RailTurn::Right;
        const glm::vec3 d = runner.railPosition() - (side == RoadBuilder::RailTurn::Left ? road.leftTurnPosition : road.rightTurnPosition);
        // Both sides of the distance check are squared, which saves the root. The check for None
        // keeps the request from being repeated while one is already set.
        if (runner.turnIntension() == RoadBuilder::RailTurn::None && glm::dot(d, d) < RoadRunner::TurnProximitySqrDistanceMax) {
            runner.ProcessMovementActionInput(side == RoadBuilder::RailTurn::Left ? InterpretedAction::TurnLeft : InterpretedAction::TurnRight);
            EXPECT_EQ(runner.turnIntension(), side);
        }
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(leftLane);
    EXPECT_TRUE(rightLane);
    ASSERT_NE(taken, nullptr) << "no junction turned at within a minute";
    EXPECT_TRUE(taken == junction->turnLeftRail.get() || taken == junction->turnRightRail.get());
    EXPECT_GT(runner.speed(), RoadRunner::InitialSpeed);
    EXPECT_EQ(manager.currentGameState(), GameManager::GameState::RunSession);
}

TEST(RoadRunnerScenarioTest, TheReportsDistanceAfterThreeHundredFramesIsThatOfTheRunsFirstSeconds) {
    const std::string data = DataWithCompletedTutorial();
    const auto folder = test::MakeTempFolder("run");
    const std::string input = (folder / "space.txt").string();
    const std::string report = (folder / "report.json").string();
    std::ofstream(input) << SpaceRun();
    const test::ProcessResult result = test::RunGame("--headless --frames 300 --data " + data + " --input " + input + " --report " + report);
    ASSERT_EQ(result.status, 0) << result.errors;
    const nlohmann::json json = nlohmann::json::parse(test::ReadFile(report));
    ASSERT_EQ(json["gameState"], "RunSession");
    // The release on frame 30 takes effect one frame later, so the run is entered on frame 31.
    EXPECT_EQ(json["stateEnteredFrame"]["RunSession"], SpaceReleased + 1);
    // The run's frames at the initial speed would be the most; the slow start and the time ramp
    // of a start from the main window cost about a second of it.
    const float running = static_cast<float>(300 - SpaceReleased) * Dt;
    const float fullSpeed = SessionStats::DistanceMultiplier * RoadRunner::InitialSpeed;
    const float distance = json["session"]["distance"].get<float>();
    // With 270 frames left, running is 4.5 s, so the distance must lie between 3.0 and 4.5
    // seconds' worth of full speed.
    EXPECT_LT(distance, fullSpeed * running);
    EXPECT_GT(distance, fullSpeed * (running - 1.5f));
}

float Brightness(const Color& iColor) { return iColor.r + iColor.g + iColor.b; }
// Hue and saturation without the brightness, so light and shade do not count.
Color Chroma(const Color& iColor) {
    // The floor keeps a black pixel from dividing by zero. Example: (0.6, 0.3, 0.1) and its darker
    // shade (0.3, 0.15, 0.05) both give (0.6, 0.3, 0.1).
    const float sum = std::max(Brightness(iColor), 1e-3f);
    return Color(iColor.r / sum, iColor.g / sum, iColor.b / sum);
}
// Sums the channel differences: (0.5, 0.3, 0.2) against (0.45, 0.33, 0.22) gives 0.05 + 0.03 +
// 0.02 = 0.10.
float Gap(const Color& iA, const Color& iB) { return std::abs(iA.r - iB.r) + std::abs(iA.g - iB.g) + std::abs(iA.b - iB.b); }

TEST(RoadRunnerScenarioTest, AScreenshotOfTheRunShowsTheRunnerInItsColourOnTheRoadBelowTheMiddle) {
    const int shotFrame = 240;
    const std::string shot = (test::MakeTempFolder("shot") / "run.png").string();
    AppOptions options;
    options.dataFolder = DataWithCompletedTutorial();
    options.screenshots = {{shot, shotFrame}};
    test::InProcessGame game(SpaceRun(), options);
    while (game.frame() < shotFrame) game.Step();
    // The loop stopped on the shot's frame, so the camera and avatar read below belong to the
    // moment of the picture.
    RoadRunner& runner = *CommonObjects::runnerController();
    ASSERT_EQ(runner.behaviourState(), RoadRunner::BehaviourState::Running);
    ASSERT_NE(runner.avatar(), nullptr);
    const std::shared_ptr<Texture> frame = test::ReadPicture(shot);
    ASSERT_NE(frame, nullptr);
    // Projected screen points are used directly as pixel positions, which needs the picture to be
    // as wide as the screen.
    ASSERT_EQ(frame->width(), Screen::width());

    const Camera& camera = CommonObjects::sceneCamera()->camera();
    const CharacterAvatar& avatar = *runner.avatar();
    // The shirt: the second quarter of the character's picture.
    const Texture& picture = *avatar.renderer()->material()->GetTexture(ShaderProperty::MainTex());
    // Three eighths is the middle of the second quarter: column 96 of a picture 256 wide.
    const Color shirt = picture.GetPixel(picture.width() * 3 / 8, picture.height() / 2);
    const glm::vec3 chest = camera.WorldToScreenPoint(avatar.chestBoneTransform().position() + glm::vec3(0.0f, 0.03f, 0.0f));
    const Color drawn = frame->GetPixel(static_cast<int>(chest.x), static_cast<int>(chest.y));
    EXPECT_LT(Gap(Chroma(drawn), Chroma(shirt)), 0.15f) << drawn.r << " " << drawn.g << " " << drawn.b;
    // Centred across the picture and below its middle.
    const float width = static_cast<float>(Screen::width());
    EXPECT_NEAR(chest.x, 0.5f * width, width / 6.0f);
    // Screen y grows upwards, so lower in the picture means a smaller y.
    EXPECT_LT(chest.y, 0.55f * static_cast<float>(Screen::height()));
    // Below it, just behind its feet, is the road's brown, not the verge's green.
    const glm::vec3 behind = runner.avatarPosition() - Orientation::HeadingDirection(runner.railAngle()) * 0.8f;
    const glm::vec3 groundPoint = camera.WorldToScreenPoint(behind);
    EXPECT_LT(groundPoint.y, chest.y);
    const Color ground = frame->GetPixel(static_cast<int>(groundPoint.x), static_cast<int>(groundPoint.y));
    EXPECT_GE(ground.r, ground.g) << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_GT(ground.r, ground.b);
}

}  // namespace
}  // namespace grim
