#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppReport.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlacedObstacleCounts.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/world/Tile.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/MenuGameFixture.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr int SecondsOfFrames = 60;

// Runs get no input.
using CollisionLogicComponentScenarioTest = test::MenuGameFixture;

// An obstacle of the tile (or the one before) that the runner touched: its box no longer collides.
const Obstacle* HitObstacle(const Tile* iTile) {
    if (!iTile) return nullptr;
    for (const Ref<Obstacle>& obstacle : iTile->obstacles) {
        const Ref<BoxCollider> box = obstacle ? obstacle->GetComponent<BoxCollider>() : Ref<BoxCollider>();
        if (box && !box->enabled()) return obstacle.get();
    }
    return nullptr;
}

TEST_F(CollisionLogicComponentScenarioTest, ARunWithoutInputCrashesIntoTheFirstObstacleAndDiesAfterTheKnockOutTime) {
    StartRun();
    int died = 0;
    auto subscription = runner().runnerDied.Add([&] { ++died; });
    int frames = 0;
    while (!runner().knockedOut() && frames < 60 * SecondsOfFrames) {
        mGame.Step();
        ++frames;
    }
    ASSERT_TRUE(runner().knockedOut()) << "no crash within a minute";
    EXPECT_EQ(died, 0);
    // The crash was an obstacle's, on an obstacle tile: the runner stands within a step of it.
    const Tile* tile = runner().activeTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->type(), Tile::TileType::Obsticle);
    const Obstacle* hit = HitObstacle(tile);
    ASSERT_NE(hit, nullptr) << "knocked out on " << tile->tileName() << " without touching an obstacle";
    const glm::vec3 offset = runner().InverseTransformPoint(hit->transform().position());
    EXPECT_LT(std::fabs(offset.x), 1.0f);
    EXPECT_LT(std::fabs(offset.z), RoadRunner::RoadWidth);
    EXPECT_GT(run().sessionStats()->distance, 0.0f);

    int knockedOutFrames = 0;
    while (died == 0 && knockedOutFrames < 10 * SecondsOfFrames) {
        mGame.Step();
        ++knockedOutFrames;
    }
    EXPECT_EQ(died, 1);
    EXPECT_EQ(runner().behaviourState(), RoadRunner::BehaviourState::Dead);
    const float knockedOutFor = static_cast<float>(knockedOutFrames) * Dt;
    EXPECT_GE(knockedOutFor, RoadRunner::KnockOutTimeBeforeDeath);
    EXPECT_LE(knockedOutFor, RoadRunner::KnockOutTimeBeforeDeathMax + Dt);
}

TEST_F(CollisionLogicComponentScenarioTest, ACrashWhoseResurrectionOfferRunsOutCreditsTheRunAndReturnsToTheMenu) {
    const PlayerProfile before = *ProfileManager::profile();
    StartRun();
    const std::shared_ptr<SessionStats> stats = run().sessionStats();
    bool offered = false;
    for (int frame = 0; frame < 90 * SecondsOfFrames && manager().currentGameState() != GameManager::GameState::Menu; ++frame) {
        mGame.Step();
        offered = offered || (manager().currentGameState() == GameManager::GameState::RunSession &&
                              run().currentSubState() == RunSuperState::SubState::Resurrection);
    }
    ASSERT_EQ(manager().currentGameState(), GameManager::GameState::Menu);
    EXPECT_TRUE(offered);
    EXPECT_EQ(run().lastSessionStats(), stats);
    EXPECT_GT(stats->distance, 0.0f);

    const PlayerProfile& profile = *ProfileManager::profile();
    EXPECT_EQ(profile.totalRunSessions, before.totalRunSessions + 1);
    EXPECT_EQ(profile.totalDistance, before.totalDistance + static_cast<int>(stats->distance));
    EXPECT_EQ(profile.coins, before.coins + stats->coins);
    EXPECT_EQ(profile.scoreRecord, stats->totalScore());
    const auto facts = nlohmann::json::parse(AppReport::ToJson(mGame.frame(), &manager()));
    ASSERT_TRUE(facts["lastRun"].is_object());
    EXPECT_FLOAT_EQ(facts["lastRun"]["distance"].get<float>(), stats->distance);
    EXPECT_EQ(facts["lastRun"]["coins"], stats->coins);
    EXPECT_EQ(facts["lastRun"]["totalScore"], stats->totalScore());
    EXPECT_EQ(facts["profile"]["totalDistance"], profile.totalDistance);
    EXPECT_EQ(facts["profile"]["coins"], profile.coins);
    EXPECT_EQ(facts["profile"]["scoreRecord"], profile.scoreRecord);
}

TEST_F(CollisionLogicComponentScenarioTest, AMonsterSmashesTheObstaclesItMeetsAndTheRunCountsThem) {
    ProfileManager::profile()->monsterCharges = 1;
    StartRun();
    const std::shared_ptr<SessionStats> stats = run().sessionStats();
    int destroyed = 0;
    auto subscription = runner().obstacleDestroyed.Add([&] { ++destroyed; });
    // A stored charge, paid by three presses of the transform key.
    for (int press = 0; press < 3 && !runner().isInMonsterMode(); ++press) {
        runner().ProcessMovementActionInput(InterpretedAction::MutantTrtansform);
        mGame.Step();
    }
    ASSERT_TRUE(runner().isInMonsterMode());
    while (runner().isInMonsterMode() && stats->destroyedObstacles == 0) mGame.Step();
    ASSERT_EQ(stats->destroyedObstacles, 1) << "the monster's time ran out before an obstacle";
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(runner().knockedOut());
    // What it met lies broken on the runner's tile.
    const Obstacle* hit = HitObstacle(runner().activeTile());
    ASSERT_NE(hit, nullptr);
    if (const auto* block = hit->As<StaticObstacle>()) {
        EXPECT_FALSE(block->mainPart()->activeSelf());
        EXPECT_TRUE(block->debrisPart()->activeSelf());
    }
}

// The app itself, from an input file that only presses and releases the space key once.
TEST(CollisionLogicComponentAppTest, ASpaceKeyRunEndsBackInTheMenuWithinNinetySecondsOfGameTime) {
    const auto folder = test::MakeTempFolder("crash");
    std::filesystem::create_directories(folder / "data" / "Profile");
    std::ofstream(folder / "data" / "Profile" / "PlayerProfile.qvs")
        << "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerProfile>\n  <tutorialState>Completed</tutorialState>\n</PlayerProfile>\n";
    std::ofstream(folder / "in.txt") << "29 key-down Space\n30 key-up Space\n";
    const std::string report = (folder / "r.json").string();
    const int frames = 30 + 90 * SecondsOfFrames;
    // Joined piece by piece: a chain of + on temporaries trips a false array-bounds warning of g++ 12.
    std::string arguments = "--headless --frames ";
    for (const std::string& piece : {std::to_string(frames), std::string(" --data "), (folder / "data").string(),
                                     std::string(" --input "), (folder / "in.txt").string(), std::string(" --report "), report}) {
        arguments += piece;
    }
    const test::ProcessResult result = test::RunGame(arguments);
    ASSERT_EQ(result.status, 0) << result.errors;
    const auto facts = nlohmann::json::parse(test::ReadFile(report), nullptr, false);
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["gameState"], "Menu");
    EXPECT_EQ(facts["stateEnteredFrame"]["RunSession"], 31);
    ASSERT_TRUE(facts["lastRun"].is_object()) << facts.dump();
    EXPECT_GT(facts["lastRun"]["distance"].get<float>(), 0.0f);
    EXPECT_EQ(facts["profile"]["totalRunSessions"], 1);
    EXPECT_EQ(facts["profile"]["tutorialState"], "Completed");
    EXPECT_EQ(facts["profile"]["totalDistance"], static_cast<int>(facts["lastRun"]["distance"].get<float>()));
    // The run met obstacles on its tiles, and the report counts every kind by its rules' name.
    ASSERT_TRUE(facts["placedObstacles"].is_object());
    EXPECT_EQ(facts["placedObstacles"].size(), PlacedObstacleCounts::KindCount);
    int64_t placed = 0;
    for (const auto& [kind, count] : facts["placedObstacles"].items()) {
        EXPECT_TRUE(count.is_number_integer()) << kind;
        placed += count.get<int64_t>();
    }
    EXPECT_GT(placed, 0);
}

}  // namespace
}  // namespace grim
