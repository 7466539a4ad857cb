/*
 * Checks how a rigid body moves when a scene is stepped by hand: gravity, impulses, drag, frozen
 * axes, spin, sleep and explosion pushes. Each test makes its pieces through MakePiece, sets what
 * it needs, advances the world with Step and compares the result with a value worked out from
 * simple mechanics. Sixty steps make one simulated second, so the step counts below are times in
 * sixtieths. Impulses change the velocity at once, which lets some tests check speed without
 * stepping at all.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace grim {
namespace {

// Collision detection is switched off on the pieces, so their motion comes from integration alone
// even where a test sets several near each other. Mass, drag and gravity keep their defaults: an
// impulse of 8 gives a speed of 8, and a piece falls unless its test turns gravity off.
class RigidbodyTest : public ::testing::Test, public test::PhysicsTestScene {
protected:
    Ref<Rigidbody> MakePiece(const glm::vec3& iPosition) {
        Ref<SceneObject> object = scene().CreateObject("DynamicDebris");
        object->transform().SetPosition(iPosition);
        Ref<Rigidbody> body = object->AddComponent<Rigidbody>();
        body->SetDetectCollisions(false);
        return body;
    }
};

TEST_F(RigidbodyTest, GravityPullsAFreeBodyDown) {
    // Checked first because the expected speed and height below are worked out from this value.
    EXPECT_EQ(world.gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Ref<Rigidbody> piece = MakePiece({0.0f, 10.0f, 0.0f});
    Step(60);
    EXPECT_NEAR(piece->velocity().y, -9.81f, 1e-3f);
    // One second of free fall: 4.9 m, within what 60 steps of the integration give.
    EXPECT_NEAR(piece->position().y, 10.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_EQ(piece->position().x, 0.0f);
    piece->SetUseGravity(false);
    // With gravity off and no drag nothing may touch the velocity, so the comparison after ten
    // more steps is exact.
    const float speed = piece->velocity().y;
    Step(10);
    EXPECT_EQ(piece->velocity().y, speed);
}

TEST_F(RigidbodyTest, ImpulsesDivideByMassAndDragSlowsTheBody) {
    Ref<Rigidbody> light = MakePiece({0.0f, 0.0f, 0.0f});
    Ref<Rigidbody> heavy = MakePiece({0.0f, 0.0f, 5.0f});
    Ref<Rigidbody> draggy = MakePiece({0.0f, 0.0f, 10.0f});
    heavy->SetMass(4.0f);
    draggy->SetDrag(2.0f);
    for (const auto& body : {light, heavy, draggy}) {
        body->SetUseGravity(false);
        body->AddImpulse({8.0f, 0.0f, 0.0f});
    }
    // Read before any step: 8 / 1 = 8 for the light body and 8 / 4 = 2 for the heavy one.
    EXPECT_EQ(light->velocity().x, 8.0f);
    EXPECT_EQ(heavy->velocity().x, 2.0f);
    // Half a second at constant speed: 8 * 0.5 = 4 and 2 * 0.5 = 1. A drag of 2 over that time
    // leaves roughly e^-1 of the speed, about 2.9, which is under the bound of 4.
    Step(30);
    EXPECT_NEAR(light->position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(heavy->position().x, 1.0f, 1e-4f);
    EXPECT_LT(draggy->velocity().x, 8.0f * 0.5f);
    EXPECT_GT(draggy->velocity().x, 0.0f);
    EXPECT_LT(draggy->position().x, light->position().x);
}

TEST_F(RigidbodyTest, FrozenAxesStayPutUntilTheConstraintsAreCleared) {
    Ref<Rigidbody> piece = MakePiece({1.0f, 2.0f, 3.0f});
    piece->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                          RigidbodyConstraints::FreezeRotationZ);
    // The impulse pushes along x, y and z alike, but only z is free: 3 + 5 * 10 / 60 is about
    // 3.83. Gravity is still on, so the frozen y has to withstand that as well.
    piece->AddImpulse({5.0f, 5.0f, 5.0f});
    piece->SetAngularVelocity({0.0f, 0.0f, 3.0f});
    Step(10);
    const glm::vec3 at = piece->position();
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_GT(at.z, 3.5f);
    EXPECT_EQ(piece->velocity().x, 0.0f);
    EXPECT_EQ(piece->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    piece->SetConstraints(RigidbodyConstraints::None);
    // Push and spin are given again, since the frozen steps left no x velocity to carry on from.
    // Now x reaches about 1 + 0.83, and y falls because gravity acts on it again.
    piece->AddImpulse({5.0f, 0.0f, 0.0f});
    piece->SetAngularVelocity({0.0f, 0.0f, 3.0f});
    Step(10);
    EXPECT_GT(piece->position().x, 1.5f);
    EXPECT_LT(piece->position().y, 2.0f);
    EXPECT_NE(piece->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(RigidbodyTest, SpinTurnsTheBodyAndAngularDragSlowsIt) {
    Ref<Rigidbody> piece = MakePiece({0.0f, 0.0f, 0.0f});
    piece->SetUseGravity(false);
    // Without angular drag, 60 steps at 90 degrees a second make exactly the quarter turn checked
    // below.
    piece->SetAngularDrag(0.0f);
    piece->SetAngularVelocity({0.0f, glm::radians(90.0f), 0.0f});
    Step(60);
    // A quarter turn about y takes +x to -z.
    const glm::vec3 x = piece->transform().TransformDirection({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(x.x, 0.0f, 1e-3f);
    EXPECT_NEAR(x.z, -1.0f, 1e-3f);
    piece->SetAngularDrag(1.0f);
    Step(10);
    EXPECT_LT(piece->angularVelocity().y, glm::radians(90.0f));
}

TEST_F(RigidbodyTest, ASleepingBodyKeepsStillUntilAnImpulseWakesIt) {
    Ref<Rigidbody> piece = MakePiece({0.0f, 5.0f, 0.0f});
    piece->SetVelocity({1.0f, 1.0f, 0.0f});
    // Sleep drops the velocity set just before, and gravity, though on, does not move the body
    // during the next 20 steps.
    piece->Sleep();
    EXPECT_TRUE(piece->IsSleeping());
    EXPECT_EQ(piece->velocity(), glm::vec3(0.0f));
    Step(20);
    EXPECT_EQ(piece->position(), glm::vec3(0.0f, 5.0f, 0.0f));
    piece->AddImpulse({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(piece->IsSleeping());
    // The impulse lifts the body by about 0.33 while gravity pulls it down by about 0.55, so it
    // ends a little below its start.
    Step(20);
    EXPECT_NE(piece->position(), glm::vec3(0.0f, 5.0f, 0.0f));
    // Woken by hand, a body falls again.
    piece->Sleep();
    const float height = piece->position().y;
    piece->WakeUp();
    Step(5);
    EXPECT_LT(piece->position().y, height);
}

TEST_F(RigidbodyTest, AnExplosionPushesAwayWithLessSpeedFurtherOutAndNoneBeyondTheRadius) {
    const glm::vec3 centre(0.0f, 0.0f, 0.0f);
    const float radius = 4.0f;
    // Larger than any speed here, so the first pass of the loop meets the check for falling speed.
    float previous = 1e9f;
    for (const float distance : {0.5f, 1.0f, 2.0f, 3.5f}) {
        SCOPED_TRACE(distance);
        Ref<Rigidbody> piece = MakePiece({distance, 0.0f, 0.0f});
        piece->SetMass(2.0f);
        piece->AddExplosionImpulse(60.0f, centre, radius, 0.0f);
        const glm::vec3 velocity = piece->velocity();
        // The strength falls linearly to zero at the radius and is then divided by the mass. At
        // distance 1 that is 60 * 0.75 / 2 = 22.5, and at 3.5 it is 60 * 0.125 / 2 = 3.75.
        EXPECT_NEAR(glm::length(velocity), 60.0f * (1.0f - distance / radius) / 2.0f, 1e-3f);
        EXPECT_GT(velocity.x, 0.0f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-6f);
        EXPECT_LT(glm::length(velocity), previous);
        previous = glm::length(velocity);
    }
    // A body exactly on the radius counts as out of reach, and a push that does nothing must not
    // wake a sleeper.
    for (const float distance : {4.0f, 6.0f}) {
        Ref<Rigidbody> piece = MakePiece({0.0f, 0.0f, distance});
        piece->Sleep();
        piece->AddExplosionImpulse(60.0f, centre, radius, 1.0f);
        EXPECT_EQ(piece->velocity(), glm::vec3(0.0f));
        EXPECT_TRUE(piece->IsSleeping());
    }
}

TEST_F(RigidbodyTest, TheUpwardsModifierLowersTheCentreForTheDirectionOnly) {
    Ref<Rigidbody> level = MakePiece({2.0f, 0.0f, 0.0f});
    level->AddExplosionImpulse(10.0f, {0.0f, 0.0f, 0.0f}, 4.0f, 1.0f);
    const glm::vec3 velocity = level->velocity();
    // Away from (0, -1, 0), at the strength of the true distance (2 of 4).
    EXPECT_NEAR(glm::length(velocity), 5.0f, 1e-4f);
    // From (0, -1, 0) to (2, 0, 0) the direction is (2, 1, 0), so the speed of 5 splits into about
    // 4.47 along x and 2.24 along y.
    EXPECT_NEAR(velocity.y / velocity.x, 0.5f, 1e-4f);
    Step(10);
    EXPECT_GT(level->position().x, 2.0f);
}

}  // namespace
}  // namespace grim
