#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/framework/SoundLooperSource.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/CollisionLogicComponent.h"
#include "tests/game/gameplay/RunRoadFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Lane = CarObstacle::Lane;
using Type = CarObstacle::CarType;

constexpr const char* CarTile = "road_set_carObstacle_4";
// Its left and middle lanes are blocked from 3.85 on.
constexpr const char* BarrierTile = "road_set_barrier_tile_01";
constexpr const char* CleanTile = "road_set_clean_tile_01";

class CarObstacleTest : public test::RunRoadFixture {
protected:
    // The car tile, then a barrier that closes the left lane; the road runs straight along +x.
    CarObstacle& StartOnCarRoad() {
        StartRun({CleanTile, CarTile, BarrierTile, CleanTile, CleanTile, CleanTile});
        mCarIndex = IndexOf(CarTile);
        mBarrierIndex = IndexOf(BarrierTile);
        EXPECT_GT(mCarIndex, 0);
        EXPECT_EQ(mBarrierIndex, mCarIndex + 1);
        CarObstacle* car = ObstacleOn<CarObstacle>(mCarIndex);
        EXPECT_NE(car, nullptr);
        return *car;
    }
    // Along the road from the car's anchor (the tiles from the car's on are straight).
    static float AlongFromAnchor(const CarObstacle& iCar, const glm::vec3& iPoint) { return iCar.transform().InverseTransformPoint(iPoint).x; }
    // How far the runner still is from the point where the car should meet it.
    static float RunnerDistance(const CarObstacle& iCar) { return -CarObstacle::ArrivalOffset - AlongFromAnchor(iCar, runner().railPosition()); }

    int mCarIndex = -1;
    int mBarrierIndex = -1;
};

TEST_F(CarObstacleTest, ACarWaitsInFrontOfATileThatClosesItsLaneAndDrivesOnWhenTheRunnerIsNear) {
    const struct {
        Lane lane;
        bool waits;
    } cases[] = {{Lane::Left, true}, {Lane::Right, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lane));
        CarObstacle& car = StartOnCarRoad();
        car.laneOverride = c.lane;
        const Tile& barrier = *TileAt(mBarrierIndex);
        // Where the barrier tile begins, and where its obstacles begin, seen from the anchor.
        const float barrierStart = AlongFromAnchor(car, barrier.tileStartPosition());
        const float waitingPoint = barrierStart + barrier.obstacleStartPoint - 1.0f;

        bool waited = false;
        bool droveThroughTheBarrier = false;
        bool droveAfterWaiting = false;
        float previous = NAN;
        while (RunnerDistance(car) > 0.0f) {
            Step();
            ASSERT_FALSE(runner().knockedOut());
            const float at = AlongFromAnchor(car, car.position());
            // The car is sampled 1.7 times the runner's remaining distance ahead of the runner.
            const float sample = AlongFromAnchor(car, runner().railPosition()) + CarObstacle::ApproachFactor * RunnerDistance(car);
            // Beyond the built road the car is not drawn.
            const Tile& head = *TileAt(road().pathHeadIndex());
            if (sample > AlongFromAnchor(car, head.tileEndPosition()) - 0.01f) continue;
            if (at > waitingPoint + 1e-3f) droveThroughTheBarrier = true;
            if (sample > barrierStart + 1e-3f && c.waits) {
                // Held on the barrier's tile, short of its obstacles.
                EXPECT_GE(at, barrierStart - 1e-3f);
                EXPECT_LE(at, std::min(sample, waitingPoint) + 1e-3f);
                if (!car.animateDriving()) {
                    waited = true;
                    if (!std::isnan(previous)) {
                        EXPECT_NEAR(at, previous, 1e-4f);
                    }
                }
            } else {
                EXPECT_NEAR(at, sample, 0.02f);
                EXPECT_TRUE(car.animateDriving());
                if (waited) droveAfterWaiting = true;
            }
            // On its own half of the road.
            EXPECT_NEAR(TileAt(mCarIndex)->transform().InverseTransformPoint(car.position()).z, car.sideStepOffset(), 0.02f);
            previous = at;
        }
        ASSERT_GT(AlongFromAnchor(car, runner().railPosition()), -8.0f) << "the runner started too close to see the car come";
        EXPECT_EQ(waited, c.waits);
        EXPECT_EQ(droveAfterWaiting, c.waits);
        EXPECT_EQ(droveThroughTheBarrier, !c.waits);
        // It meets the runner where the runner is.
        EXPECT_NEAR(AlongFromAnchor(car, car.position()), AlongFromAnchor(car, runner().railPosition()), 0.2f);
    }
}

TEST_F(CarObstacleTest, APassedCarRollsOnAndSlowsDownAndAHitOneStandsStill) {
    CarObstacle& car = StartOnCarRoad();
    car.laneOverride = Lane::Right;
    while (RunnerDistance(car) >= 0.0f) Step();
    float previous = AlongFromAnchor(car, car.position());
    float previousStep = CarObstacle::RollSpeed * FrameTime;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float at = AlongFromAnchor(car, car.position());
        const float step = previous - at;
        // Back along its tile, each frame less far.
        EXPECT_GT(step, 0.0f);
        EXPECT_LE(step, previousStep + 1e-5f);
        previous = at;
        previousStep = step;
    }
    EXPECT_LT(previousStep, 0.5f * CarObstacle::RollSpeed * FrameTime);

    // Hit by the runner, the next car stays where it is until its tile is released.
    CarObstacle& hit = StartOnCarRoad();
    for (int frame = 0; frame < 20; ++frame) Step();
    const Collision contact;
    hit.OnCollidedByRunner(Obstacle::CollisionRespounce::KnockedOut, contact);
    const glm::vec3 standing = hit.position();
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_TRUE(hit.collidedWithRunner());
    EXPECT_EQ(hit.position(), standing);
}

TEST_F(CarObstacleTest, LiveCarsAreThePlacedOnes) {
    CarObstacle& car = StartOnCarRoad();
    // The runner must get past the car, not crash into it.
    runner().SetDebugUnkillable(true);
    const auto listed = [&car] {
        const auto& live = CarObstacle::liveCars();
        return std::count(live.begin(), live.end(), &car);
    };
    EXPECT_EQ(listed(), 1);
    EXPECT_TRUE(car.enabled());
    // The runner leaves the car's tile far behind; the road releases it.
    while (TileAt(mCarIndex)) Step();
    EXPECT_EQ(listed(), 0);
    EXPECT_FALSE(car.enabled());
    EXPECT_FALSE(car.carTransform()->sceneObject().activeInHierarchy());
    for (const CarObstacle* live : CarObstacle::liveCars()) EXPECT_TRUE(live->enabled());
}

TEST_F(CarObstacleTest, InMonsterModeTheRulesSmashTheCarCrushedOrFlattenedByTheJump) {
    const struct {
        const char* what;
        Type type;
        Lane lane;
        bool jump;
        bool crushed, flattened;
    } cases[] = {
        {"small car on the left", Type::Small, Lane::Left, false, true, false},
        {"truck on the right", Type::Truck, Lane::Right, false, true, false},
        {"small car under a high jump", Type::Small, Lane::Right, true, false, true},
        {"truck under a high jump", Type::Truck, Lane::Left, true, false, true},
        {"the combine only loses its model", Type::Combine, Lane::Both, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CarObstacle& car = StartOnCarRoad();
        LogCapture log;
        car.SetType(c.type);
        car.laneOverride = c.lane;
        for (int frame = 0; frame < 10; ++frame) Step();
        if (c.jump) {
            runner().Jump();
            while (runner().jumpHeight() <= CarObstacle::FlattenJumpHeight) Step();
            ASSERT_TRUE(runner().isJumping());
        }
        // The monster's punch, as the rules answer it.
        Collision contact;
        contact.sceneObject = car.sceneObject().ref();
        contact.contacts.push_back({car.transform().position(), {-1, 0, 0}});
        ProcessCollisionRequest request;
        request.collision = &contact;
        request.runnerInMonsterMode = true;
        request.runnerIsJumping = c.jump;
        const std::optional<CollisionResult> result = CollisionLogicComponent(runner()).ProcessCollision(request);
        ASSERT_TRUE(result.has_value());
        ASSERT_EQ(result->obstacle, &car);
        car.OnCollidedByRunner(result->obstacleResponse, contact);

        EXPECT_FALSE(car.enabled());
        EXPECT_FALSE(car.drivingModel()->activeSelf());
        EXPECT_EQ(car.crushedModel() && car.crushedModel()->activeSelf(), c.crushed);
        EXPECT_EQ(car.flattenedModel() && car.flattenedModel()->activeSelf(), c.flattened);
        const auto& pieces = car.debris().dynamicDebrisParts();
        EXPECT_EQ(pieces.empty(), c.type == Type::Combine);
        for (const Ref<SceneObject>& piece : pieces) EXPECT_EQ(piece->activeSelf(), c.crushed);
        if (c.crushed) {
            // One of the three clips of the car's side plays.
            const std::string side = c.lane == Lane::Left ? "Crush_LeftSide_" : "Crush_RightSide_";
            int playing = 0;
            for (const auto& state : car.crushedModel()->GetComponent<Animation>()->states()) {
                if (!state->enabled()) continue;
                ++playing;
                EXPECT_EQ(state->name().rfind(side, 0), 0u) << state->name();
                EXPECT_GE(state->speed(), 1.0f);
            }
            EXPECT_EQ(playing, 1);
        }
        // Placed again, the car is whole.
        car.onRelease();
        car.onPathPlacement();
        EXPECT_TRUE(car.enabled());
        EXPECT_TRUE(car.drivingModel()->activeSelf());
        for (const Ref<SceneObject>& piece : pieces) EXPECT_FALSE(piece->activeSelf());
    }
}

TEST_F(CarObstacleTest, EachTypeHasItsModelsAndItsBounds) {
    const struct {
        Type type;
        Obstacle::ImpactType impact;
        bool broken;
    } cases[] = {{Type::Small, Obstacle::ImpactType::Wall, true},
                 {Type::Truck, Obstacle::ImpactType::Wall, true},
                 {Type::Combine, Obstacle::ImpactType::Slide, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CarObstacle& car = StartOnCarRoad();
        const Type before = car.type();
        LogCapture log;
        car.SetType(c.type);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Changing active car types while in play. This should not happen."), before != c.type);
        EXPECT_EQ(car.impact(), c.impact);
        ASSERT_NE(car.drivingModel(), nullptr);
        EXPECT_EQ(car.crushedModel() != nullptr, c.broken);
        EXPECT_EQ(car.flattenedModel() != nullptr, c.broken);
        EXPECT_EQ(car.debrisModel() != nullptr, c.broken);
        if (c.broken) {
            EXPECT_FALSE(car.crushedModel()->activeSelf());
            EXPECT_EQ(car.crushedModel()->GetComponent<Animation>()->GetClipCount(), 6u);
            for (const Ref<SceneObject>& piece : car.debris().dynamicDebrisParts()) EXPECT_FALSE(piece->activeSelf());
            EXPECT_FALSE(car.debris().dynamicDebrisParts().empty());
        }
        // The collider sits at the anchor, behind it along the road and standing on the rail.
        const BoxCollider& box = *car.GetComponent<BoxCollider>();
        EXPECT_LT(box.center().x, 0.0f);
        EXPECT_NEAR(box.center().y - box.size().y * 0.5f, 0.0f, 0.05f);
        EXPECT_EQ(car.transform().position(), TileAt(mCarIndex)->transform().TransformPoint({6, 0, 0.35f}));
    }
    CarObstacle& car = StartOnCarRoad();
    EXPECT_THROW(car.SetType(static_cast<Type>(3)), ArgumentOutOfRangeError);
    car.laneOverride = static_cast<Lane>(3);
    EXPECT_THROW(car.sideStepOffset(), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(CarObstacleTest, TheChasedCharacterTakesTheOtherHalfOfTheRoadFromATruck) {
    CommonObjects::SetPickupManager(std::make_unique<PickUpManager>(runner()));
    CommonObjects::SetCatchRunner(std::make_unique<CatchRunner>(road(), runner(), *CommonObjects::pickupManager()));
    CatchRunner& chased = *CommonObjects::catchRunner();
    const struct {
        Lane lane;
        CatchRunner::SideStepPosition dodge;
    } cases[] = {{Lane::Left, CatchRunner::SideStepPosition::Right}, {Lane::Right, CatchRunner::SideStepPosition::Left}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lane));
        StartRun({CleanTile, CarTile, CleanTile, CleanTile, CleanTile, CleanTile});
        chased.StartRun(runner().sessionStats(), false);
        CarObstacle& car = *ObstacleOn<CarObstacle>(IndexOf(CarTile));
        car.SetType(Type::Truck);
        car.laneOverride = c.lane;
        int frames = 0;
        while (!car.collidedWithCatchRunner() && RunnerDistance(car) > 0.0f && frames++ < 600) {
            mEngine.Step(FrameTime);
            runner().Update(FrameTime);
            chased.Update(FrameTime);
            road().Update(FrameTime);
        }
        ASSERT_TRUE(car.collidedWithCatchRunner());
        // A truck is never jumped: he takes the other half of the road, whichever lane he was in.
        EXPECT_EQ(chased.targetSideStepPosition(), c.dodge);
        // Within the truck's reach behind its front, on the road beside it.
        const glm::vec3 seen = car.carTransform()->InverseTransformPoint(chased.railPosition());
        EXPECT_GT(seen.x, car.catchRunnerTriggerDistance());
        EXPECT_LT(seen.x, 1.0f);
    }
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(CarObstacleTest, ItsFramesAllocateNothingWhileItWaitsComesAndRollsOn) {
    // Once through everything the frames below do, so lazily made things exist.
    CarObstacle& warm = StartOnCarRoad();
    while (AlongFromAnchor(warm, runner().railPosition()) < 2.0f) Step();

    CarObstacle& car = StartOnCarRoad();
    for (int frame = 0; frame < 3; ++frame) Step();
    long allocations = 0;
    int frames = 0;
    while (AlongFromAnchor(car, runner().railPosition()) < 2.0f) {
        mEngine.Step(FrameTime);
        runner().Update(FrameTime);
        const long before = test::AllocationCount();
        car.ObsticleUpdate(FrameTime);
        allocations += test::AllocationCount() - before;
        ++frames;
    }
    EXPECT_GT(frames, 100);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(CarObstacleTest, AKnockOutSlowsAnApproachingCarToAStop) {
    // The runner crashes into the barrier's middle lane while the car beyond it still comes.
    StartRun({CleanTile, BarrierTile, CarTile, CleanTile, CleanTile, CleanTile});
    CarObstacle& car = *ObstacleOn<CarObstacle>(IndexOf(CarTile));
    car.laneOverride = Lane::Right;
    for (int frame = 0; frame < 600 && !runner().knockedOut(); ++frame) Step();
    ASSERT_TRUE(runner().knockedOut());
    ASSERT_GT(RunnerDistance(car), 0.0f);
    glm::vec3 previous = car.position();
    float firstStep = NAN;
    float previousStep = INFINITY;
    bool cameOnWhileTheRunnerLay = false;
    for (int frame = 0; frame < 150; ++frame) {
        const glm::vec3 runnerWas = runner().railPosition();
        Step();
        // Still coming towards the runner, each frame less far.
        const float step = AlongFromAnchor(car, previous) - AlongFromAnchor(car, car.position());
        if (std::isnan(firstStep)) firstStep = step;
        EXPECT_GE(step, -1e-4f);
        EXPECT_LE(step, previousStep + 1e-4f);
        if (glm::length(runner().railPosition() - runnerWas) < 1e-5f && step > 1e-3f) cameOnWhileTheRunnerLay = true;
        previous = car.position();
        previousStep = step;
    }
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_TRUE(cameOnWhileTheRunnerLay);
    EXPECT_LT(previousStep, 0.05f * firstStep);
    // It never reaches the knocked-out runner.
    EXPECT_GT(AlongFromAnchor(car, car.position()), AlongFromAnchor(car, runner().railPosition()) + 0.5f);
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

// The start-up gives the pooled cars their motor loops, so no placement during a run makes one; the
// clip is still drawn at the first placement, where a new loop drew it, so a seed's road stays.
TEST_F(CarObstacleTest, ACarsMotorLoopIsMadeAheadSilentAndItsFirstPlacementDrawsAsANewLoopDoes) {
    const Tile* carTile = Named(CarTile);
    ASSERT_NE(carTile, nullptr);
    Tile* ahead = TilePool::GetTile(carTile->Id());
    ASSERT_NE(ahead, nullptr);
    CarObstacle* readied = ahead->GetComponentInChildren<CarObstacle>().get();
    ASSERT_NE(readied, nullptr);
    ASSERT_FALSE(readied->motorLoop()) << "a pooled car waits without its loop until the start-up makes it";
    CarObstacle::CreateMotorLoops();
    ASSERT_TRUE(readied->motorLoop());
    EXPECT_FALSE(readied->motorLoop()->enabled()) << "an idle car's motor is silent";
    const std::shared_ptr<SoundLooperSource> loop = readied->motorLoop();

    // A copy made afterwards makes its loop at its placement, as the car always did.
    Tile* late = TilePool::InstantiateTile(carTile->Id());
    ASSERT_NE(late, nullptr);
    mEngine.Step(0.0f);
    CarObstacle* plain = late->GetComponentInChildren<CarObstacle>().get();
    ASSERT_NE(plain, nullptr);
    ASSERT_FALSE(plain->motorLoop());

    Random::Shared().Seed(11);
    plain->onPathPlacement();
    const uint64_t afterPlain = Random::Shared().NextBits();
    Random::Shared().Seed(11);
    readied->onPathPlacement();
    EXPECT_EQ(Random::Shared().NextBits(), afterPlain);
    EXPECT_EQ(readied->motorLoop(), loop) << "the loop made ahead is the one that plays";
    EXPECT_TRUE(loop->enabled());
    ASSERT_TRUE(loop->clip());
    EXPECT_EQ(loop->clip(), plain->motorLoop()->clip());
}

}  // namespace
}  // namespace grim
