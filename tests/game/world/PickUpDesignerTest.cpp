/*
 * Checks which pick-ups PickUpDesigner lays along a rail, in which lane and at what distance.
 * DesignSpawns takes a tile, one of its rails and the turn being led into, and returns an array of
 * spawns, or null when the tile gets none. The designer carries state from one call to the next: a
 * coin bank, the leftover step of the last line, its lane and result, and the times of the last
 * boosts and gems. The tests therefore reset it where a clean start matters, and chain calls
 * without a reset where the carry-over itself is checked. Random skips are met with repeated
 * attempts.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/world/ForcePickups.h"
#include "game/world/MileStonePickup.h"
#include "game/world/NoPickups.h"
#include "game/world/PickUpDesigner.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Lane = Tile::ObstacleConfiguration;
using Turn = RoadBuilder::RailTurn;
using Result = PickUpDesigner::SpawnResult;

class PickUpDesignerTest : public test::WorldFixture {
protected:
    Tile& Clean(float iLength) { return MakeTemplate("Clean", {{0, 0, 0}, {iLength, 0, 0}}); }
    // The main rail is 6 long and both turn rails leave it at 5, one to each side. InitializeTile
    // runs after they are set so that it works on the finished junction.
    Tile& Junction() {
        Tile& tile = MakeTemplate("Junction", {{0, 0, 0}, {6, 0, 0}});
        tile.turnLeftRail = &MakeRail(tile.sceneObject(), "TurnLeftRail", {{5, 0, 0}, {5, 0, 6}});
        tile.turnRightRail = &MakeRail(tile.sceneObject(), "TurnRightRail", {{5, 0, 0}, {5, 0, -6}});
        tile.InitializeTile();
        return tile;
    }
    // iLanes holds one entry per lane in the order left, middle, right, and iStartPoint is the
    // distance along the rail at which the obstacle begins.
    Tile& ObstacleTile(std::vector<Lane> iLanes, float iStartPoint) {
        Tile& tile = MakeTemplate("Obstacle", {{0, 0, 0}, {8, 0, 0}});
        SceneObject& child = tile.sceneObject().CreateInertChild("Rock");
        tile.obstacles.emplace_back(child.AddComponent<StaticObstacle>().get());
        tile.obstacleConfiguration = std::move(iLanes);
        tile.obstacleStartPoint = iStartPoint;
        return tile;
    }
    void AdvanceGameTime(float iSeconds) {
        // Time moves in steps of at most a quarter second: 0.6 s becomes 0.25, 0.25 and 0.1. The
        // small limit in the condition keeps rounding left over from the subtraction from adding
        // one more tiny step.
        for (float left = iSeconds; left > 1e-4f; left -= 0.25f) mEngine.time().Advance(std::min(left, 0.25f));
    }
    // Designs a clean tile until the one-in-four skip passes it by.
    PickupSpawnArray DesignClean(Tile& iTile) {
        // With one skip in four, fifty skips in a row are practically impossible, so a null result
        // means that the tile gets no line at all. Each attempt resets the designer and refills
        // the bank, so an earlier attempt cannot shift the line's start.
        for (int attempt = 0; attempt < 50; ++attempt) {
            mDesigner.Reset();
            mDesigner.SetAvalibeCoinsForSpawn(100);
            if (PickupSpawnArray spawns = mDesigner.DesignSpawns(iTile, *iTile.mainRail, Turn::None)) return spawns;
        }
        return nullptr;
    }

    PickUpDesigner mDesigner;
};

TEST_F(PickUpDesignerTest, TheBankDecidesWhetherALineMayStartAndGrowsAfterTheDesign) {
    Tile& tile = Clean(8.75f);
    // Six coins are too few to start a line on this tile. The tile's gain of 7 is still added, so
    // the bank moves from 6 to 13 although nothing was laid.
    mDesigner.SetAvalibeCoinsForSpawn(6);
    EXPECT_EQ(mDesigner.DesignSpawns(tile, *tile.mainRail, Turn::None), nullptr);
    EXPECT_EQ(mDesigner.avalibeCoinsForSpawn(), 13) << "8.75 x 0.8 floors to 7";
    mDesigner.SetAvalibeCoinsForSpawn(100);
    PickupSpawnArray spawns;
    int before = 0;
    for (int attempt = 0; attempt < 50 && !spawns; ++attempt) {
        // The bank is read again on each attempt because a skipped one may change it too. A line
        // of 13 laid from a bank of 100 would leave 100 - 13 + 7 = 94.
        before = mDesigner.avalibeCoinsForSpawn();
        spawns = mDesigner.DesignSpawns(tile, *tile.mainRail, Turn::None);
    }
    ASSERT_TRUE(spawns);
    // One coin is taken per pick-up, then the gain is added.
    EXPECT_EQ(mDesigner.avalibeCoinsForSpawn(), before - static_cast<int>(spawns->size()) + 7);
}

TEST_F(PickUpDesignerTest, CleanLinesOfUpToSixteenStayWholeAndLongerOnesAreCentred) {
    // Coins lie 0.35 apart from 0, so a length of n x 0.35 - 0.1 has room for exactly n: at 5.15
    // the fifteenth coin lies at 4.9 and a sixteenth would fall at 5.25. The 0.1 keeps the count
    // clear of rounding at the tile's end.
    const struct {
        float length;
        size_t coins;
        // A line with room for more than 16 is cut to 13, and half of the dropped steps go in
        // front of it: (17 - 13) / 2 x 0.35 = 0.7 and (20 - 13) / 2 x 0.35 = 1.225.
        float first;
    } cases[] = {{15 * 0.35f - 0.1f, 15, 0.0f}, {16 * 0.35f - 0.1f, 16, 0.0f}, {17 * 0.35f - 0.1f, 13, 0.7f}, {20 * 0.35f - 0.1f, 13, 1.225f}};
    for (const auto& entry : cases) {
        Tile& tile = Clean(entry.length);
        PickupSpawnArray spawns = DesignClean(tile);
        ASSERT_TRUE(spawns) << entry.length;
        EXPECT_EQ(spawns->size(), entry.coins) << entry.length;
        EXPECT_NEAR(spawns->front().pathLength, entry.first, 1e-4f) << entry.length;
        for (size_t i = 0; i < spawns->size(); ++i) {
            const PickupSpawn& spawn = (*spawns)[i];
            EXPECT_EQ(spawn.type, PickUp::Type::Coin);
            EXPECT_EQ(spawn.lane, spawns->front().lane);
            EXPECT_FLOAT_EQ(spawn.yPosition, 0.3f);
            // Coins may stray sideways from the lane's centre by up to a tenth of the step between
            // them, so the offset is held to a limit and not to a value.
            EXPECT_LE(std::abs(spawn.xOffset), 0.035f);
            if (i > 0) {
                EXPECT_NEAR(spawn.pathLength - (*spawns)[i - 1].pathLength, 0.35f, 1e-4f);
            }
        }
        EXPECT_EQ(mDesigner.lastSpawnConfiguration().result, Result::NormalSpawn);
    }
}

TEST_F(PickUpDesignerTest, DesigningReusesOnlyArraysNoTileHoldsAndAllocatesNothing) {
    Tile& tile = Clean(8.75f);
    const PickupSpawnArray held = DesignClean(tile);
    ASSERT_TRUE(held);
    // The values are copied so that the end of the test can tell whether a later design wrote into
    // the array that is still held.
    const std::vector<PickupSpawn> heldSpawns = *held;

    // The count is taken after the held line and its copy are made, as both may allocate. From
    // here on the designer has to manage with the arrays it already has.
    const long before = test::AllocationCount();
    int designed = 0;
    for (int i = 0; i < 200; ++i) {
        mDesigner.SetAvalibeCoinsForSpawn(100);
        // This handle ends with each pass, which frees its array for the next design. The one in
        // held stays in use throughout and must not come back.
        PickupSpawnArray spawns = mDesigner.DesignSpawns(tile, *tile.mainRail, Turn::None);
        if (!spawns) continue;
        ++designed;
        EXPECT_NE(spawns, held);
        EXPECT_FALSE(spawns->empty());
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // About 150 of the 200 designs should give a line; the check makes sure that the allocation
    // count was not taken over skipped tiles alone.
    EXPECT_GT(designed, 100);
    ASSERT_EQ(held->size(), heldSpawns.size());
    for (size_t i = 0; i < heldSpawns.size(); ++i) {
        EXPECT_EQ((*held)[i].pathLength, heldSpawns[i].pathLength);
        EXPECT_EQ((*held)[i].lane, heldSpawns[i].lane);
    }
}

TEST_F(PickUpDesignerTest, LinesCarryTheirLeftoverStepIntoTheNextTile) {
    Tile& tile = Clean(4.0f);
    PickupSpawnArray spawns = DesignClean(tile);
    ASSERT_TRUE(spawns);
    const float next = spawns->back().pathLength + 0.35f;
    // A rail of 4 takes 12 coins, the last at 3.85. The next would lie at 4.2, so 0.2 is carried
    // into the following tile.
    EXPECT_NEAR(mDesigner.lastSpawnConfiguration().leftowerStep, next - 4.0f, 1e-5f);
    // A forced line ignores the bank and the lane and starts where the last one left off.
    Tile& forced = Clean(4.0f);
    forced.instructions = MakeInstructions({std::make_shared<ForcePickups>(ForcePickups::Lane::Right)});
    // There is no reset here, because the carried step is what the forced line must start from.
    // The negative bank would stop an ordinary line.
    mDesigner.SetAvalibeCoinsForSpawn(-50);
    PickupSpawnArray line = mDesigner.DesignSpawns(forced, *forced.mainRail, Turn::None);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->front().pathLength, next - 4.0f, 1e-5f);
    EXPECT_LT(line->back().pathLength, 4.0f);
    EXPECT_GE(line->back().pathLength + 0.35f, 4.0f);
    for (const PickupSpawn& spawn : *line) EXPECT_EQ(spawn.lane, PickupSpawn::Lane::Right);
}

TEST_F(PickUpDesignerTest, ATurnStartLeadsIntoTheTurnAndTheTurnRailAlwaysGetsItsCoins) {
    // Rows are the turn, left then right, and columns the lane, left to right. The two rows mirror
    // each other, since the lane on the inside of a left turn is the outside lane of a right turn.
    const float starts[2][3] = {{0.78f, 0.2625f, -0.1675f}, {-0.1675f, 0.2625f, 0.78f}};
    for (Turn turn : {Turn::Left, Turn::Right}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Tile& junction = Junction();
            mDesigner.Reset();
            mDesigner.SetAvalibeCoinsForSpawn(100);
            PickupSpawnArray lead = mDesigner.DesignSpawns(junction, *junction.mainRail, turn);
            ASSERT_TRUE(lead);
            EXPECT_EQ(mDesigner.lastSpawnConfiguration().result, Result::TurnStartSpawn);
            const PickupSpawn::Lane lane = mDesigner.lastSpawnConfiguration().lane;
            const float l = junction.leftTurnIntersectionLength;
            const float r = junction.rightTurnIntersectionLength;
            // Lanes lie 0.215 apart, so each reaches the turn at a different distance. For a left
            // turn with an intersection length of 5, the left lane ends at 5 - 0.215 - 0.35 =
            // 4.435, the middle at 5 and the right at 5.215.
            const float ends[2][3] = {{l - 0.215f - 0.35f, l, l + 0.215f}, {r + 0.215f, r, r - 0.215f - 0.35f}};
            const int side = turn == Turn::Left ? 0 : 1;
            EXPECT_LT(lead->back().pathLength, ends[side][static_cast<int>(lane)]);
            // Together with the line above, this places the last coin within one step of the
            // lane's end: one more coin would reach or pass it.
            EXPECT_GE(lead->back().pathLength + 0.35f, ends[side][static_cast<int>(lane)]);

            // An overdrawn bank shows that the turn rail's coins do not depend on it. This design
            // must directly follow the lead-in, whose lane and result it continues.
            mDesigner.SetAvalibeCoinsForSpawn(-100);
            BezierCurve& rail = turn == Turn::Left ? *junction.turnLeftRail : *junction.turnRightRail;
            PickupSpawnArray out = mDesigner.DesignSpawns(junction, rail, Turn::None);
            ASSERT_TRUE(out);
            EXPECT_NEAR(out->front().pathLength, starts[side][static_cast<int>(lane)], 1e-5f);
            // The line stops 0.6 short of the rail's end, which leaves a gap before the next tile.
            EXPECT_LT(out->back().pathLength, rail.length() - 0.6f);
            for (const PickupSpawn& spawn : *out) EXPECT_EQ(spawn.lane, lane);
        }
    }
}

TEST_F(PickUpDesignerTest, WithSwipeSteeringATurnStartKeepsToTheTurnsSideAndEndsBeforeTheJunction) {
    // Read at each design, not when the designer is made: the options window may switch it between runs.
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    // The profile was made the active one just above, so it can be used here without a null check.
    ProfileManager::profile()->controlOption = true;
    for (Turn turn : {Turn::Left, Turn::Right}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Tile& junction = Junction();
            mDesigner.Reset();
            mDesigner.SetAvalibeCoinsForSpawn(100);
            PickupSpawnArray lead = mDesigner.DesignSpawns(junction, *junction.mainRail, turn);
            ASSERT_TRUE(lead);
            EXPECT_EQ(mDesigner.lastSpawnConfiguration().result, Result::TurnStartSpawn);
            const bool left = turn == Turn::Left;
            EXPECT_EQ(mDesigner.lastSpawnConfiguration().lane, left ? PickupSpawn::Lane::Left : PickupSpawn::Lane::Right);
            // This is the same end as for the inside lane in the test before: the intersection
            // length less one lane width and one step. With swipe steering the lead-in keeps to
            // that lane, where it could otherwise take any of the three.
            const float end = (left ? junction.leftTurnIntersectionLength : junction.rightTurnIntersectionLength) - 0.215f - 0.35f;
            EXPECT_LT(lead->back().pathLength, end);
            EXPECT_GE(lead->back().pathLength + 0.35f, end);
            for (const PickupSpawn& spawn : *lead) EXPECT_EQ(spawn.lane, mDesigner.lastSpawnConfiguration().lane);
        }
    }
}

TEST_F(PickUpDesignerTest, InstructionsComeBeforeTheTurnEnd) {
    Tile& junction = Junction();
    mDesigner.SetAvalibeCoinsForSpawn(100);
    // Leading into a turn first leaves the designer expecting the turn's end. The next tile's
    // instructions must win over that.
    ASSERT_TRUE(mDesigner.DesignSpawns(junction, *junction.mainRail, Turn::Left));
    Tile& quiet = Clean(6.0f);
    // The tile carries both instructions, and NoPickups wins: not even the milestone bag is laid.
    quiet.instructions = MakeInstructions({std::make_shared<MileStonePickup>(), std::make_shared<NoPickups>()});
    EXPECT_EQ(mDesigner.DesignSpawns(quiet, *quiet.mainRail, Turn::None), nullptr);
    EXPECT_EQ(mDesigner.lastSpawnConfiguration().result, Result::TileSkipped);

    Tile& milestone = Clean(6.0f);
    milestone.instructions = MakeInstructions({std::make_shared<MileStonePickup>()});
    // The bank is emptied to show that the bag needs no coins. The tile's own gain still arrives:
    // 6 x 0.8 = 4.8, floored to 4.
    mDesigner.SetAvalibeCoinsForSpawn(0);
    PickupSpawnArray bag = mDesigner.DesignSpawns(milestone, *milestone.mainRail, Turn::None);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->size(), 1u);
    EXPECT_EQ(bag->front().type, PickUp::Type::MilestoneBag);
    EXPECT_EQ(bag->front().lane, PickupSpawn::Lane::Middle);
    EXPECT_NEAR(bag->front().pathLength, 2.6f, 1e-5f);
    EXPECT_EQ(mDesigner.avalibeCoinsForSpawn(), 4) << "the bag takes nothing from the bank";
    EXPECT_EQ(mDesigner.lastSpawnConfiguration().lane, PickupSpawn::Lane::Middle);
}

// How far past an obstacle's start the pack's jump arc runs (its last key's time).
float ArcLength() {
    const std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(PickUpDesigner::JumpConfigLocation);
    // A pack without the curve gives a length of 0, so the bounds below would then expect the line
    // to end at the obstacle itself.
    return curve ? curve->lastKeyTime() : 0.0f;
}

TEST_F(PickUpDesignerTest, ObstacleLinesAvoidJumpBlockedLanesAndArcOverTheRest) {
    // With all three lanes jump-blocked there is no lane left to lead over the obstacle, so even a
    // full bank gives no line.
    Tile& walls = ObstacleTile({Lane::JumpBlocked, Lane::JumpBlocked, Lane::JumpBlocked}, 4.0f);
    mDesigner.SetAvalibeCoinsForSpawn(100);
    EXPECT_EQ(mDesigner.DesignSpawns(walls, *walls.mainRail, Turn::None), nullptr);

    for (int attempt = 0; attempt < 20; ++attempt) {
        // The middle lane is the one that can be jumped, which makes the random choice of lane
        // certain. The attempts vary the rest of the design.
        Tile& tile = ObstacleTile({Lane::JumpBlocked, Lane::RunBlocked, Lane::JumpBlocked}, 4.0f);
        mDesigner.Reset();
        mDesigner.SetAvalibeCoinsForSpawn(100);
        PickupSpawnArray spawns = mDesigner.DesignSpawns(tile, *tile.mainRail, Turn::None);
        ASSERT_TRUE(spawns);
        EXPECT_EQ(mDesigner.lastSpawnConfiguration().result, Result::ObstacleSpawn);
        EXPECT_EQ(spawns->front().lane, PickupSpawn::Lane::Middle);
        // The arc's peak is above the obstacle; the last item ends it, the one before it lies straight.
        float highest = 0.0f;
        for (const PickupSpawn& spawn : *spawns) highest = std::max(highest, spawn.yPosition);
        // Coins on a clean tile lie at 0.3, so a height above 0.6 can come from the jump arc but
        // not from a straight run.
        EXPECT_GT(highest, 0.6f);
        // This also guards the index below, since size() - 2 is unsigned and would wrap round for
        // a line of one.
        ASSERT_GE(spawns->size(), 2u);
        EXPECT_FLOAT_EQ((*spawns)[spawns->size() - 2].xOffset, 0.0f);
        // It ends the arc's length past the obstacle, or at the tile's end.
        EXPECT_LE(spawns->back().pathLength, std::min(4.0f + ArcLength(), tile.length()) + 0.35f);
    }
}

TEST_F(PickUpDesignerTest, AtMostThirteenPickUpsLeadUpToAnObstacle) {
    for (float startPoint : {4.0f, 8.0f, 11.0f}) {
        // The tile is 14 long so that an obstacle starting at 11 still has road behind it for at
        // least part of the arc.
        Tile& tile = MakeTemplate("Far Obstacle", {{0, 0, 0}, {14, 0, 0}});
        SceneObject& child = tile.sceneObject().CreateInertChild("Rock");
        tile.obstacles.emplace_back(child.AddComponent<StaticObstacle>().get());
        tile.obstacleConfiguration = {Lane::RunBlocked, Lane::RunBlocked, Lane::RunBlocked};
        tile.obstacleStartPoint = startPoint;
        mDesigner.Reset();
        mDesigner.SetAvalibeCoinsForSpawn(100);
        PickupSpawnArray spawns = mDesigner.DesignSpawns(tile, *tile.mainRail, Turn::None);
        ASSERT_TRUE(spawns);
        int before = 0;
        for (const PickupSpawn& spawn : *spawns) before += spawn.pathLength < startPoint ? 1 : 0;
        // At 4.0 there is room for 12 pick-ups in front (4 / 0.35 = 11.4, rounded up), so all
        // stay. At 8.0 there would be 23 and at 11.0 there would be 32, so both are cut to 13.
        EXPECT_EQ(before, std::min(13, static_cast<int>(std::ceil(startPoint / 0.35f)))) << startPoint;
        // The arc ends past the obstacle by the curve's length, or at the tile's end.
        EXPECT_NEAR(spawns->back().pathLength, std::min(startPoint + ArcLength(), tile.length()), 0.36f) << startPoint;
    }
}

TEST_F(PickUpDesignerTest, ASingleBoostTypeAlternatesWithCoinsAtEachDueTime) {
    SessionConfig config;
    // The super coin is switched off because it would otherwise join the list, and the alternation
    // with coins applies when there is a single boost type.
    config.superCoinEnabled = false;
    config.shieldBoostLevel = 1;
    mDesigner.UpdatePossiblePickUpTypes(config);
    ASSERT_EQ(mDesigner.possiblePickUpTypes(), std::vector<PickUp::Type>{PickUp::Type::Shield});
    AdvanceGameTime(10.0f);
    std::vector<PickUp::Type> due;
    for (int i = 0; i < 5; ++i) {
        due.push_back(mDesigner.GetRandomPickUpType());
        // Within the boost's drop time only coins come (the gem is not due before 60 s).
        AdvanceGameTime(4.0f);
        EXPECT_EQ(mDesigner.GetRandomPickUpType(), PickUp::Type::Coin);
        // Each round takes 10.5 s, enough for the boost to be due again. The fifth round's last
        // draw falls at 56 s, still short of the 60 s after which a gem could upset the expected
        // order.
        AdvanceGameTime(6.5f);
    }
    EXPECT_EQ(due, (std::vector<PickUp::Type>{PickUp::Type::Shield, PickUp::Type::Coin, PickUp::Type::Shield, PickUp::Type::Coin,
                                              PickUp::Type::Shield}));
    AdvanceGameTime(60.0f);
    bool gem = false;
    // Once due, a gem comes by chance, so several draws are allowed for it. The loop stops at the
    // first one, and the check after it therefore runs with the gem's time just renewed.
    for (int i = 0; i < 40 && !gem; ++i) gem = mDesigner.GetRandomPickUpType() == PickUp::Type::Gem;
    EXPECT_TRUE(gem);
    EXPECT_NE(mDesigner.GetRandomPickUpType(), PickUp::Type::Gem) << "a gem stamps its time";
}

TEST_F(PickUpDesignerTest, SeveralBoostTypesNeverEndTwoArcsInARow) {
    SessionConfig config;
    // Two levels are set, yet three types are expected: the super coin is on in a default config
    // and comes first in the list.
    config.magnetBoostLevel = 1;
    config.scoreBoost = 1;
    mDesigner.UpdatePossiblePickUpTypes(config);
    EXPECT_EQ(mDesigner.possiblePickUpTypes(), (std::vector<PickUp::Type>{PickUp::Type::SuperCoin, PickUp::Type::Magnet, PickUp::Type::ScoreBoost}));
    PickUp::Type last = PickUp::Type::Coin;
    for (int i = 0; i < 30; ++i) {
        // Ten seconds before each draw make a boost due every time, so a plain coin here would be
        // an error.
        AdvanceGameTime(10.0f);
        PickUp::Type type = mDesigner.GetRandomPickUpType();
        // Skipping a gem leaves last unchanged, so the boosts on either side of it must differ as
        // well: after Magnet and Gem, another Magnet would fail.
        if (type == PickUp::Type::Gem) continue;
        EXPECT_NE(type, PickUp::Type::Coin);
        EXPECT_NE(type, last);
        last = type;
    }
}

}  // namespace
}  // namespace grim
