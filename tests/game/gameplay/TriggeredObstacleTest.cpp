/*
 * Checks traps that wait at rest until something springs them: the runner coming near, the chased
 * character passing, or the runner's collision. Springing plays the trigger sound and starts the
 * animation, and happens once until the trap is released and placed again. A collision springs the
 * trap first and then applies its response, which may switch off the collider or replace the main
 * part with debris. The last test covers the models: loading them, changing type in play, and
 * copies released before they start.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/TriggeredObstacle.h"
#include "tests/game/gameplay/RunRoadFixture.h"

namespace grim {
namespace {

using Type = TriggeredObstacle::ObstacleType;
using Trigger = TriggeredObstacle::TriggerType;
using Response = Obstacle::CollisionRespounce;

class TriggeredObstacleTest : public test::RunRoadFixture {
protected:
    // The pick-up manager has to be registered first, because the CatchRunner is handed a
    // reference to it.
    TriggeredObstacleTest() {
        CommonObjects::SetPickupManager(std::make_unique<PickUpManager>(runner()));
        CommonObjects::SetCatchRunner(std::make_unique<CatchRunner>(road(), runner(), *CommonObjects::pickupManager()));
    }

    // A trap as a tile copies it: an inert source made live, started and placed.
    TriggeredObstacle& MakeTrap(Type iType, Trigger iTrigger, float iTriggerDistance, bool iByCatch, const glm::vec3& iPosition) {
        TriggeredObstacle& trap = PlaceCopy<TriggeredObstacle>("Trap", iPosition, [&](TriggeredObstacle& ioSetUp) {
            ioSetUp.SetType(iType);
            ioSetUp.mTriggerType = iTrigger;
            ioSetUp.triggerDistance = iTriggerDistance;
            ioSetUp.mTriggeredByCatch = iByCatch;
        });
        // What a copy made at the origin may have sprung before it was placed.
        sounds().ClearPlays();
        return trap;
    }
    bool PlayedBreakSound() {
        for (const AudioPlayRecord& play : sounds().plays()) {
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // test for the prefix.
            if (play.clip.rfind("break-", 0) == 0) return true;
        }
        return false;
    }
    // Counts plays, where Played would just tell whether there was one, so that a trap springing
    // twice is noticed.
    int PlayCount(const std::string& iClip) {
        int count = 0;
        for (const AudioPlayRecord& play : sounds().plays()) count += play.clip == iClip ? 1 : 0;
        return count;
    }
};

TEST_F(TriggeredObstacleTest, ATrapSpringsOnceWhenTheRunnerComesWithinItsDistance) {
    const glm::vec3 runnerAt = runner().avatarPosition();
    const struct {
        const char* what;
        Trigger trigger;
        float sqrDistance;
        bool springs;
    } cases[] = {
        {"inside the distance", Trigger::Distance, 1.0f, true},
        {"at the distance", Trigger::Distance, 4.0f, true},
        {"just outside", Trigger::Distance, 4.2f, false},
        {"a collision trap ignores the distance", Trigger::OnCollision, 0.25f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The trigger distance of 4 is compared with the squared distance, so the trap reacts
        // within 2 units. The root turns each case's square back into a place on the road: 4.0
        // gives 2 units and springs, 4.2 gives about 2.05 and does not.
        TriggeredObstacle& trap = MakeTrap(Type::Thorns, c.trigger, 4.0f, false, runnerAt + glm::vec3(std::sqrt(c.sqrDistance), 0, 0));
        // The rest position is read before the first update, while the spikes cannot have moved
        // yet.
        const glm::vec3 rest = trap.mainPart()->transform().localPosition();
        EXPECT_FALSE(trap.triggered());
        // No time passes in this update, so the decision to spring and the sound are seen apart
        // from the movement that follows.
        trap.ObsticleUpdate(0.0f);
        EXPECT_EQ(trap.triggered(), c.springs);
        EXPECT_EQ(PlayCount(trap.onTriggerSound()), c.springs ? 1 : 0);
        for (int frame = 0; frame < 10; ++frame) {
            mEngine.Step(FrameTime);
            trap.ObsticleUpdate(FrameTime);
        }
        // The spikes rise out of the ground, once.
        EXPECT_EQ(trap.mainPart()->transform().localPosition() != rest, c.springs);
        // The runner is still within the distance during the ten frames, so a count of one shows
        // that a sprung trap does not spring again.
        EXPECT_EQ(PlayCount(trap.onTriggerSound()), c.springs ? 1 : 0);
        // Placed again, it is armed and at rest.
        trap.onRelease();
        trap.onPathPlacement();
        EXPECT_FALSE(trap.triggered());
        EXPECT_EQ(trap.mainPart()->transform().localPosition(), rest);
        // Besides the position, the animation has to stop, or it would move the armed trap away
        // from its rest.
        EXPECT_FALSE(trap.animation()->isPlaying());
    }
}

TEST_F(TriggeredObstacleTest, TheChasedCharacterSpringsATrapAsHePassesIt) {
    const glm::vec3 chased = CommonObjects::catchRunner()->railPosition();
    // Where the chased character is, seen from the trap, along the road.
    const struct {
        float along;
        bool byCatch;
        bool springs;
    } cases[] = {{-0.4f, true, false}, {-0.39f, true, true}, {0.0f, true, true}, {0.29f, true, true}, {0.3f, true, false},
                 {0.0f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.along << " " << c.byCatch);
        // Subtracting the offset puts the character that far along from the trap, so a negative
        // value means he has not reached it. The collision trigger with distance 0 keeps the
        // runner from springing it.
        TriggeredObstacle& trap = MakeTrap(Type::SRTrap, Trigger::OnCollision, 0.0f, c.byCatch, chased - glm::vec3(c.along, 0, 0));
        trap.ObsticleUpdate(FrameTime);
        // He springs it from just after 0.4 before the trap to just short of 0.3 past it, with
        // both ends left out: -0.39 and 0.29 spring, -0.4 and 0.3 do not. Without the catch flag
        // even standing on it does nothing.
        EXPECT_EQ(trap.triggered(), c.springs);
    }
}

TEST_F(TriggeredObstacleTest, ARunnerThatHitsTheTrapSpringsItBeforeTheResponse) {
    // Far beyond the trigger distance of 1, so the update before the collision leaves the trap
    // armed and the collision alone can spring it.
    const glm::vec3 far = runner().avatarPosition() + glm::vec3(50, 0, 0);
    const struct {
        const char* what;
        Type type;
        Response response;
        bool colliderOn, broken, breakSound;
    } cases[] = {
        {"knocked out", Type::Press, Response::KnockedOut, true, false, false},
        {"its collisions end", Type::SRTrap, Response::DisableCollisions, false, false, false},
        {"broken", Type::Thorns2, Response::DestroyedCollider, false, true, true},
        {"a broken door makes no break sound", Type::Door, Response::DestroyedCollider, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TriggeredObstacle& trap = MakeTrap(c.type, Trigger::Distance, 1.0f, false, far);
        trap.ObsticleUpdate(FrameTime);
        ASSERT_FALSE(trap.triggered());
        const Collision contact;
        trap.OnCollidedByRunner(c.response, contact);
        // The trigger type here is Distance, yet a hit springs the trap as well, whatever the
        // response.
        EXPECT_TRUE(trap.triggered());
        EXPECT_TRUE(Played(trap.onTriggerSound()));
        EXPECT_TRUE(trap.animation()->isPlaying());
        EXPECT_EQ(trap.GetComponent<BoxCollider>()->enabled(), c.colliderOn);
        EXPECT_EQ(trap.mainPart()->activeSelf(), !c.broken);
        // MakeTrap clears the recorded sounds, so the break sound of the Thorns2 case cannot be
        // mistaken for one of the door after it.
        EXPECT_EQ(PlayedBreakSound(), c.breakSound);
        for (const Ref<SceneObject>& piece : trap.debris().dynamicDebrisParts()) EXPECT_EQ(piece->activeSelf(), c.broken);
        // Released with its tile and placed again, it is whole.
        trap.onRelease();
        trap.onPathPlacement();
        EXPECT_TRUE(trap.mainPart()->activeSelf());
        EXPECT_TRUE(trap.GetComponent<BoxCollider>()->enabled());
    }
    EXPECT_STREQ(TriggeredObstacle::ModelName(Type::Door), "Door");
}

TEST_F(TriggeredObstacleTest, EveryTypeLoadsItsAnimatedModel) {
    const glm::vec3 far = runner().avatarPosition() + glm::vec3(50, 0, 0);
    for (Type type : {Type::SRTrap, Type::Press, Type::Thorns, Type::Thorns2, Type::Door}) {
        SCOPED_TRACE(TriggeredObstacle::ModelName(type));
        LogCapture log;
        TriggeredObstacle& trap = MakeTrap(type, Trigger::OnCollision, 0.0f, false, far);
        ASSERT_NE(trap.model(), nullptr);
        ASSERT_NE(trap.mainPart(), nullptr);
        EXPECT_NE(trap.mainPart()->name().find("Main"), std::string::npos);
        ASSERT_NE(trap.animation(), nullptr);
        EXPECT_NE(trap.animation()->clip(), nullptr);
        // The clip must not start with the object, since the trap has to wait for its trigger.
        EXPECT_FALSE(trap.animation()->playAutomatically());
        EXPECT_NE(trap.obstacleRenderer(), nullptr);
        EXPECT_FALSE(trap.debris().dynamicDebrisParts().empty());
        // A door belongs to no crush sound group, which is why breaking it is silent while the
        // other types sound of wood.
        EXPECT_EQ(trap.crushSoundGroup(), type == Type::Door ? Obstacle::CrushSoundGroup::None : Obstacle::CrushSoundGroup::Wood);
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;

        // Another type in play replaces the model.
        const Type other = type == Type::Door ? Type::Press : Type::Door;
        trap.SetType(other);
        // The change is reported as an error but still carried out, so a model is present
        // afterwards.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Changing active obstacle types while in play. This should not happen."));
        EXPECT_NE(trap.model(), nullptr);
        EXPECT_THROW(trap.SetType(Type::TypeCount), ArgumentOutOfRangeError);
    }

    // The pool releases its copies before they start: their models wait hidden until placed.
    SceneObject source("Pooled");
    source.AddComponent<TriggeredObstacle>()->SetType(Type::Press);
    TriggeredObstacle& pooled = *mEngine.scene().Instantiate(source)->GetComponent<TriggeredObstacle>();
    // Releasing comes before the step that starts the copy, so the start has to respect the
    // release and leave the trap hidden with its collider off.
    pooled.onRelease();
    mEngine.Step(0.0f);
    ASSERT_NE(pooled.model(), nullptr);
    // Asks about the hierarchy, since a model can be hidden by an inactive parent while its own
    // flag is still on.
    EXPECT_FALSE(pooled.model()->activeInHierarchy());
    EXPECT_FALSE(pooled.GetComponent<BoxCollider>()->enabled());
    pooled.onPathPlacement();
    EXPECT_TRUE(pooled.model()->activeInHierarchy());
    EXPECT_TRUE(pooled.GetComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace grim
