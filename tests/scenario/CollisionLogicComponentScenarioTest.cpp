#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppReport.h"
#include "engine/core/CallbackList.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlacedObstacleCounts.h"
#include "game/gameplay/RigidbodyController.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/world/Tile.h"
#include "tests/scenario/GameRuns.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/MenuGameFixture.h"

namespace grim {
namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr int SecondsOfFrames = 60;

// Runs get no input.
using CollisionLogicComponentScenarioTest = test::MenuGameFixture;

// The obstacles the runner's body ran into, in order, heard on the body's own contacts: a box that
// the rules leave switched on (a press, a spring trap that only trips) is met as surely as a broken one.
class ObstacleContacts {
public:
    explicit ObstacleContacts(RoadRunner& ioRunner)
        : mSubscription(ioRunner.rigidbody()->OnCollision.Add([this](const Collision& iCollision) {
              if (const Ref<Obstacle> obstacle = iCollision.sceneObject ? iCollision.sceneObject->GetComponent<Obstacle>() : Ref<Obstacle>()) {
                  mMet.push_back(obstacle);
              }
          })) {}
    // The last obstacle met, null before any.
    const Obstacle* last() const { return mMet.empty() ? nullptr : mMet.back().get(); }

private:
    std::vector<Ref<Obstacle>> mMet;
    CallbackList<const Collision&>::Subscription mSubscription;
};

TEST_F(CollisionLogicComponentScenarioTest, ARunWithoutInputCrashesIntoTheFirstObstacleAndDiesAfterTheKnockOutTime) {
    StartRun();
    int died = 0;
    auto subscription = runner().runnerDied.Add([&] { ++died; });
    const ObstacleContacts contacts(runner());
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
    const Obstacle* hit = contacts.last();
    ASSERT_NE(hit, nullptr) << "knocked out on " << tile->tileName() << " without touching an obstacle";
    EXPECT_EQ(hit->mTile, tile) << "the obstacle hit stands on the runner's tile";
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
    ProfileManager::profile()->controlOption = true;
    StartRun();
    // The run's monster floats over holes (a hole is never smashed), so what it meets it smashes.
    SessionConfig& config = *run().sessionConfig();
    config = SessionConfig(config.scoreMultiplier, nullptr, nullptr, DefaultStats::Ability::None, DefaultStats::Ability::FloatsOverFallObstacles);
    const std::shared_ptr<SessionStats> stats = run().sessionStats();
    int destroyed = 0;
    auto subscription = runner().obstacleDestroyed.Add([&] { ++destroyed; });
    const ObstacleContacts contacts(runner());
    // A stored charge, paid by three presses of the transform key.
    for (int press = 0; press < 3 && !runner().isInMonsterMode(); ++press) {
        runner().ProcessMovementActionInput(InterpretedAction::MutantTrtansform);
        mGame.Step();
    }
    ASSERT_TRUE(runner().isInMonsterMode());
    // The monster takes the lane of the first obstacle ahead on each tile.
    while (runner().isInMonsterMode() && stats->destroyedObstacles == 0) {
        const Tile* tile = runner().activeTile();
        if (tile && tile->type() == Tile::TileType::Obsticle && tile->obstacleConfiguration.size() == 3 &&
            runner().tileLength() < tile->obstacleStartPoint) {
            for (size_t lane = 0; lane < 3; ++lane) {
                const Tile::ObstacleConfiguration blocked = tile->obstacleConfiguration[lane];
                if (blocked == Tile::ObstacleConfiguration::Free || blocked == Tile::ObstacleConfiguration::Fall) continue;
                const RoadRunner::SideStepOverride side[] = {RoadRunner::SideStepOverride::Left, RoadRunner::SideStepOverride::Center,
                                                             RoadRunner::SideStepOverride::Right};
                if (runner().swipeSideStepOverride() != side[lane]) runner().ProcessSwipe(side[lane]);
                break;
            }
        }
        mGame.Step();
    }
    ASSERT_EQ(stats->destroyedObstacles, 1) << "the monster's time ran out before an obstacle";
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(runner().knockedOut());
    // What it met lies broken on the runner's tile.
    const Obstacle* hit = contacts.last();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->mTile, runner().activeTile());
    EXPECT_FALSE(hit->GetComponent<BoxCollider>()->enabled()) << "a smashed obstacle stops colliding";
    if (const auto* block = hit->As<StaticObstacle>()) {
        EXPECT_FALSE(block->mainPart()->activeSelf());
        EXPECT_TRUE(block->debrisPart()->activeSelf());
    }
}

// The app itself, from an input file that only presses and releases the space key once; a road of
// the game's own drawing unless a case fixes it.
class CollisionLogicComponentAppTest : public test::GameRuns {
protected:
    CollisionLogicComponentAppTest() : GameRuns("crash", std::nullopt) {}
};

TEST_F(CollisionLogicComponentAppTest, ASpaceKeyRunEndsBackInTheMenuWithinNinetySecondsOfGameTime) {
    WriteProfile("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerProfile>\n  <tutorialState>Completed</tutorialState>\n</PlayerProfile>\n");
    const auto facts = Run(30 + 90 * SecondsOfFrames, "space", "29 key-down Space\n30 key-up Space\n");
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

// Ten minutes of a run that cannot crash and turns by itself: the road brings every kind of
// obstacle the collision rules name, holes among them, and the runner gets far.
TEST_F(CollisionLogicComponentAppTest, TenMinutesOfAnUnkillableRunMeetEveryKindOfObstacle) {
    WriteProfile(
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<PlayerProfile>\n  <tutorialState>Completed</tutorialState>\n"
        "  <activeCharacterAvatar>Drake</activeCharacterAvatar>\n  <activeMonsterAvatar>Mutant_01</activeMonsterAvatar>\n</PlayerProfile>\n");
    std::ofstream(mFolder / "data" / "prefs.json") << R"({"Debug Gui UnKillable": 1, "Debug Gui Autoturn": 1})";
    // A fixed seed: about one road in fifty meets no combine within ten minutes.
    mSeed = 7;
    const auto facts = Run(36000, "every-kind", "29 key-down Space\n30 key-up Space\n");
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["gameState"], "RunSession");
    ASSERT_TRUE(facts["session"].is_object());
    EXPECT_GT(facts["session"]["distance"].get<float>(), 5000.0f);
    const nlohmann::json& placed = facts["placedObstacles"];
    for (const char* kind : {"SideBox", "WideBox", "MineUnderpass", "FallenLog", "SideLog", "SidePipes", "SideRocks", "FallenLog_Gray",
                             "Rock", "WoodenWall", "FaceRock1", "FaceRock2", "SandMound", "SlideBoomBarrier", "SRTrap", "Press", "Thorns",
                             "Thorns2", "Door", "SwingAxe", "SwingLog", "SatansWheel", "Small", "Truck", "Combine", "ElectricArc",
                             "ColliderBarrier", "ColliderWall", "ColliderFall", "ColliderSlip", "ColliderSlide", "ColliderHarmless"}) {
        EXPECT_GE(placed[kind].get<int64_t>(), 1) << kind;
    }
}

}  // namespace
}  // namespace grim
