/*
 * Checks a trap whose pose follows from the runner's place on the road instead of from time. Each
 * update samples the swing at the trap's sync time less its distance ahead of the runner times its
 * oscillation factor. Once the runner is knocked out that distance stops changing, so the trap
 * carries on with its last step. The remaining tests cover breaking a trap, making it whole
 * through release and placement, and frames without allocations.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/SynchronizedObstacle.h"
#include "tests/game/gameplay/RunRoadFixture.h"

namespace grim {
namespace {

using Type = SynchronizedObstacle::ObstacleType;

class SynchronizedObstacleTest : public test::RunRoadFixture {
protected:
    // A trap as a tile copies it, iAhead units ahead of the runner along the road (+x).
    SynchronizedObstacle& MakeTrap(Type iType, float iSyncTime, float iOscillationMulty, float iAhead) {
        // The place is taken from the runner at the time of the call, so iAhead holds for that
        // moment and shrinks as the runner moves on.
        const glm::vec3 position = runner().railPosition() + glm::vec3(iAhead, 0, 0);
        return PlaceCopy<SynchronizedObstacle>("Swing", position, [&](SynchronizedObstacle& ioSetUp) {
            ioSetUp.SetType(iType);
            ioSetUp.syncTime = iSyncTime;
            ioSetUp.oscillationMulty = iOscillationMulty;
        });
    }
    static glm::quat Pose(const SynchronizedObstacle& iTrap) { return iTrap.mainPart()->transform().localRotation(); }
    // A quaternion and its negative stand for the same rotation, hence the absolute value. The dot
    // product of two unit quaternions nears 1 as the rotations meet.
    static bool SamePose(const glm::quat& iLeft, const glm::quat& iRight) { return std::abs(glm::dot(iLeft, iRight)) > 0.99999f; }
};

TEST_F(SynchronizedObstacleTest, ThePoseIsAFunctionOfWhereTheRunnerIs) {
    // Traps placed on the runner would knock it out, and a knocked-out runner's traps swing on.
    runner().SetDebugUnkillable(true);
    // Level with the runner the trap stands at its phase.
    SynchronizedObstacle& level = MakeTrap(Type::SwingAxe, 0.1f, 0.25f, 0.0f);
    level.ObsticleUpdate(FrameTime);
    EXPECT_FLOAT_EQ(level.lastSampleValue(), 0.1f);
    const glm::quat reference = Pose(level);

    const struct {
        const char* what;
        float syncTime, oscillationMulty, ahead;
        bool sameAsLevel;
    } cases[] = {
        {"4 ahead, one phase later", 1.1f, 0.25f, 4.0f, true},
        {"8 ahead, one loop more", 2.1f, 0.25f, 4.0f, true},
        {"a still trap anywhere", 0.1f, 0.0f, 11.0f, true},
        {"a quarter phase off", 0.1f, 0.25f, 1.0f, false},
        {"behind the runner", 0.1f, 0.25f, -2.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SynchronizedObstacle& trap = MakeTrap(Type::SwingAxe, c.syncTime, c.oscillationMulty, c.ahead);
        trap.ObsticleUpdate(FrameTime);
        // With factor 0.25, a sync time of 1.1 at 4 ahead gives 1.1 - 1.0 = 0.1, the reference
        // sample. A sync time of 2.1 gives 1.1, one whole loop further, so the pose is the same
        // though the sample differs. At 2 behind, 0.1 + 0.5 = 0.6 lands elsewhere in the loop.
        EXPECT_NEAR(trap.lastSampleValue(), c.syncTime - c.ahead * c.oscillationMulty, 1e-4f);
        EXPECT_EQ(SamePose(Pose(trap), reference), c.sameAsLevel);
        // Nothing but the runner moves it: a later frame poses it the same.
        mEngine.Step(FrameTime);
        trap.ObsticleUpdate(FrameTime);
        EXPECT_EQ(SamePose(Pose(trap), reference), c.sameAsLevel);
    }
}

TEST_F(SynchronizedObstacleTest, DuringAKnockOutTheTrapSwingsOnAtItsLastStep) {
    // The runner runs into the end of a junction it does not take.
    StartRun({"road_set_clean_tile_01", "road_set_turn_L_01"});
    SynchronizedObstacle& trap = MakeTrap(Type::SwingLog, 0.0f, 0.25f, 30.0f);
    float lastStep = 0.0f;
    // NAN marks that there is no sample yet, so the first frame yields no step.
    float previous = NAN;
    // The frame limit ends the loop if the knock-out never comes, and the assertion after it
    // reports that.
    for (int frame = 0; frame < 600 && !runner().knockedOut(); ++frame) {
        Step();
        trap.ObsticleUpdate(FrameTime);
        if (!std::isnan(previous)) lastStep = trap.lastSampleValue() - previous;
        previous = trap.lastSampleValue();
    }
    ASSERT_TRUE(runner().knockedOut());
    // A step of zero would let the loop below pass with a trap that stands still. The step is
    // positive because the runner comes nearer and the sample grows as the distance shrinks.
    ASSERT_GT(lastStep, 0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        trap.ObsticleUpdate(FrameTime);
        EXPECT_NEAR(trap.lastSampleValue() - previous, lastStep, 1e-4f);
        previous = trap.lastSampleValue();
    }
}

TEST_F(SynchronizedObstacleTest, ABrokenTrapIsWholeAgainWhenItsTileIsPlacedAgain) {
    for (Type type : {Type::SwingAxe, Type::SwingLog, Type::SatansWheel}) {
        SCOPED_TRACE(SynchronizedObstacle::ModelName(type));
        // Capturing starts before the trap is made, so that messages from loading its model are
        // seen too.
        LogCapture log;
        SynchronizedObstacle& trap = MakeTrap(type, 0.0f, 0.25f, 3.0f);
        ASSERT_NE(trap.mainPart(), nullptr);
        EXPECT_FALSE(trap.activeAnimationName().empty());
        EXPECT_GT(trap.activeAnimationTime(), 0.0f);
        EXPECT_NE(trap.obstacleRenderer(), nullptr);
        // The message is evaluated on failure alone, when there is at least one entry, so front()
        // is not called on an empty list.
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
        // Forgets what was played while the trap was set up, so a break sound found later comes
        // from the collision.
        sounds().ClearPlays();

        const Collision contact;
        trap.OnCollidedByRunner(Obstacle::CollisionRespounce::KnockedOut, contact);
        // A knock-out leaves the trap standing, whereas destroying the collider swaps the main
        // part for its debris pieces and switches the collider off.
        EXPECT_TRUE(trap.mainPart()->activeSelf());
        trap.OnCollidedByRunner(Obstacle::CollisionRespounce::DestroyedCollider, contact);
        EXPECT_FALSE(trap.mainPart()->activeSelf());
        EXPECT_FALSE(trap.GetComponent<BoxCollider>()->enabled());
        EXPECT_TRUE(Played("break-wood1") || Played("break-wood2"));
        for (const Ref<SceneObject>& piece : trap.debris().dynamicDebrisParts()) EXPECT_TRUE(piece->activeSelf());

        // Release comes before placement, the order in which a tile gives up its trap and takes it
        // into use again.
        trap.onRelease();
        trap.onPathPlacement();
        EXPECT_TRUE(trap.mainPart()->activeSelf());
        EXPECT_TRUE(trap.GetComponent<BoxCollider>()->enabled());
        for (const Ref<SceneObject>& piece : trap.debris().dynamicDebrisParts()) EXPECT_FALSE(piece->activeSelf());
        // TypeCount only marks the end of the enumeration and has no model to load.
        EXPECT_THROW(trap.SetType(Type::TypeCount), ArgumentOutOfRangeError);
    }
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(SynchronizedObstacleTest, ItsFramesAllocateNothing) {
    SynchronizedObstacle& trap = MakeTrap(Type::SatansWheel, 0.0f, 0.25f, 5.0f);
    // Frames run ahead of the measurement, so that work done on first use stays out of the count.
    for (int frame = 0; frame < 30; ++frame) trap.ObsticleUpdate(FrameTime);
    EXPECT_EQ(ObstacleFrameAllocations(trap, 120), 0);
}

}  // namespace
}  // namespace grim
