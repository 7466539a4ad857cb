/*
 * Exercises the chased character by setting his separation from the runner, updating him and
 * reading where he stands, what state he is in and which planned pick-ups have dropped. The
 * separation is measured along the rails, so the fixture converts a tile entry and a length on it
 * into a separation before placing him. Dropping is tracked by a next-spawn index on each road
 * entry, which the tests reset when they plan their own coins. Calling StartRun again brings him
 * back to a fresh run between table rows, while the road, the runner and the statistics carry on.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/world/BezierCurve.h"
#include "game/world/MileStonePickup.h"
#include "game/world/Tile.h"
#include "tests/game/gameplay/RunFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Status = CatchRunner::Status;
using Lane = CatchRunner::SideStepPosition;

class CatchRunnerTest : public test::RunFixture {
protected:
    // The entry, built ahead first when the road does not reach it yet.
    QueueTilePath::TileRailPair& Pair(int iIndex) {
        // The loop's work is in its condition: each pass asks for the entry and, only if the path
        // is too short, builds one more tile. It ends when the entry exists, when another error
        // comes back or when building fails.
        QueueTilePath::TileRailPair* pair = nullptr;
        while (Road().GetTilePair(iIndex, pair) == RoadBuilder::TileRequestResult::PathNotBuilt && Road().BuildTile()) {
        }
        if (Road().GetTilePair(iIndex, pair) != RoadBuilder::TileRequestResult::Ok || !pair) {
            // ASSERT macros return from a void function only, so this one records a failure and
            // hands back an empty static entry to keep the reference valid.
            ADD_FAILURE() << "no entry " << iIndex;
            static QueueTilePath::TileRailPair none(nullptr, nullptr, nullptr);
            return none;
        }
        return *pair;
    }
    // Replaces what the designer planned on the entry: coins in the middle lane at these lengths.
    void Plan(int iIndex, std::initializer_list<float> iLengths) {
        auto spawns = std::make_shared<std::vector<PickupSpawn>>();
        for (float length : iLengths) spawns->emplace_back(PickUp::Type::Coin, PickupSpawn::Lane::Middle, length, 0.3f, 0.0f);
        Pair(iIndex).pickupSpawns = spawns;
        // The index counts the spawns already dropped, so without this reset some of the new coins
        // could count as dropped before he gets there.
        Pair(iIndex).nextSpawnIndex = 0;
    }
    // The separation that puts him iLength along the rail of entry iIndex.
    float SeparationTo(int iIndex, float iLength) {
        // Starts at the beginning of the runner's tile and adds the rails in between. With the
        // runner 4 along a rail of 10, length 1 on the next entry is -4 + 10 + 1 = 7 ahead. The
        // entry must not lie behind the runner's tile, since the loop adds rails forwards only.
        float separation = -Runner().tileLength();
        for (int index = Runner().tileIndex(); index < iIndex; ++index) separation += Pair(index).rail->length();
        return separation + iLength;
    }
    // Moves him without time passing.
    void PlaceAt(float iSeparation) {
        Chased().distanceFromRunner = iSeparation;
        // With a time step of zero the separation does not grow, so he lands exactly at the given
        // length while the update still handles tiles and pick-ups.
        Chased().Update(0.0f);
    }
};

TEST_F(CatchRunnerTest, HeRunsOnTheRailsAtASeparationThatGrowsSteadily) {
    EXPECT_EQ(Chased().status(), Status::Running);
    EXPECT_EQ(Chased().distanceFromRunner, 1.5f);
    Frames(0.5f);
    for (int second = 0; second < 4; ++second) {
        SCOPED_TRACE(second);
        const float before = Chased().distanceFromRunner;
        Frames(1.0f);
        // One second of frames should add exactly the speed; measuring the difference keeps errors
        // from earlier seconds out of each check.
        EXPECT_NEAR(Chased().distanceFromRunner - before, CatchRunner::SeparationSpeed, 1e-3f);
        // On the road the runner follows, that far ahead of it.
        const glm::vec3 expected = RoadPointAhead(Chased().distanceFromRunner);
        EXPECT_LT(glm::length(Chased().railPosition() - expected), 1e-3f);
        EXPECT_EQ(Chased().status(), Status::Running);
    }
}

TEST_F(CatchRunnerTest, InMonsterModeHeSettlesEightAheadOfTheMonster) {
    Runner().monsterComponent().SetState(MonsterComponent::State::Active);
    ASSERT_EQ(Runner().monsterComponent().speedUpEffect(), 0.0f);
    // The rate fits 0.75 * (8 - separation), limited to 0.75 either way: 8.5 gives -0.375, while
    // 10 is far enough for the full -0.75. The row at exactly 8 expects the full rate towards the
    // monster.
    const struct {
        float separation;
        float rate;
    } cases[] = {{10.0f, -0.75f}, {8.5f, -0.375f}, {8.0f, -0.75f}, {7.5f, 0.375f}, {3.0f, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separation);
        Chased().distanceFromRunner = c.separation;
        Chased().Update(0.1f);
        EXPECT_NEAR(Chased().distanceFromRunner - c.separation, c.rate * 0.1f, 1e-4f);
    }
}

TEST_F(CatchRunnerTest, HeDropsThePlannedPickUpsOfHisTileOnceHeIsPastThem) {
    Frame();
    const int index = Runner().tileIndex() + 1;
    Plan(index, {0.5f, 1.0f, 1.5f, 2.0f});
    // The entries before it are caught up first.
    PlaceAt(SeparationTo(index, 0.1f));
    // Counted after the earlier entries have been caught up, so the increases below come from this
    // tile's coins alone.
    const size_t active = Pickups().activePickUps().size();
    // A coin 0.1 behind him stays planned and one 0.6 behind has dropped: at 1.1 the coin at 0.5
    // is gone but the one at 1.0 is not. The repeated 1.6 shows that standing still drops nothing
    // twice.
    const struct {
        float length;
        int dropped;
    } steps[] = {{0.1f, 0}, {1.1f, 1}, {1.6f, 2}, {1.6f, 2}, {2.1f, 3}, {3.5f, 4}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.length);
        PlaceAt(SeparationTo(index, s.length));
        ASSERT_EQ(Chased().activeTile(), Pair(index).tile);
        EXPECT_EQ(Pair(index).nextSpawnIndex, s.dropped);
        EXPECT_EQ(Pickups().activePickUps().size(), active + static_cast<size_t>(s.dropped));
    }
    // Dropped 1.5 behind him, a coin is placed at once where it was planned: the rail point, the lane, the height.
    const PickupSpawn& last = (*Pair(index).pickupSpawns)[3];
    const glm::vec3 planned = Pair(index).tile->TransformRail(*Pair(index).rail, last.pathLength) + glm::vec3(0.0f, last.yPosition, 0.0f);
    const PickUp& coin = *Pickups().activePickUps().back();
    EXPECT_FALSE(coin.isSpawning());
    EXPECT_LT(glm::length(coin.position() - planned), 1e-3f);
}

TEST_F(CatchRunnerTest, AfterAResetTheFirstTilesPickUpsDropOnlyWhileHeIsOnIt) {
    Frame();
    ASSERT_EQ(Runner().tileIndex(), 0);
    const float tile0 = Pair(0).rail->length();
    // At tile0 - 0.3 the first coin is 0.7 behind him and the second still 0.1 ahead, so just one
    // drops before he leaves the tile.
    Plan(0, {tile0 - 1.0f, tile0 - 0.2f});
    Plan(1, {0.2f, 0.4f});
    Plan(2, {0.2f});
    // The special treatment of the first tile belongs to a fresh run, so the reset has to come
    // after the plans and before he moves.
    Chased().StartRun(mStats, false);
    // On tile 0, the first coin drops; then beyond it the second is skipped, while tile 1's are caught up.
    PlaceAt(SeparationTo(0, tile0 - 0.3f));
    EXPECT_EQ(Pair(0).nextSpawnIndex, 1);
    PlaceAt(SeparationTo(2, 1.0f));
    EXPECT_EQ(Pair(0).nextSpawnIndex, 1);
    EXPECT_EQ(Pair(1).nextSpawnIndex, 2);
    EXPECT_EQ(Pair(2).nextSpawnIndex, 1);

    // Straight beyond tile 0 after a reset: none of its coins drop.
    Plan(0, {0.5f});
    Plan(1, {0.5f});
    // This time he is never placed on tile 0, so its coin stays planned although tile 1's coin,
    // equally far behind, is caught up.
    Chased().StartRun(mStats, false);
    PlaceAt(SeparationTo(2, 1.0f));
    EXPECT_EQ(Pair(0).nextSpawnIndex, 0);
    EXPECT_EQ(Pair(1).nextSpawnIndex, 1);
}

TEST_F(CatchRunnerTest, WhileHiddenEveryTileBuiltHasItsPickUpsDroppedAtOnce) {
    Chased().SetStatus(Status::Hidden);
    const int head = Road().pathHeadIndex();
    // From entry 1: after a reset the first entry is never caught up.
    for (int index = 1; index <= head; ++index) {
        // An entry may have no plan at all; its index then has to be 0.
        const QueueTilePath::TileRailPair& pair = Pair(index);
        EXPECT_EQ(pair.nextSpawnIndex, pair.pickupSpawns ? static_cast<int>(pair.pickupSpawns->size()) : 0) << index;
    }
    int planned = 0;
    // Up to a junction, whose sides wait for the runner's choice.
    for (int built = 0; built < 12 && !Road().turnPending && Road().BuildTile(); ++built) {
        if (Road().turnPending) break;
        const QueueTilePath::TileRailPair& pair = Pair(Road().pathHeadIndex());
        const int count = pair.pickupSpawns ? static_cast<int>(pair.pickupSpawns->size()) : 0;
        EXPECT_EQ(pair.nextSpawnIndex, count);
        planned += count;
    }
    // Without this, a road that happened to plan no pick-ups would pass the comparisons above with
    // zeros.
    EXPECT_GT(planned, 0);
    for (const PickUp* pickUp : Pickups().activePickUps()) EXPECT_FALSE(pickUp->isSpawning());
}

TEST_F(CatchRunnerTest, TheMonsterCatchesHimOnlyWhileHeRunsAndTheRewardArrivesWithTheBag) {
    int captures = 0;
    auto subscription = Chased().OnCapturedByMonsterEvent.Add([&] { ++captures; });
    Frame();
    // Not while waiting or hidden, nor outside monster mode.
    const struct {
        Status status;
        bool monster;
    } refused[] = {{Status::Running, false}, {Status::Waiting, true}, {Status::Hidden, true}};
    for (const auto& r : refused) {
        SCOPED_TRACE(static_cast<int>(r.status));
        // The state has to be set before the status: entering the active state brings a hidden
        // character back to running, which would undo the Hidden row.
        Runner().monsterComponent().SetState(r.monster ? MonsterComponent::State::Active : MonsterComponent::State::Ready);
        Chased().SetStatus(r.status);
        Chased().distanceFromRunner = 0.42f;
        Chased().Update(Dt);
        EXPECT_EQ(captures, 0);
        Chased().StartRun(mStats, false);
    }
    // Leaving the active state and entering it again gives the real capture a clean start after
    // the refused rows.
    Runner().monsterComponent().SetState(MonsterComponent::State::Ready);
    Chased().StartRun(mStats, false);
    Runner().monsterComponent().SetState(MonsterComponent::State::Active);
    Chased().distanceFromRunner = 0.42f;
    Frame();
    const float caught = mTime;
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(Chased().status(), Status::PunchFlying);
    EXPECT_EQ(Stats().vezoCatch, 1);
    // The statistic counts the catch in the same frame, but the reward waits for the bag, so
    // nothing may have been handed over yet.
    EXPECT_TRUE(captureRewardTimes.empty());
    Frames(2.0f);
    ASSERT_EQ(captureRewardTimes.size(), 1u);
    // The reward is due 1.35 seconds after the catch; the tolerance of two and a half frames
    // allows for times that fall on frame boundaries.
    EXPECT_NEAR(captureRewardTimes[0] - caught, 1.35f, 2.5f * Dt);
    EXPECT_EQ(captures, 1);

    // Caught again: the run ends before the bag lands, and cleaning the effects hands it over at once.
    Chased().StartRun(mStats, false);
    Chased().distanceFromRunner = 0.42f;
    Frame();
    ASSERT_EQ(Stats().vezoCatch, 2);
    CommonObjects::fxManager()->Clean();
    ASSERT_EQ(captureRewardTimes.size(), 2u);
    // No frame runs between the catch and the cleaning, so the reward's time equals the current
    // time exactly.
    EXPECT_EQ(captureRewardTimes[1], mTime);
}

TEST_F(CatchRunnerTest, MonsterModeBringsAHiddenCharacterBackJustBeforeTheHidingDistance) {
    Frame();
    Chased().SetStatus(Status::Hidden);
    Runner().monsterComponent().SetState(MonsterComponent::State::Active);
    // No frame has passed since the state change, so it alone must restore his status, his
    // separation and his place on the road.
    EXPECT_EQ(Chased().status(), Status::Running);
    EXPECT_EQ(Chased().distanceFromRunner, 16.5f);
    EXPECT_LT(glm::length(Chased().railPosition() - RoadPointAhead(16.5f)), 1e-3f);
}

TEST_F(CatchRunnerTest, CarsAheadMakeHimJumpSlideOrStepAside) {
    using CarType = CarObstacle::CarType;
    using CarLane = CarObstacle::Lane;
    // A combine sends him to the middle and a truck to the half it does not block, both without a
    // jump. A small car is jumped in the lane he is in, unless it keeps to the other half, as in
    // the row with the car right and him left.
    const struct {
        CarType type;
        CarLane lane;
        Lane lane_before;
        bool jumps;
        Lane lane_after;
    } cases[] = {
        {CarType::Combine, CarLane::Both, Lane::Left, false, Lane::Middle},
        {CarType::Small, CarLane::Both, Lane::Left, true, Lane::Left},
        {CarType::Small, CarLane::Left, Lane::Left, true, Lane::Left},
        {CarType::Small, CarLane::Right, Lane::Left, false, Lane::Left},
        {CarType::Small, CarLane::Left, Lane::Middle, true, Lane::Middle},
        {CarType::Truck, CarLane::Left, Lane::Middle, false, Lane::Right},
        {CarType::Truck, CarLane::Right, Lane::Right, false, Lane::Left},
    };
    Frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(static_cast<int>(c.lane));
        SCOPED_TRACE(static_cast<int>(c.lane_before));
        Chased().StartRun(mStats, false);
        // Lanes are reached through the same car rules: a truck on one half pushes him to the
        // other, and a combine then brings him to the middle. Neither makes him jump, so a jump
        // seen later comes from the car under test.
        Chased().ProcessCarCollision(CarType::Truck, c.lane_before == Lane::Left ? CarLane::Right : CarLane::Left);
        if (c.lane_before == Lane::Middle) Chased().ProcessCarCollision(CarType::Combine, CarLane::Both);
        ASSERT_EQ(Chased().targetSideStepPosition(), c.lane_before);
        Chased().ProcessCarCollision(c.type, c.lane);
        EXPECT_EQ(Chased().jumpingAnimationActive(), c.jumps);
        EXPECT_EQ(Chased().targetSideStepPosition(), c.lane_after);
    }
    // Hidden, he ignores cars.
    Chased().StartRun(mStats, false);
    Chased().SetStatus(Status::Hidden);
    Chased().ProcessCarCollision(CarType::Small, CarLane::Both);
    EXPECT_FALSE(Chased().jumpingAnimationActive());
}

TEST_F(CatchRunnerTest, HisPlacementShiftsHimAlongHisLaneAsHeStandsAndThenTurnsHim) {
    Frames(0.5f);
    Chased().ProcessCarCollision(CarObstacle::CarType::Truck, CarObstacle::Lane::Right);
    ASSERT_EQ(Chased().targetSideStepPosition(), Lane::Left);
    float largestTurn = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        const Transform& root = Chased().avatar()->transform();
        // Read before the frame because the sideways shift uses the heading he had then; the
        // heading after the frame would give a different point once he leans.
        const glm::vec3 lateralBefore = root.TransformDirection({0.0f, 0.0f, 1.0f});
        const float yawBefore = root.eulerAngles().y;
        Frame();
        const glm::vec3 point = Chased().railPosition() + glm::vec3(0.0f, Chased().jumpValue(), 0.0f);
        EXPECT_LT(glm::length(root.position() - (point + lateralBefore * Chased().sideStepPosition())), 1e-4f);
        EXPECT_EQ(Chased().avatarPosition(), root.position());
        largestTurn = std::max(largestTurn, std::abs(root.eulerAngles().y - yawBefore));
    }
    // He leaned into the lane change, so the order showed.
    EXPECT_GT(largestTurn, 1.0f);
    EXPECT_GT(Chased().sideStepPosition(), 0.1f);
}

TEST_F(CatchRunnerTest, AJumpInItsSecondHalfRestartsMirroredAndOneInItsFirstHalfStartsOver) {
    Frame();
    // Jump time runs at 1.5 per second on a scale from 0 to 1. After 0.4 seconds it is 0.6, past
    // the middle, so a second car restarts it at 1 - 0.6 = 0.4; after 0.2 seconds it is 0.3 and
    // starts again from 0.
    const struct {
        float elapsed;
        float restartedAt;
    } cases[] = {{0.4f, 1.0f - 0.6f}, {0.2f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Chased().StartRun(mStats, false);
        Chased().ProcessCarCollision(CarObstacle::CarType::Small, CarObstacle::Lane::Both);
        Frames(c.elapsed);
        ASSERT_NEAR(Chased().jumpingAnimationTime(), 1.5f * c.elapsed, 1e-3f);
        Chased().ProcessCarCollision(CarObstacle::CarType::Small, CarObstacle::Lane::Both);
        EXPECT_NEAR(Chased().jumpingAnimationTime(), c.restartedAt, 1e-3f);
        EXPECT_TRUE(Chased().jumpingAnimationActive());
    }
}

TEST_F(CatchRunnerTest, HeWaitsAtAMilestoneTileUntilTheRunnerComesWithinTwo) {
    Frame();
    // The first entry he reaches more than 3 ahead: nearer, he does not stop.
    int index = Runner().tileIndex() + 1;
    while (SeparationTo(index, 0.1f) <= 3.0f) ++index;
    // The stop must lie nearer than the hiding distance, or he could vanish before he reaches it.
    ASSERT_LT(SeparationTo(index, Pair(index).rail->length() * 0.5f + 0.65f), CatchRunner::HideDistance);
    Pair(index).tile->instructions = MakeInstructions({std::make_shared<MileStonePickup>()});
    Plan(index, {0.5f, 5.5f});
    // He stops 0.6 beyond the middle of the rail, so a rail of 10 would stop him at 5.6.
    const float stop = Pair(index).rail->length() * 0.5f + 0.6f;
    // Entering the tile is what registers the milestone, so he is placed at its start before he is
    // moved past the stop.
    PlaceAt(SeparationTo(index, 0.1f));
    ASSERT_TRUE(Chased().pendingMilestone());
    EXPECT_NEAR(Chased().pendingMilestone()->railLength, stop, 1e-4f);
    PlaceAt(SeparationTo(index, stop + 0.05f));
    ASSERT_EQ(Chased().status(), Status::Waiting);
    // Everything planned on the milestone tile is dropped when he stops there.
    EXPECT_EQ(Pair(index).nextSpawnIndex, 2);
    const glm::vec3 waiting = Chased().railPosition();
    float elapsed = 0.0f;
    // The time limit keeps the test from hanging if the runner never comes near enough.
    while (Chased().status() == Status::Waiting && elapsed < 10.0f) {
        EXPECT_LT(glm::length(Chased().railPosition() - waiting), 1e-4f);
        Frame();
        elapsed += Dt;
    }
    ASSERT_EQ(Chased().status(), Status::Running);
    EXPECT_LT(glm::length(Runner().railPosition() - waiting), CatchRunner::WaitingBreakDistance);
    // The lower bound shows that he set off as soon as the runner came within the distance, not
    // some frames later.
    EXPECT_GT(glm::length(Runner().railPosition() - waiting), CatchRunner::WaitingBreakDistance - 0.2f);
    EXPECT_EQ(Chased().distanceFromRunner, 2.0f);
}

TEST_F(CatchRunnerTest, AKnockedOutRunnerWithinNineIsMockedAndTheSeparationThenStays) {
    Frame();
    Runner().Kill();
    ASSERT_TRUE(Runner().knockedOut());
    // The mocking range starts between 0.4 and 0.41 and ends between 9.0 and 9.2, judged by the
    // separation set before the update.
    const struct {
        float separation;
        bool mocks;
    } cases[] = {{0.4f, false}, {0.41f, true}, {5.0f, true}, {9.0f, true}, {9.2f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separation);
        Chased().StartRun(mStats, false);
        Chased().distanceFromRunner = c.separation;
        Chased().Update(Dt);
        EXPECT_EQ(Chased().status() == Status::RunnerMocking, c.mocks);
        const float separation = Chased().distanceFromRunner;
        // The update that starts the mocking still adds its growth; only from the next one on does
        // the separation stand still.
        EXPECT_NEAR(separation, c.separation + 2.75f * Dt, 1e-4f);
        Chased().Update(Dt);
        if (c.mocks) {
            EXPECT_EQ(Chased().distanceFromRunner, separation);
        } else {
            EXPECT_GT(Chased().distanceFromRunner, separation);
        }
    }
}

TEST_F(CatchRunnerTest, OnceThePoolsAreWarmHisFramesAndThePickUpsAllocateNothing) {
    // The player tilts towards the nearest pick-up ahead, so frames collect as well as drop.
    auto steer = [this] {
        float nearest = 6.0f;
        float tilt = 0.0f;
        for (const PickUp* pickUp : Pickups().activePickUps()) {
            const glm::vec3 local = Runner().InverseTransformPoint(pickUp->position());
            // Skips pick-ups level with or behind the runner and those farther than the best so
            // far, so the search begins with a reach of 6 and narrows.
            if (local.x <= 0.2f || local.x >= nearest) continue;
            nearest = local.x;
            tilt = std::clamp(local.z / RoadRunner::RoadWidth, -1.0f, 1.0f);
        }
        Runner().ProcessSideStepMovementInput(tilt);
    };
    // These frames fill the pools and lists, so that allocations made on first use are not counted
    // below.
    for (int frame = 0; frame < 600; ++frame) {
        steer();
        Frame();
    }
    const int coins = Stats().coins;
    const int spawned = Pickups().totalCoinsSpawned();
    long allocations = 0;
    for (int frame = 0; frame < 600; ++frame) {
        steer();
        // The frame is spelled out here so that the count can surround his update and the
        // pick-ups' alone; the road and the effects run outside it and may allocate.
        mTime += Dt;
        Runner().Update(Dt);
        const long before = test::AllocationCount();
        Chased().Update(Dt);
        Pickups().Update(Dt);
        allocations += test::AllocationCount() - before;
        Road().UpdatePath(Dt);
        CommonObjects::fxManager()->Update(Dt);
    }
    EXPECT_EQ(allocations, 0);
    // Frames that dropped and collected pick-ups.
    EXPECT_GT(Pickups().totalCoinsSpawned(), spawned);
    // Zero allocations would mean little if nothing had happened, so the measured frames must have
    // both spawned and collected coins.
    EXPECT_GT(Stats().coins, coins);
}

}  // namespace
}  // namespace grim
