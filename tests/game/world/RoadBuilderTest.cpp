/*
 * Drives RoadBuilder with the loaded tile catalog and checks how a road grows ahead of a moving
 * point, halts at a junction and is let go behind. Tests enqueue named templates in PathDesigner,
 * let InitializePath, BuildTile or UpdatePath lay tiles, and read them back by path index. A
 * junction fills two consecutive indexes, its main rail first and then one turn rail as the
 * continuation, and turnPending holds back building until a side is taken. The catalog has to be
 * loaded before the pool is filled from it and before a path is started.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/world/Database.h"
#include "game/framework/SessionConfig.h"
#include "game/world/ChangeTilesetInstruction.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/TilePool.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using Result = RoadBuilder::TileRequestResult;
using Turn = RoadBuilder::RailTurn;
using Kind = Tile::TileType;

class RoadBuilderTest : public test::WorldFixture {
protected:
    // Members are initialised before this body runs, so mDesigner and mBuilder already exist when
    // the catalog is loaded. The subscription needs mBuilder and is therefore made here, and mCuts
    // then lists the side passed with each cut of the path's head.
    RoadBuilderTest() {
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        mDesigner.InitializeSession(std::make_shared<SessionConfig>(), nullptr);
        mCutSubscription = mBuilder.PathHeadCuted.Add([this](Turn iTurn) { mCuts.push_back(iTurn); });
    }

    // Compares scene object names and returns the first match in the dictionary's order, or null
    // when no template has the name. Callers hand the result straight to EnqueueTile or read its
    // id, so a misspelt name shows up there.
    Tile* Named(const std::string& iName) const {
        for (const auto& [id, tile] : Database::Tiles().catalog().TilesDictionary) {
            if (tile->sceneObject().name() == iName) return tile;
        }
        return nullptr;
    }
    // Builds until a junction is pending, with the forest T junction designed next.
    void BuildUpToTheJunction() {
        // The path's first tile is laid before the junction is enqueued, so the junction follows
        // at least one other tile. An ASSERT that fails in here leaves this helper alone, and the
        // calling test would carry on.
        mBuilder.InitializePath(nullptr);
        mDesigner.EnqueueTile(Named("forest_set_turn_T_01"), nullptr);
        while (!mBuilder.turnPending) ASSERT_TRUE(mBuilder.BuildTile());
    }
    void TakeTheJunctionsSide(bool iOther);
    // Drops the result code. The tile starts as null and stays null for an index that is released
    // or not built, so tests can compare the return value directly.
    Tile* TileAt(int iIndex) const {
        BezierCurve* rail = nullptr;
        Tile* tile = nullptr;
        mBuilder.GetTile(iIndex, rail, tile);
        return tile;
    }

    test::MovingPoint mPoint{mEngine.scene()};
    PathDesigner mDesigner{Database::Tiles().catalog()};
    std::vector<Tile*> mMenuReleases;
    // The builder refers to the point, the designer and the menu release list, which are all
    // declared above it and so outlive it. The subscription is declared last and is destroyed
    // first, while mBuilder and mCuts still exist.
    RoadBuilder mBuilder{mPoint, [this](Tile* iTile) { mMenuReleases.push_back(iTile); }, mDesigner};
    std::vector<Turn> mCuts;
    CallbackList<Turn>::Subscription mCutSubscription;
};

TEST_F(RoadBuilderTest, AFreshPathStartsAtTheOriginWithOneTile) {
    mBuilder.InitializePath(nullptr);
    EXPECT_EQ(mBuilder.pathHeadIndex(), 0);
    Tile* first = TileAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->position(), glm::vec3(0.0f));
    EXPECT_EQ(first->rotation(), glm::vec3(0.0f));
    EXPECT_EQ(first->Set, "QV Forest");
    mBuilder.UpdatePath(0.02f);
    // The path starts at the origin and the point has not been moved, so the head's position
    // serves as its offset. The dot product gives a squared length to match the squared limit. A
    // junction may stop building before that distance is reached, hence the alternative.
    const glm::vec3 offset = mBuilder.tilePath().headPosition();
    EXPECT_TRUE(mBuilder.turnPending || glm::dot(offset, offset) >= RoadBuilder::BuildSqrDistance);
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    EXPECT_EQ(mBuilder.GetTile(mBuilder.pathHeadIndex() + 1, rail, tile), Result::PathNotBuilt);
    EXPECT_EQ(tile, nullptr);
}

TEST_F(RoadBuilderTest, ARunsPathStartsOnTheMenuTileWhichGoesBackToTheMenu) {
    Tile* menu = (*Database::Tiles().catalog().FindSet("Menu Enviroment"))[Kind::MenuEnviroment]->front();
    Tile& placed = menu->Instantiate();
    mBuilder.InitializePath(&placed);
    EXPECT_EQ(TileAt(0), &placed);
    // The menu tile takes index 0 and the first built tile index 1, starting one menu tile length
    // along x.
    EXPECT_EQ(mBuilder.pathHeadIndex(), 1);
    EXPECT_NEAR(TileAt(1)->position().x, placed.length(), 1e-3f);
    mBuilder.ClearPath();
    EXPECT_EQ(mMenuReleases, std::vector<Tile*>{&placed});
}

TEST_F(RoadBuilderTest, NothingIsBuiltWhileAJunctionIsPending) {
    BuildUpToTheJunction();
    const int head = mBuilder.pathHeadIndex();
    EXPECT_EQ(mBuilder.turnTileIndex, head);
    EXPECT_EQ(TileAt(head), TileAt(head - 1)) << "the junction holds two consecutive indexes";
    EXPECT_TRUE(mBuilder.leftTurnAvalible && mBuilder.rightTurnAvalible);
    // With the point standing on the head, distance alone would call for more road, so an
    // unchanged head index shows that the pending turn is what stops UpdatePath.
    mPoint.Place(mBuilder.tilePath().headPosition(), 0.0f);
    mBuilder.UpdatePath(0.02f);
    EXPECT_EQ(mBuilder.pathHeadIndex(), head);
    LogCapture log;
    EXPECT_FALSE(mBuilder.BuildTile());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RoadController: Unexpected request to build new tile while turn is pending."));
    // The continuation answers, marked as blocked by the pending turn.
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    EXPECT_EQ(mBuilder.GetTile(head, rail, tile), Result::TurnPendingBlock);
    EXPECT_EQ(tile, mBuilder.turnTile);
    EXPECT_EQ(rail, mBuilder.pathContinuedWithTurn == Turn::Left ? tile->turnLeftRail.get() : tile->turnRightRail.get());
    EXPECT_EQ(mBuilder.GetTile(head - 1, rail, tile), Result::Ok);
    EXPECT_EQ(rail, tile->mainRail.get());
}

// Each side is taken from a fresh path, as a run reaches its junction.
void RoadBuilderTest::TakeTheJunctionsSide(bool iOther) {
    mCuts.clear();
    BuildUpToTheJunction();
    const Turn built = mBuilder.pathContinuedWithTurn;
    // Picks the side that was built in advance, or the opposite one when iOther is set. The
    // opposite side exists because the enqueued junction is the T, which has both.
    const Turn asked = iOther ? (built == Turn::Left ? Turn::Right : Turn::Left) : built;
    const int junction = mBuilder.turnTileIndex;
    Tile* tile = mBuilder.turnTile;
    BezierCurve* rail = nullptr;
    Tile* turnTile = nullptr;
    ASSERT_EQ(mBuilder.GetTurnTile(asked, rail, turnTile), Result::Ok);
    // Taking the side already built raises no cut. Taking the other one raises exactly one,
    // carrying the side asked for, because the continuation has to be replaced.
    EXPECT_EQ(mCuts, iOther ? std::vector<Turn>{asked} : std::vector<Turn>{});
    EXPECT_EQ(turnTile, tile);
    BezierCurve* expected = asked == Turn::Left ? tile->turnLeftRail.get() : tile->turnRightRail.get();
    EXPECT_EQ(rail, expected);
    EXPECT_FALSE(mBuilder.turnPending);
    // The head index is the same in both cases: a replaced continuation is cut and then added
    // again under the index it had.
    EXPECT_EQ(mBuilder.pathHeadIndex(), junction);
    // The junction's main-rail entry stays; everything older is gone.
    EXPECT_EQ(TileAt(junction - 1), tile);
    BezierCurve* oldRail = nullptr;
    Tile* old = nullptr;
    EXPECT_EQ(mBuilder.GetTile(junction - 2, oldRail, old), Result::TileAlreadyReleased);
    // The road goes on from the end of the chosen turn rail.
    ASSERT_TRUE(mBuilder.BuildTile());
    Tile* next = TileAt(junction + 1);
    EXPECT_LT(glm::length(next->position() - tile->TransformRail(*expected, expected->length())), 1e-3f);
    // The remainder folds the difference into the range from -180 to 180, so equal headings match
    // however they are written. For a left turn, a rotation of -90 gives -90 - 270 = -360, which
    // folds to 0.
    EXPECT_NEAR(std::remainder(next->rotation().y - (asked == Turn::Left ? 270.0f : 90.0f), 360.0f), 0.0f, 0.05f);
}

TEST_F(RoadBuilderTest, TakingTheBuiltSideKeepsTheContinuation) { TakeTheJunctionsSide(false); }

TEST_F(RoadBuilderTest, TakingTheOtherSideRebuildsTheContinuationOnce) { TakeTheJunctionsSide(true); }

TEST_F(RoadBuilderTest, ContinuingAfterATurnBuildsOnFromThatSidesRailWithoutRebuilding) {
    mBuilder.InitializePath(nullptr);
    mDesigner.EnqueueTile(Named("forest_set_turn_L_01"), nullptr);
    while (!mBuilder.turnPending) ASSERT_TRUE(mBuilder.BuildTile());
    const int head = mBuilder.pathHeadIndex();
    LogCapture log;
    // A side the junction does not have changes nothing.
    mBuilder.ContinueBuildingRoadAfterTurn(Turn::Right);
    // This junction has a left side alone, so the request is logged and turnPending stays set,
    // which leaves the left turn below still possible.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RoadController: Turn request of unavalible turn (right)."));
    EXPECT_TRUE(mBuilder.turnPending);

    // The junction, its rail and its index are taken now, because a successful continuation sets
    // turnTile to null.
    Tile* junction = mBuilder.turnTile;
    BezierCurve& rail = *junction->turnLeftRail;
    const int junctionIndex = mBuilder.turnTileIndex;
    // GetTurnTile leaves the junction's main-rail entry in the path, but this call releases that
    // one too, so the continuation becomes the oldest entry. The tile itself stays placed because
    // the continuation still holds it.
    mBuilder.ContinueBuildingRoadAfterTurn(Turn::Left);
    EXPECT_FALSE(mBuilder.turnPending);
    EXPECT_EQ(mBuilder.turnTile, nullptr);
    EXPECT_TRUE(mCuts.empty()) << "nothing is rebuilt";
    EXPECT_EQ(mBuilder.pathHeadIndex(), head);
    // Every entry below the continuation is gone; the continuation stays.
    BezierCurve* oldRail = nullptr;
    Tile* old = nullptr;
    EXPECT_EQ(mBuilder.GetTile(junctionIndex - 1, oldRail, old), Result::TileAlreadyReleased);
    EXPECT_EQ(TileAt(junctionIndex), junction);
    ASSERT_TRUE(mBuilder.BuildTile());
    EXPECT_LT(glm::length(TileAt(junctionIndex + 1)->position() - junction->TransformRail(rail, rail.length())), 1e-3f);

    // Without a pending junction neither side is there.
    mBuilder.ContinueBuildingRoadAfterTurn(Turn::Left);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RoadController: Turn request of unavalible turn (left)."));
}

TEST_F(RoadBuilderTest, TurnRequestsWithoutAPendingTurnOrSideAreRefused) {
    mBuilder.InitializePath(nullptr);
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    LogCapture log;
    // Both kinds of refusal return TurnPendingBlock, even when no turn is pending. The log message
    // is what tells a missing junction from a missing side.
    EXPECT_EQ(mBuilder.GetTurnTile(Turn::Left, rail, tile), Result::TurnPendingBlock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathController: Request for turn tile while no turn pending."));
    mDesigner.EnqueueTile(Named("forest_set_turn_L_01"), nullptr);
    while (!mBuilder.turnPending) ASSERT_TRUE(mBuilder.BuildTile());
    EXPECT_EQ(mBuilder.pathContinuedWithTurn, Turn::Left);
    EXPECT_EQ(mBuilder.GetTurnTile(Turn::Right, rail, tile), Result::TurnPendingBlock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathController: Request for turn right while there is no turn available."));
    // A refused side leaves the junction as it was, so asking for the side it does have still
    // succeeds.
    EXPECT_TRUE(mBuilder.turnPending);
    EXPECT_EQ(mBuilder.GetTurnTile(Turn::Left, rail, tile), Result::Ok);
}

TEST_F(RoadBuilderTest, WalkingAlongThePathCountsThePendingJunctionOnlyToItsBranch) {
    BuildUpToTheJunction();
    const int junction = mBuilder.turnTileIndex - 1;
    Tile* tile = TileAt(junction);
    // The point on the main rail where the built side branches off. While the turn is pending, a
    // walk leaves the main rail here and not at the rail's end.
    const float branch = mBuilder.pathContinuedWithTurn == Turn::Left ? tile->leftTurnIntersectionLength : tile->rightTurnIntersectionLength;
    Tile* outTile = nullptr;
    BezierCurve* outRail = nullptr;
    float distance = 0.0f;
    int index = 0;
    // Starts as true so that the first EXPECT_FALSE proves the call wrote to it.
    bool outside = true;
    // The walk begins 1 unit into the junction. With a branch at 6, going 4.99 further ends at
    // 5.99, still on the main rail. Going 5.5 further ends at 6.5, which is 0.5 along the turn
    // rail under the next index.
    mBuilder.GetTileAtDistanceFrom(junction, nullptr, 1.0f, branch - 1.0f - 0.01f, outTile, outRail, distance, index, outside);
    EXPECT_EQ(index, junction);
    EXPECT_FALSE(outside);
    EXPECT_NEAR(distance, branch - 0.01f, 1e-4f);
    mBuilder.GetTileAtDistanceFrom(junction, nullptr, 1.0f, branch - 1.0f + 0.5f, outTile, outRail, distance, index, outside);
    EXPECT_EQ(index, junction + 1);
    EXPECT_NEAR(distance, 0.5f, 1e-4f);
    EXPECT_EQ(outRail, mBuilder.pathContinuedWithTurn == Turn::Left ? tile->turnLeftRail.get() : tile->turnRightRail.get());
    // Past the head: the last entry at its end, one index past the head.
    mBuilder.GetTileAtDistanceFrom(junction, nullptr, 0.0f, 1000.0f, outTile, outRail, distance, index, outside);
    EXPECT_TRUE(outside);
    EXPECT_EQ(index, mBuilder.pathHeadIndex() + 1);
    EXPECT_FLOAT_EQ(distance, outRail->length());
    // A released start answers the oldest entry.
    mBuilder.GetTileAtDistanceFrom(-5, nullptr, 1.0f, 1.0f, outTile, outRail, distance, index, outside);
    EXPECT_TRUE(outside);
    // The index comes back as it was asked for, while the tile and rail are those of the oldest
    // entry. Callers have to look at the outside flag before pairing the two.
    EXPECT_EQ(index, -5);
    EXPECT_EQ(outTile, TileAt(mBuilder.tilePath().GetOldestTileIndex()));
    EXPECT_EQ(outRail, outTile->mainRail.get());
}

TEST_F(RoadBuilderTest, TheOldestTileGoesTenUnitsBehindTheRunner) {
    mBuilder.InitializePath(nullptr);
    mBuilder.BuildTile();
    mBuilder.BuildTile();
    ASSERT_FALSE(mBuilder.turnPending) << "the opening tile and a basic block's first tiles";
    const glm::vec3 end = TileAt(0)->tileEndPosition();
    const int oldest = mBuilder.tilePath().GetOldestTileIndex();
    // The distance counts from the end of the oldest tile, not from its start. At 9.9 units past
    // that end the tile stays, and at 10.1 it goes.
    mPoint.Place(end + glm::vec3(9.9f, 0.0f, 0.0f), 0.0f);
    mBuilder.UpdatePath(0.02f);
    EXPECT_EQ(mBuilder.tilePath().GetOldestTileIndex(), oldest);
    mPoint.Place(end + glm::vec3(10.1f, 0.0f, 0.0f), 0.0f);
    mBuilder.UpdatePath(0.02f);
    EXPECT_GT(mBuilder.tilePath().GetOldestTileIndex(), oldest);
    EXPECT_EQ(TileAt(0), nullptr);
}

TEST_F(RoadBuilderTest, ATransitionTileLeavesItsNextSetPendingAndAReusedTileStartsWithoutInstructions) {
    mBuilder.InitializePath(nullptr);
    Tile* transition = Named("forest_set_transition_tile_01");
    // The instruction travels with the enqueued entry and ends up on the placed instance. The loop
    // compares ids because the road holds pooled instances, never the template itself.
    mDesigner.EnqueueTile(transition, MakeInstructions({std::make_shared<ChangeTilesetInstruction>("QV Castle")}));
    while (!mBuilder.turnPending && TileAt(mBuilder.pathHeadIndex())->Id() != transition->Id()) ASSERT_TRUE(mBuilder.BuildTile());
    Tile* placed = TileAt(mBuilder.pathHeadIndex());
    ASSERT_EQ(placed->Id(), transition->Id());
    EXPECT_TRUE(FindInstruction(placed->instructions, Instruction::Type::ChangeTilesetInstruction));
    EXPECT_EQ(mBuilder.nextPendingTileset, "QV Castle");
    // Plain tiles leave it; clearing the path leaves it too.
    mDesigner.EnqueueTile(Named("forest_set_clean_tile_01"), nullptr);
    // BuildTile refuses and logs an error while a junction is pending, so the plain tile is built
    // only when the road is free to go on.
    if (!mBuilder.turnPending) {
        ASSERT_TRUE(mBuilder.BuildTile());
    }
    mBuilder.ClearPath();
    EXPECT_EQ(mBuilder.nextPendingTileset, "QV Castle");
    // The released instance comes back from the pool without its old instructions.
    mDesigner.ResurrectionReset(false);
    mDesigner.EnqueueTile(transition, nullptr);
    mBuilder.InitializePath(nullptr);
    // The pool makes transition tiles on demand, so the instance just released is the one waiting
    // under this id and comes back. Getting the same object is what makes the check for leftover
    // instructions meaningful.
    EXPECT_EQ(TileAt(0), placed);
    EXPECT_FALSE(placed->instructions);
}

// Walks a point along the road as the runner would: by path index and length, taking a random side at
// every junction, with the clocks moving.
TEST_F(RoadBuilderTest, AFiveKilometreWalkBuildsAheadReleasesBehindAndChangesSets) {
    // A fixed seed makes the sides drawn below, and whatever else draws from the shared generator,
    // come out alike on each run.
    Random::Shared().Seed(2024);
    int built = 0;
    int rebuilt = 0;
    std::set<std::string> sets;
    int milestones = 0;
    int coins = 0;
    int ends = 0;
    auto builtSubscription = mBuilder.TileBuilded.Add([&](Tile* iTile, BezierCurve*, PickupSpawnArray iSpawns, int iIndex) {
        ++built;
        // The event is raised after the entry is in the path, so the head index already equals the
        // index it passes.
        EXPECT_EQ(iIndex, mBuilder.pathHeadIndex());
        sets.insert(iTile->Set);
        if (!iSpawns) return;
        for (const PickupSpawn& spawn : *iSpawns) {
            milestones += spawn.type == PickUp::Type::MilestoneBag ? 1 : 0;
            coins += spawn.type == PickUp::Type::Coin ? 1 : 0;
            ends += spawn.type != PickUp::Type::Coin && spawn.type != PickUp::Type::MilestoneBag ? 1 : 0;
        }
    });
    auto cutSubscription = mBuilder.PathHeadCuted.Add([&](Turn) { ++rebuilt; });
    // The fixture's constructor has already started a session with a default configuration. It is
    // shut down first, so the walk runs under the one with the shield boost level set.
    mDesigner.Shutdown();
    auto config = std::make_shared<SessionConfig>();
    config->shieldBoostLevel = 1;
    mDesigner.InitializeSession(config, nullptr);
    mBuilder.InitializePath(nullptr);

    // A step of 0.25 units every 0.025 seconds is 10 units per second, so the 5000 units take
    // 20000 steps and 500 seconds of game time.
    const float step = 0.25f;
    const float dt = 0.025f;
    int index = 0;
    float along = 0.0f;
    float walked = 0.0f;
    Turn side = Turn::None;
    while (walked < 5000.0f) {
        mEngine.time().Advance(dt);
        mBuilder.UpdatePath(dt);
        along += step;
        walked += step;
        BezierCurve* rail = nullptr;
        Tile* tile = nullptr;
        Result result = mBuilder.GetTile(index, rail, tile);
        ASSERT_TRUE(result == Result::Ok || result == Result::TurnPendingBlock) << "walked " << walked;
        if (mBuilder.turnPending && index == mBuilder.turnTileIndex - 1) {
            // The side is drawn once on reaching the junction and kept until the branch. A draw at
            // each step could change sides halfway, and the branch length with it.
            if (side == Turn::None) {
                const bool both = mBuilder.leftTurnAvalible && mBuilder.rightTurnAvalible;
                side = both ? (Random::Shared().Range(0, 2) == 0 ? Turn::Left : Turn::Right) : (mBuilder.leftTurnAvalible ? Turn::Left : Turn::Right);
            }
            const float branch = side == Turn::Left ? tile->leftTurnIntersectionLength : tile->rightTurnIntersectionLength;
            if (along >= branch) {
                ASSERT_EQ(mBuilder.GetTurnTile(side, rail, tile), Result::Ok);
                // The turn rail is measured from the branch point, so the branch length is
                // subtracted and not the main rail's. With a branch at 5.9, a point at 6.0 goes on
                // at 0.1 along the turn rail.
                along -= branch;
                ++index;
                side = Turn::None;
            }
        } else if (along > rail->length()) {
            // The overshoot carries over to the next rail, so no distance is lost at a joint. A
            // point exactly at the end still belongs to the current rail.
            along -= rail->length();
            ++index;
        }
        // The index may have moved on, so rail and tile are fetched again before the point is
        // placed. PathNotBuilt here would mean the walk had caught up with the head.
        ASSERT_EQ(mBuilder.GetTile(index, rail, tile) == Result::PathNotBuilt, false) << "walked " << walked;
        float heading = 0.0f;
        mPoint.Place(tile->TransformRail(*rail, along, heading), heading);
        // The path never holds more than its slots.
        ASSERT_LE(mBuilder.pathHeadIndex() - mBuilder.tilePath().GetOldestTileIndex(), RoadBuilder::TilePathSize);
    }
    // More than 400 entries over 5000 units means that they average less than 12.5 units each.
    EXPECT_GT(index, 400);
    EXPECT_GT(built, index);
    EXPECT_GT(rebuilt, 0);
    // The menu set is absent because the path was started without a menu tile.
    EXPECT_EQ(sets, (std::set<std::string>{"QV Forest", "QV Castle", "QV Road"}));
    EXPECT_GE(milestones, 20);
    EXPECT_GT(coins, 1000);
    EXPECT_GT(ends, 0);
    // Instances are reused: the pool made few beyond its two per template.
    const size_t instances = mEngine.scene().FindRoot("Enviroment Root")->transform().childCount();
    EXPECT_LT(instances, 2 * Database::Tiles().catalog().TilesDictionary.size() + 40);
}

}  // namespace
}  // namespace grim
