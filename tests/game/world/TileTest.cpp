/*
 * Follows road tiles through their life: a template is built in code, copied with Instantiate,
 * placed with onPathPlacement and put away with onRelease, and the tests look at what these steps
 * leave in the tile, its rail, its renderer and its obstacles. The fixture keeps the templates
 * alive for the whole test, which matters because a copy goes on using its template's rail.
 * AddObstacle must run before Instantiate for a copy to receive the obstacle. Other tests stay
 * with the template alone, for its kind, its validation and the bake of its rails.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/ColliderObstacle.h"
#include "game/gameplay/ElectricArcObstacle.h"
#include "game/gameplay/PlacedObstacleCounts.h"
#include "game/gameplay/SynchronizedObstacle.h"
#include "game/gameplay/TriggeredObstacle.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/world/NoPickups.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using Lane = Tile::ObstacleConfiguration;

class TileTest : public test::WorldFixture {
protected:
    // An obstacle on a child of the template.
    template <typename T>
    T& AddObstacle(Tile& ioTile, const std::string& iName, const glm::vec3& iPosition) {
        SceneObject& child = ioTile.sceneObject().CreateInertChild(iName);
        child.transform().SetLocalPosition(iPosition);
        T& obstacle = *child.AddComponent<T>();
        // The tile learns of the obstacle through this list entry. It refers to the same component
        // that is returned, so a caller can still set the type or the impact afterwards.
        ioTile.obstacles.emplace_back(&obstacle);
        return obstacle;
    }
};

TEST_F(TileTest, TheKindFollowsItsPriority) {
    // Most rows set lower kinds along with the expected one, to show which wins: menu comes before
    // transition, transition before obstacles, obstacles before turn. In the third row the tile
    // has both a rock and a turn rail and still counts as Obsticle.
    const struct {
        bool menu, transition, obstacles, turn;
        Tile::TileType type;
    } cases[] = {
        {true, true, true, true, Tile::TileType::MenuEnviroment},   {false, true, true, false, Tile::TileType::Transition},
        {false, false, true, true, Tile::TileType::Obsticle},       {false, false, false, true, Tile::TileType::Turn},
        {false, false, false, false, Tile::TileType::Clean},
    };
    for (const auto& entry : cases) {
        Tile& tile = MakeTemplate("Kind", {{0, 0, 0}, {4, 0, 0}});
        tile.isMenuEnviroment = entry.menu;
        tile.isSetTransition = entry.transition;
        if (entry.obstacles) AddObstacle<StaticObstacle>(tile, "Rock", {2, 0, 0});
        // A left turn rail alone is enough to make the tile a turn.
        if (entry.turn) tile.turnLeftRail = &MakeRail(tile.sceneObject(), "TurnLeftRail", {{3, 0, 0}, {3, 0, 4}});
        EXPECT_EQ(tile.type(), entry.type) << entry.menu << entry.transition << entry.obstacles << entry.turn;
    }
    // A list that is there but holds nothing must not make an obstacle tile.
    Tile& empty = MakeTemplate("Empty", {{0, 0, 0}, {4, 0, 0}});
    empty.obstacles.clear();
    EXPECT_EQ(empty.type(), Tile::TileType::Clean);
}

TEST_F(TileTest, APlacedTileGivesItsRailInTheWorld) {
    Tile& copy = MakeTemplate("Straight", {{0, 0, 0}, {10, 0, 0}}).Instantiate();
    copy.SetPosition({1, 0, 2});
    copy.SetRotation({0, 90, 0});
    copy.onPathPlacement(3);
    float angle = 0.0f;
    const glm::vec3 end = copy.GetTileEndPosition(angle);
    // The turn of 90 degrees about y takes the rail's end from (10, 0, 0) to (0, 0, -10), and the
    // tile's position (1, 0, 2) is added after it, which gives (1, 0, -8).
    EXPECT_NEAR(end.x, 1.0f, 1e-4f);
    EXPECT_NEAR(end.z, 2.0f - 10.0f, 1e-4f);
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_EQ(copy.pathIndex, 3);
    EXPECT_TRUE(copy.active);
    // The value 3 names no rail, and such a request must throw rather than fall back to some other
    // rail.
    EXPECT_THROW(copy.GetRailPoint(static_cast<Tile::RailType>(3), 1.0f, angle), ArgumentOutOfRangeError);
    // By curve fraction the copy (whose rail belongs to the template) answers in the world as well.
    const glm::vec3 half = copy.GetRailTimePoint(Tile::RailType::Main, 0.5f, angle);
    // Half of the 10 units is 5, turned towards -z from the tile's z of 2, so the point lies at z
    // = -3.
    EXPECT_NEAR(half.z, 2.0f - 5.0f, 1e-3f);
    EXPECT_NEAR(angle, 90.0f, 1e-2f);
}

TEST_F(TileTest, ATemplatesOwnRailAnswersByFractionWithoutTurningItTwice) {
    // The points of a rail that is the tile's own child already stand where the tile turned them.
    Tile& tile = MakeTemplate("Straight", {{0, 0, 0}, {10, 0, 0}});
    tile.transform().SetEulerAngles({0, 90, 0});
    // Starts at a value the rail cannot give here, so an angle that was left unwritten would fail
    // the check below.
    float angle = -1.0f;
    const glm::vec3 quarter = tile.GetRailTimePoint(Tile::RailType::Main, 0.25f, angle);
    // A quarter of 10 units is 2.5, and one turn of 90 degrees takes (2.5, 0, 0) to (0, 0, -2.5).
    // A second turn would land on (-2.5, 0, 0), which both this check and the next would catch.
    EXPECT_NEAR(quarter.z, -2.5f, 1e-3f);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angle, 90.0f, 1e-2f);
}

TEST_F(TileTest, ReleaseHidesAndResetsTheTileAndLogsASecondRelease) {
    Tile& copy = MakeTemplate("Straight", {{0, 0, 0}, {5, 0, 0}}).Instantiate();
    copy.SetPosition({3, 0, 3});
    copy.onPathPlacement(0);
    // Gives the tile something to lose; without it the check that release drops the instructions
    // would pass on any tile.
    copy.instructions = MakeInstructions({std::make_shared<NoPickups>()});
    Ref<MeshRenderer> renderer = copy.GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->enabled());
    copy.onRelease();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(copy.position(), glm::vec3(0.0f));
    EXPECT_EQ(copy.pathIndex, -1);
    EXPECT_FALSE(copy.instructions);
    EXPECT_FALSE(copy.active);
    // The capture opens between the two releases, so the error it finds belongs to the second one.
    LogCapture log;
    copy.onRelease();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tile onRelease: Tile has been released already. This should not happen."));
    // A tile released twice must still be fit for use: the next placement shows it again.
    copy.onPathPlacement(1);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(TileTest, AReleasedTileHidesItsObstaclesWithIt) {
    Tile& tile = MakeTemplate("Obstacles", {{0, 0, 0}, {8, 0, 0}});
    AddObstacle<StaticObstacle>(tile, "Rock", {4, 0, 0});
    Tile& copy = tile.Instantiate();
    // The rock and its collider are taken from the copy before the release, so that the same
    // objects can be looked at in each state.
    Ref<StaticObstacle> rock = copy.obstacles[0].As<StaticObstacle>();
    ASSERT_TRUE(rock && rock->model());
    Ref<BoxCollider> collider = rock->GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    copy.onRelease();
    // The model and the collider are checked apart because they are switched in different ways:
    // the model by being active in the hierarchy, the collider by its own enabled flag. One hidden
    // without the other would leave an invisible obstacle to hit or a visible one to run through.
    EXPECT_FALSE(rock->model()->activeInHierarchy());
    EXPECT_FALSE(collider->enabled());
    copy.onPathPlacement(4);
    EXPECT_TRUE(rock->model()->activeInHierarchy());
    EXPECT_TRUE(collider->enabled());
}

// Each placement counts every obstacle of the tile under the name the collision rules give its kind;
// a release counts nothing, and an empty slot is skipped.
TEST_F(TileTest, PlacingATileCountsEachOfItsObstaclesByKind) {
    Tile& tile = MakeTemplate("Every kind", {{0, 0, 0}, {8, 0, 0}});
    AddObstacle<StaticObstacle>(tile, "Rock", {2, 0, 0.43f}).SetType(StaticObstacle::ObstacleType::FaceRock2);
    AddObstacle<TriggeredObstacle>(tile, "Press", {3, 0, 0}).SetType(TriggeredObstacle::ObstacleType::Press);
    AddObstacle<SynchronizedObstacle>(tile, "Wheel", {4, 0, 0}).SetType(SynchronizedObstacle::ObstacleType::SatansWheel);
    AddObstacle<CarObstacle>(tile, "Truck", {5, 0, 0.35f}).SetType(CarObstacle::CarType::Truck);
    AddObstacle<ElectricArcObstacle>(tile, "Arc", {6, 0, 0});
    // The two collider obstacles differ just in their impact, and that impact is part of the name
    // they are counted under: ColliderFall and ColliderNone.
    AddObstacle<ColliderObstacle>(tile, "Hole", {7, 0, 0}).impactOverride = Obstacle::ImpactType::Fall;
    AddObstacle<ColliderObstacle>(tile, "End", {7.5f, 0, 0}).impactOverride = Obstacle::ImpactType::None;
    tile.obstacles.emplace_back();
    Tile& copy = tile.Instantiate();
    // Released before it was ever placed, so a count made by release would show up as a number
    // other than 0 in the loop below.
    copy.onRelease();
    for (const auto& [kind, count] : PlacedObstacleCounts::Counts()) EXPECT_EQ(count, 0) << kind;
    // Two placements with a release between them bring each kind on the tile to 2; a release that
    // counted as well would give 3.
    copy.onPathPlacement(0);
    copy.onRelease();
    copy.onPathPlacement(1);

    const std::set<std::string> placed = {"FaceRock2", "Press", "SatansWheel", "Truck", "ElectricArc", "ColliderFall", "ColliderNone"};
    const std::vector<std::pair<std::string, int64_t>> counts = PlacedObstacleCounts::Counts();
    // The list holds every kind, also those that were not placed, which the loop expects at 0.
    ASSERT_EQ(counts.size(), PlacedObstacleCounts::KindCount);
    std::set<std::string> names;
    for (const auto& [kind, count] : counts) {
        EXPECT_FALSE(kind.empty());
        // The set drops repeated names, so its size matches KindCount only if no two kinds share
        // one.
        names.insert(kind);
        EXPECT_EQ(count, placed.count(kind) ? 2 : 0) << kind;
        EXPECT_EQ(PlacedObstacleCounts::CountOf(kind), count) << kind;
    }
    EXPECT_EQ(names.size(), PlacedObstacleCounts::KindCount) << "every kind has a name of its own";
    // The bare name without an impact has no count of its own, and asking for it gives 0.
    EXPECT_EQ(PlacedObstacleCounts::CountOf("Collider"), 0);
}

TEST_F(TileTest, APointOnAShadowEdgeIsNotInShadow) {
    Tile& copy = MakeTemplate("Shaded", {{0, 0, 0}, {5, 0, 0}}).Instantiate();
    // The corners are x and z relative to the copy's transform, so the shadow moves along when the
    // tile is placed at x = 10 after the shadow was added.
    TileShadow shadow(&copy.transform());
    shadow.point1 = {0, 0};
    shadow.point2 = {2, 0};
    shadow.point3 = {0, 2};
    shadow.RecalculateArea();
    copy.shadows.push_back(shadow);
    copy.SetPosition({10, 0, 0});
    // Relative to the tile this is (0.5, 0.5), inside the triangle because 0.5 + 0.5 is less than
    // 2. The height of 3 plays no part.
    EXPECT_TRUE(copy.PositionIsAffectedByShadow({10.5f, 3.0f, 0.5f}));
    EXPECT_FALSE(copy.PositionIsAffectedByShadow({11.0f, 0.0f, 0.0f})) << "on the edge along x";
    // Relative to the tile this is (1, 1), where x + z is exactly 2, the line between the second
    // and third corners.
    EXPECT_FALSE(copy.PositionIsAffectedByShadow({11.0f, 0.0f, 1.0f})) << "on the slanted edge";
    EXPECT_FALSE(copy.PositionIsAffectedByShadow({9.5f, 0.0f, 0.5f}));
    // The corners in the other order give the same answers.
    std::swap(copy.shadows[0].point2, copy.shadows[0].point3);
    // The area is kept as a field with a sign that follows the order of the corners, so it has to
    // be worked out again after the swap. It is now negative, and the inside test must allow for
    // that.
    copy.shadows[0].RecalculateArea();
    EXPECT_LT(copy.shadows[0].area, 0.0f);
    EXPECT_TRUE(copy.PositionIsAffectedByShadow({10.5f, 3.0f, 0.5f}));
}

TEST_F(TileTest, ValidationRules) {
    // The verdict and the message are separate: a tile can be valid and still carry a message, as
    // with an obstacle start point of 0 or a missing light map. The menu tile passes with no rail,
    // lanes or light map at all, and a car among the obstacles lifts the rule about the start
    // point.
    const struct {
        const char* what;
        std::string set;
        bool mainRail;
        std::vector<Lane> lanes;
        bool obstacle, car;
        float startPoint;
        bool lightmap;
        bool valid;
        std::string message;
    } cases[] = {
        {"menu tile", "Menu Enviroment", false, {}, false, false, 0, false, true, ""},
        {"no rail", "S", false, {Lane::Free, Lane::Free, Lane::Free}, false, false, 0, true, false, "Tile missing MainRail"},
        {"all jump blocked", "S", true, {Lane::JumpBlocked, Lane::JumpBlocked, Lane::JumpBlocked}, true, false, 1, true, false,
         "Tile has unresolvable obstacle configuration: all paths are JumpBlocked"},
        {"two jump blocked", "S", true, {Lane::JumpBlocked, Lane::Free, Lane::JumpBlocked}, true, false, 1, true, true, ""},
        {"obstacle at 0", "S", true, {Lane::RunBlocked, Lane::Free, Lane::Free}, true, false, 0, true, true,
         "Obstacle Tile Tile has obstacleStartPoint at 0."},
        {"car at 0", "S", true, {Lane::Free, Lane::Free, Lane::Free}, true, true, 0, true, true, ""},
        {"no light map", "S", true, {Lane::Free, Lane::Free, Lane::Free}, false, false, 0, false, true, "Tile Tile missing lightmap uv."},
    };
    for (const auto& entry : cases) {
        // With no points MakeTemplate adds no rail at all, which is how a row gets its tile
        // without a main rail.
        Tile& tile = MakeTemplate("Tile", entry.mainRail ? std::vector<glm::vec3>{{0, 0, 0}, {4, 0, 0}} : std::vector<glm::vec3>{});
        tile.Set = entry.set;
        tile.obstacleConfiguration = entry.lanes;
        if (entry.obstacle) AddObstacle<StaticObstacle>(tile, "Rock", {2, 0, 0});
        // The right side is evaluated first and already appends the car, so back() is the car's
        // own entry and the rock stays in front of it.
        if (entry.car) tile.obstacles.back() = &AddObstacle<CarObstacle>(tile, "Car", {3, 0, 0});
        tile.obstacleStartPoint = entry.startPoint;
        if (entry.lightmap) tile.lightmapUV = {{0, 0}};
        // Starts with text so that the rows expecting an empty message prove that CheckValid
        // clears it.
        std::string message = "stale";
        EXPECT_EQ(tile.CheckValid(message), entry.valid) << entry.what;
        EXPECT_EQ(message, entry.message) << entry.what;
    }
}

TEST_F(TileTest, ARailOfNoLengthIsInvalid) {
    // Both points coincide, so the rail exists but measures 0. That gets another message than a
    // missing rail.
    Tile& tile = MakeTemplate("Dot", {{1, 0, 0}, {1, 0, 0}});
    tile.lightmapUV = {{0, 0}};
    std::string message;
    EXPECT_FALSE(tile.CheckValid(message));
    EXPECT_EQ(message, "Tile MainRail has no length");
}

// The bake at load logs a rail it meets null, such as a tile without its main rail; a straight tile,
// which names no turn rail, bakes without a word.
TEST_F(TileTest, TheBakeLogsANullRailButNotTheTurnRailsAStraightTileLacks) {
    // Just the end of the message, without the tile's name, so that it would match a line about
    // any tile.
    const std::string line = " trying to bake null rail.";
    {
        LogCapture log;
        Tile& straight = MakeTemplate("Straight", {{0, 0, 0}, {4, 0, 0}});
        straight.InitializeTile();
        EXPECT_FALSE(log.Contains(LogLevel::Error, line));
        EXPECT_FLOAT_EQ(straight.length(), 4.0f);
    }
    {
        LogCapture log;
        MakeTemplate("Railless", {}).InitializeTile();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Tile: Railless trying to bake null rail."));
        // The tile lacks its turn rails too, yet the single error shows that only the main rail is
        // reported.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(TileTest, ACopySharesRailsAndClonesObstaclesKeepingNullEntries) {
    Tile& tile = MakeTemplate("Obstacles", {{0, 0, 0}, {8, 0, 0}});
    tile.Set = "S";
    tile.mId = 12;
    tile.obstacleConfiguration = {Lane::RunBlocked, Lane::Free, Lane::Slide};
    tile.obstacleStartPoint = 3.5f;
    // Set to true on the template because a copy is expected not to take it over, unlike the other
    // values set here.
    tile.shouldNotSpawnWithTransition = true;
    AddObstacle<StaticObstacle>(tile, "Rock", {4, 0, 0.43f}).impactOverride = Obstacle::ImpactType::Wall;
    tile.obstacles.emplace_back();
    Tile& copy = tile.Instantiate();
    EXPECT_EQ(copy.mainRail.get(), tile.mainRail.get());
    EXPECT_EQ(copy.Id(), 12);
    EXPECT_EQ(copy.Set, "S");
    EXPECT_EQ(copy.obstacleConfiguration, tile.obstacleConfiguration);
    EXPECT_FLOAT_EQ(copy.obstacleStartPoint, 3.5f);
    EXPECT_FALSE(copy.shouldNotSpawnWithTransition);
    // The null entry keeps its place, so an index into the template's list means the same obstacle
    // in the copy's.
    ASSERT_EQ(copy.obstacles.size(), 2u);
    ASSERT_TRUE(copy.obstacles[0]);
    EXPECT_FALSE(copy.obstacles[1]);
    EXPECT_NE(copy.obstacles[0].get(), tile.obstacles[0].get());
    EXPECT_EQ(copy.obstacles[0]->impact(), Obstacle::ImpactType::Wall);
    // The clone has to point back to the copy and hang under it; tied to the template, it would
    // not move with the placed tile.
    EXPECT_EQ(copy.obstacles[0]->mTile, &copy);
    EXPECT_EQ(copy.obstacles[0]->transform().parent(), &copy.transform());
    EXPECT_EQ(copy.obstacles[0]->transform().localPosition(), glm::vec3(4, 0, 0.43f));
    EXPECT_EQ(copy.type(), Tile::TileType::Obsticle);
    EXPECT_EQ(copy.GetObsticle(copy.obstacles[0]->sceneObject()), copy.obstacles[0].get());
    // The tile's own object carries no obstacle, so the lookup gives null.
    EXPECT_EQ(copy.GetObsticle(copy.sceneObject()), nullptr);
}

}  // namespace
}  // namespace grim
