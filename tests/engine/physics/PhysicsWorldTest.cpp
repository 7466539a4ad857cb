/*
 * Drives whole frames through the engine and checks which contacts a capsule body hears, with
 * which normal and how often, and where the body ends up. Most tests first step once with the pair
 * apart, then move the body or change a collider and step again, because contacts are raised
 * inside a step and not by the setters. The later tests cover frame order, allocation counts and a
 * large road of boxes, where the contacts heard are compared with a list made by testing every box
 * on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <tuple>

#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RootScript.h"
#include "engine/physics/CapsuleBoxTest.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using test::PhysicsTestScene;
using test::RunnerBody;

// The runner's capsule bottom sits this far above its body's position.
constexpr float CapsuleBottom = 0.06f;

// Compares each component separately, so a failure names the axis that is off. A tolerance of zero
// asks for exact equality.
void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-3f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

// Each test gets a fresh engine and world from PhysicsTestScene, so contacts cannot carry over
// from one test to the next.
class PhysicsWorldTest : public ::testing::Test, public PhysicsTestScene {};

TEST_F(PhysicsWorldTest, FastMoveThroughAThinBoxReportsOneContactOnItsFront) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {0.02f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.5f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    // This first step settles the starting pose with no contact, so the one counted later must
    // come from the move.
    ASSERT_EQ(runner.contactCount(), 0u);

    runner.body->SetPosition({1.5f, 0.0f, 0.0f});  // 3 m in one frame, far more than the box is thick
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    const Collision& collision = runner.contacts->collisions.front();
    EXPECT_EQ(collision.sceneObject.get(), &box->sceneObject());
    EXPECT_EQ(collision.collider.get(), box.get());
    EXPECT_EQ(collision.thisCollider.get(), runner.capsule.get());
    // The normal points from the box towards the runner, who came from -x. The contact point lies
    // on the front face, at half the thickness of 0.02, which is x = -0.01.
    ExpectNear(runner.lastContact().normal, {-1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(runner.lastContact().point.x, -0.01f, 1e-3f);
    // The body is frozen along x, so the contact is reported without holding back a move made by
    // code, and the full 3 m are covered.
    ExpectNear(runner.body->position(), {1.5f, 0.0f, 0.0f});

    // Further frames at rest on the far side must not report the passed box again.
    Step(10);
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, FastFallOntoAThinPlateIsHeldOnItsTop) {
    MakeBox({0.0f, 0.0f, 0.0f}, {1.0f, 0.02f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 1.0f, 0.0f});
    // Without a sweep, the capsule's bottom would go from 1.06 to below -0.9 in one step and miss
    // the plate, whose top is at 0.01.
    runner.body->SetVelocity({0.0f, -120.0f, 0.0f});  // 2 m per frame
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.lastContact().normal, {0.0f, 1.0f, 0.0f});
    // The body's position is below the plate's top when the capsule rests on it: 0.01 - 0.06 =
    // -0.05.
    EXPECT_NEAR(runner.body->position().y, 0.01f - CapsuleBottom, 1e-3f);
    EXPECT_EQ(runner.body->velocity().y, 0.0f);
    // Gravity pulls the body into the plate on each of these frames, yet the resting contact must
    // neither be reported again nor let it sink.
    Step(30);
    EXPECT_EQ(runner.contactCount(), 1u);
    EXPECT_NEAR(runner.body->position().y, 0.01f - CapsuleBottom, 1e-3f);
}

// One straight move from a clear pose to a pose inside the box, with the normal expected from the
// side that is reached first. The heading turns the box about y, in degrees.
struct ApproachCase {
    const char* name;
    float heading;
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 normal;
};

class PhysicsWorldApproachTest : public ::testing::TestWithParam<ApproachCase>, public PhysicsTestScene {};

// One box, top at 0.5 and front face at x = -0.5 (for heading 0); the side met first is the one reported.
TEST_P(PhysicsWorldApproachTest, TheSideMetFirstGivesTheNormal) {
    // In DownOntoTheTop the capsule's bottom falls from 1.26 to 0.26 and reaches the top at 0.5
    // after 0.76 of the way. By then x is -0.6 + 0.76 * 0.8 = 0.008, well over the box, so the
    // answer is up. In LowIntoTheFront the capsule reaches x = -0.59 about halfway, with its
    // bottom near 0.36 and so below the top, which gives the front.
    const ApproachCase& c = GetParam();
    MakeBox({0.0f, 0.25f, 0.0f}, {1.0f, 0.5f, 1.0f}, c.heading);
    // This body is left unfrozen, unlike the runner's, so the reported normal is checked for a
    // body that can be pushed along any axis.
    RunnerBody runner = MakeRunner(c.from, false);
    runner.body->SetUseGravity(false);
    Step();
    ASSERT_EQ(runner.contactCount(), 0u);
    runner.body->SetPosition(c.to);
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.lastContact().normal, c.normal);
}

// In the last case heading 90 turns the box's local -x face towards world +z, so the same front is
// met from +z and its normal must come out in world space.
INSTANTIATE_TEST_SUITE_P(
    Approaches, PhysicsWorldApproachTest,
    ::testing::Values(ApproachCase{"DownOntoTheTop", 0.0f, {-0.6f, 1.2f, 0.0f}, {0.2f, 0.2f, 0.0f}, {0, 1, 0}},
                      ApproachCase{"LowIntoTheFront", 0.0f, {-1.2f, 0.4f, 0.0f}, {0.0f, 0.2f, 0.0f}, {-1, 0, 0}},
                      ApproachCase{"IntoTheSide", 0.0f, {0.0f, 0.1f, -1.0f}, {0.0f, 0.1f, 0.0f}, {0, 0, -1}},
                      ApproachCase{"IntoTheFrontOfATurnedBox", 90.0f, {0.0f, 0.1f, 1.5f}, {0.0f, 0.1f, 0.0f},
                                   {0, 0, 1}}),
    [](const ::testing::TestParamInfo<ApproachCase>& iInfo) { return std::string(iInfo.param.name); });

TEST_F(PhysicsWorldTest, BodyComingDownOntoATopStaysOnItAndFallsPastItsEnd) {
    // A car roof from x = 0 to x = 2, 0.5 high; the runner moves along x by code as it does on a rail.
    MakeBox({1.0f, 0.25f, 0.0f}, {2.0f, 0.5f, 1.0f});
    // The capsule's bottom starts 0.56 above the roof and takes about 20 frames to fall that far.
    // At 0.03 per frame the runner is then near x = 0.9, with plenty of roof left.
    RunnerBody runner = MakeRunner({0.3f, 1.0f, 0.0f});
    const float onTop = 0.5f - CapsuleBottom;
    bool landed = false;
    bool fellAfterEnd = false;
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec3 at = runner.body->position();
        // Only x is advanced and y is handed back as read, so falling and being held come from the
        // physics step alone.
        runner.body->SetPosition({at.x + 0.03f, at.y, at.z});
        Step();
        const glm::vec3 now = runner.body->position();
        // The height is checked only while the body's axis is over the roof. Past x = 2 the round
        // bottom may sink beside the edge while still touching it.
        if (now.x < 2.0f) {
            EXPECT_GE(now.y, onTop - 1e-3f) << "sank into the roof at x " << now.x;
        }
        if (std::abs(now.y - onTop) < 1e-3f) {
            landed = true;
            EXPECT_EQ(runner.body->velocity().y, 0.0f);
        }
        // At 2.2 the capsule's back, 0.09 behind its axis, is clear of the roof's end at 2.0, so
        // nothing can hold it up any longer.
        if (now.x > 2.2f && now.y < onTop - 0.1f) fellAfterEnd = true;
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(fellAfterEnd);
    // The whole ride counts as one contact, although the body moved along the roof on every frame.
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.contacts->collisions.front().contacts.front().normal, {0, 1, 0});
}

TEST_F(PhysicsWorldTest, TeleportRaisesNothingOnTheWayNorAtTheDestination) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.5f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    // The first teleport crosses the whole box, and the second ends in its middle. Neither the
    // path nor the overlap at the end may raise a contact, even over five further steps.
    runner.body->Teleport({1.5f, 0.0f, 0.0f});
    Step();
    runner.body->Teleport({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(runner.contactCount(), 0u);
    ExpectNear(runner.body->position(), {0.0f, 0.0f, 0.0f});

    // A code move is swept again: out, then back in.
    runner.body->SetPosition({1.5f, 0.0f, 0.0f});
    // Leaving the box must not count as meeting it. The total of one leaves room only for the move
    // back in.
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, CapsuleBesideABoxReportsNothing) {
    // The box's side face is at z = 0.5; the runner stands and runs past it at small gaps.
    MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // The smallest gap of 1 mm is narrower than the one that keeps a contact alive after touching,
    // so this also shows that nearness alone does not begin a contact.
    for (const float gap : {0.001f, 0.05f, 0.3f}) {
        SCOPED_TRACE(gap);
        RunnerBody runner = MakeRunner({-2.0f, 0.0f, 0.5f + 0.09f + gap});
        runner.body->SetUseGravity(false);
        Step(10);
        // Forty moves of 0.1 carry the runner from x = -2 to x = 2, past both ends of the box.
        for (int frame = 0; frame < 40; ++frame) {
            const glm::vec3 at = runner.body->position();
            runner.body->SetPosition({at.x + 0.1f, at.y, at.z});
            Step();
        }
        EXPECT_EQ(runner.contactCount(), 0u);
        // Each gap gets a new runner with its own recorder, and the old one is removed so that it
        // takes no part in the next round.
        runner.object->Destroy();
    }
}

TEST_F(PhysicsWorldTest, ContactBeginsAgainOnlyAfterSeparation) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    // In, through, 5 mm clear of the back face (within the separation gap), and back in.
    for (const float x : {-0.2f, 0.0f, 0.2f, 0.345f, 0.0f}) {
        // The capsule is clear of the back face once x exceeds 0.25 + 0.09 = 0.34, so 0.345 leaves
        // a gap of 5 mm. That is too little to end the contact, and the move back to 0 therefore
        // reports nothing.
        runner.body->SetPosition({x, 0.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(runner.contactCount(), 1u);
    runner.body->SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    // At x = 1 the pair has truly separated, so coming back counts anew. This time the approach is
    // from the other side and the normal is +x.
    ASSERT_EQ(runner.contactCount(), 2u);
    ExpectNear(runner.lastContact().normal, {1.0f, 0.0f, 0.0f});
}

// Ways to make a touching pair stop existing for a while: through either collider, through the
// object that carries one, or by replacing the box altogether.
enum class SwitchOff { DisableBox, DeactivateBoxObject, DisableCapsule, DestroyAndRemakeBox };

// Supplies the test name suffix. GoogleTest needs these to be unique and made of letters, digits
// and underscores, so a new enumerator needs a case here.
std::string SwitchName(const ::testing::TestParamInfo<SwitchOff>& iInfo) {
    switch (iInfo.param) {
        case SwitchOff::DisableBox: return "DisableBox";
        case SwitchOff::DeactivateBoxObject: return "DeactivateBoxObject";
        case SwitchOff::DisableCapsule: return "DisableCapsule";
        case SwitchOff::DestroyAndRemakeBox: return "DestroyAndRemakeBox";
    }
    return "Unknown";
}

class PhysicsWorldSwitchTest : public ::testing::TestWithParam<SwitchOff>, public PhysicsTestScene {};

TEST_P(PhysicsWorldSwitchTest, ASwitchedOffAndOnColliderReportsAgain) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 0.0f, 0.0f});  // standing inside the box
    runner.body->SetUseGravity(false);
    // The body starts inside the box and never moves, so the overlap found by the first of these
    // steps is the only contact in three.
    Step(3);
    ASSERT_EQ(runner.contactCount(), 1u);
    switch (GetParam()) {
        case SwitchOff::DisableBox:
            box->SetEnabled(false);
            Step(2);
            box->SetEnabled(true);
            break;
        case SwitchOff::DeactivateBoxObject:
            box->sceneObject().SetActive(false);
            Step(2);
            box->sceneObject().SetActive(true);
            break;
        case SwitchOff::DisableCapsule:
            runner.capsule->SetEnabled(false);
            Step(2);
            runner.capsule->SetEnabled(true);
            break;
        case SwitchOff::DestroyAndRemakeBox:
            // The new box stands in the same place but is another collider, so the contact
            // remembered for the old one must not silence it.
            box->sceneObject().Destroy();
            Step(2);
            MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
            break;
    }
    // Switching back on raises nothing by itself. The new contact waits for the next step, and the
    // steps after that add no more.
    EXPECT_EQ(runner.contactCount(), 1u);
    Step(3);
    EXPECT_EQ(runner.contactCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Switches, PhysicsWorldSwitchTest,
                         ::testing::Values(SwitchOff::DisableBox, SwitchOff::DeactivateBoxObject,
                                           SwitchOff::DisableCapsule, SwitchOff::DestroyAndRemakeBox),
                         SwitchName);

TEST_F(PhysicsWorldTest, OffAndOnWithinOneFrameStillReportsAgain) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    // At the next step the box looks just as it did at the last one, so comparing enabled states
    // between steps would miss this. The switch itself has to end the old contact.
    box->SetEnabled(false);
    box->SetEnabled(true);
    Step();
    EXPECT_EQ(runner.contactCount(), 2u);
    box->sceneObject().SetActive(false);
    box->sceneObject().SetActive(true);
    Step();
    EXPECT_EQ(runner.contactCount(), 3u);
    runner.capsule->SetEnabled(false);
    runner.capsule->SetEnabled(true);
    Step();
    EXPECT_EQ(runner.contactCount(), 4u);
    // Each switch earned exactly one report, and steps without a switch add none.
    Step(3);
    EXPECT_EQ(runner.contactCount(), 4u);
}

TEST_F(PhysicsWorldTest, ResizingABoxOntoTheBodyBeginsAContact) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 0.0f, 0.8f});
    runner.body->SetUseGravity(false);
    Step(2);
    ASSERT_EQ(runner.contactCount(), 0u);
    // The runner's near side is at 0.8 - 0.09 = 0.71. Growing the depth from 1 to 1.5 moves the
    // face from 0.5 to 0.75, so it now overlaps a body that has not moved at all.
    box->SetSize({1.0f, 1.0f, 1.5f});
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.lastContact().normal, {0.0f, 0.0f, 1.0f});
}

TEST_F(PhysicsWorldTest, TheGuiLayerNeverTakesPart) {
    Ref<BoxCollider> guiBox = MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    // The layer is changed after the collider was added, so the world cannot rely on the layer it
    // had on joining.
    guiBox->sceneObject().SetLayer(GuiSpace::Layer);
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(runner.contactCount(), 0u);

    // Back on an ordinary layer it is met; a capsule on the GUI layer meets nothing.
    guiBox->sceneObject().SetLayer(0);
    // Nothing moves here. The change of layer alone brings the overlapping pair into play.
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
    runner.object->SetLayer(GuiSpace::Layer);
    // Going fully out and back in would earn a second contact on an ordinary layer, as the
    // separation test shows.
    runner.body->SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, DiscreteDetectionTestsOnlyTheEndPose) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.02f, 1.0f, 1.0f});
    // Both poses are 1.5 m from a box 0.02 thick, so only the path between them touches it. The
    // same move is reported once with the sweep and not at all without it.
    for (const bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        RunnerBody runner = MakeRunner({-1.5f, 0.0f, 0.0f});
        runner.body->SetUseGravity(false);
        runner.body->SetContinuousDetection(continuous);
        Step();
        runner.body->SetPosition({1.5f, 0.0f, 0.0f});
        Step();
        EXPECT_EQ(runner.contactCount(), continuous ? 1u : 0u);
        runner.object->Destroy();
    }
}

// Who owns the box and which bodies detect collisions. The value of boxBodyDetects is read only
// when boxHasBody is set.
struct BoxOwnerCase {
    const char* name;
    bool boxHasBody;
    bool boxBodyDetects;
    bool runnerDetects;
    size_t contacts;
};

class PhysicsWorldDetectTest : public ::testing::TestWithParam<BoxOwnerCase>, public PhysicsTestScene {};

TEST_P(PhysicsWorldDetectTest, OnlyBodiesThatDetectCollisionsMeet) {
    const BoxOwnerCase& c = GetParam();
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    if (c.boxHasBody) {
        // The body is added to an object whose collider already exists, so the box has to find its
        // new owner after joining the world.
        Ref<Rigidbody> piece = box->sceneObject().AddComponent<Rigidbody>();
        piece->SetUseGravity(false);
        piece->SetDetectCollisions(c.boxBodyDetects);
    }
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    runner.body->SetDetectCollisions(c.runnerDetects);
    Step();
    // The move from x = -1 to 1 passes right through the box, so a pair that is allowed to meet
    // must report exactly one contact.
    runner.body->SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), c.contacts);
}

INSTANTIATE_TEST_SUITE_P(Owners, PhysicsWorldDetectTest,
                         ::testing::Values(BoxOwnerCase{"StillBox", false, false, true, 1},
                                           BoxOwnerCase{"BoxOnADetectingBody", true, true, true, 1},
                                           BoxOwnerCase{"BoxOnALoosePiece", true, false, true, 0},
                                           BoxOwnerCase{"RunnerNotDetecting", false, false, false, 0}),
                         [](const ::testing::TestParamInfo<BoxOwnerCase>& iInfo) { return std::string(iInfo.param.name); });

TEST_F(PhysicsWorldTest, ATimeScaleOfZeroMovesNothing) {
    RunnerBody runner = MakeRunner({0.0f, 2.0f, 0.0f});
    runner.body->SetVelocity({0.0f, 3.0f, 0.0f});
    engine.time().SetTimeScale(0.0f);
    Step(30);
    // The tolerance of zero is deliberate: a step with no time may not shift the body even by a
    // rounding error, and gravity may not touch its velocity.
    ExpectNear(runner.body->position(), {0.0f, 2.0f, 0.0f}, 0.0f);
    EXPECT_EQ(runner.body->velocity().y, 3.0f);
    engine.time().SetTimeScale(1.0f);
    // With time running again, the kept velocity lifts the body by about 3 / 60 = 0.05, less a few
    // millimetres for gravity.
    Step();
    EXPECT_GT(runner.body->position().y, 2.0f);
}

// Records, in the game's frame step, what the physics of that frame already did.
class ProbeScript : public RootScript {
public:
    // Keeps its own copy of the handles, which refer to the same body and recorder as the test's.
    explicit ProbeScript(const RunnerBody& iRunner) : mRunner(iRunner) {}
    void OnFrame() override {
        heights.push_back(mRunner.body->position().y);
        contactsSeen.push_back(mRunner.contactCount());
    }
    std::vector<float> heights;
    std::vector<size_t> contactsSeen;

private:
    RunnerBody mRunner;
};

TEST_F(PhysicsWorldTest, OneStepPerFrameRunsBeforeTheGamesFrameStep) {
    MakeBox({0.0f, -0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 0.1f, 0.0f});
    // The box's top is at 0 and the capsule's bottom at 0.16. A frame at 12 m/s covers 0.2, which
    // is enough to land.
    runner.body->SetVelocity({0.0f, -12.0f, 0.0f});  // reaches the box's top in the first frame
    auto probe = std::make_unique<ProbeScript>(runner);
    // The reference is taken before ownership moves to the engine, since the unique pointer is
    // empty afterwards.
    ProbeScript& seen = *probe;
    engine.SetRootScript(std::move(probe));
    Step();
    ASSERT_EQ(seen.heights.size(), 1u);
    // The script already sees the landed height and the contact in the first frame, so physics ran
    // before it. Had the order been reversed, it would have read 0.1 and no contacts.
    EXPECT_NEAR(seen.heights[0], -CapsuleBottom, 1e-3f);
    EXPECT_EQ(seen.contactsSeen[0], 1u);
    // With the scaled delta: at half speed a free body falls by half the step.
    runner.body->Teleport({5.0f, 10.0f, 0.0f});
    runner.body->SetVelocity({0.0f, -6.0f, 0.0f});
    engine.time().SetTimeScale(0.5f);
    Step();
    // Velocity takes gravity first and the position then uses the new velocity. With a delta of
    // 1/120 s the speed becomes about -6.082 and the height about 9.9493. Moving before adding
    // gravity would differ by about 0.0007, far more than the tolerance.
    EXPECT_NEAR(seen.heights[1], 10.0f + (-6.0f - 9.81f * FrameTime * 0.5f) * FrameTime * 0.5f, 1e-5f);
}

TEST_F(PhysicsWorldTest, ADisabledListenerHearsNothingAndAThrowingOneDoesNotStopTheOthers) {
    class Thrower : public ComponentOf<Thrower, Component, CollisionListener> {
    public:
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("listener failed"); }
    };
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    runner.object->AddComponent<Thrower>();
    Ref<test::ContactRecorder> quiet = runner.object->AddComponent<test::ContactRecorder>();
    // This recorder sits on the same object as the others, so being disabled is the only reason
    // for it to stay empty.
    quiet->SetEnabled(false);
    Step();
    // Capturing starts just before the step that makes the contact. The exception has to end up in
    // the log and not leave Step, where it would fail the test.
    LogCapture log;
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
    EXPECT_TRUE(quiet->collisions.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener failed"));
}

// A released road switches off every obstacle box at once: the free list always has room for all
// the entries, so that allocates nothing however many boxes go at a time.
TEST_F(PhysicsWorldTest, SwitchingOffEveryBoxAtOnceAllocatesNothing) {
    std::vector<Ref<BoxCollider>> boxes;
    // Boxes of 1 m stand 2 m apart and there is no body, so the test is about joining and leaving,
    // not contacts.
    for (int i = 0; i < 300; ++i) boxes.push_back(MakeBox({0.0f, 0.0f, 2.0f * static_cast<float>(i)}, glm::vec3(1.0f)));
    Step();
    // The second round repeats the check once entries have been given up and taken again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const long before = test::AllocationCount();
        // Only switching off is measured. Switching on and the step after it lie outside the
        // counted span.
        for (const Ref<BoxCollider>& box : boxes) box->SetEnabled(false);
        EXPECT_EQ(test::AllocationCount() - before, 0);
        for (const Ref<BoxCollider>& box : boxes) box->SetEnabled(true);
        Step();
    }
}

TEST_F(PhysicsWorldTest, AWorldMadeLaterTakesInTheCollidersAlreadyAlive) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    // The new world becomes the current one, although the box and the runner were made while the
    // engine's world was.
    PhysicsWorld late(scene());
    ASSERT_EQ(PhysicsWorld::Current(), &late);
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    // The late world is stepped directly, because engine.Step is not shown to drive it. Its first
    // step must already know both colliders to find the overlap.
    late.Step(FrameTime);
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, AStepAllocatesNothingOnceWarmedUpWhileContactsBeginAndTilesComeBack) {
    class ContactCounter : public ComponentOf<ContactCounter, Component, CollisionListener> {
    public:
        void OnCollisionEnter(const Collision&) override { ++count; }
        int count = 0;
    };
    // Four tiles of five 1 m floor boxes; the tile left behind is switched off, moved ahead and on.
    constexpr int Tiles = 4;
    std::vector<Ref<SceneObject>> tiles;
    for (int t = 0; t < Tiles; ++t) {
        Ref<SceneObject> tile = scene().CreateObject("Tile");
        tile->transform().SetPosition({0.0f, 0.0f, t * 5.0f});
        for (int p = 0; p < 5; ++p) {
            Ref<BoxCollider> floor = MakeBox({0.0f, -0.5f, p + 0.5f}, {2.0f, 1.0f, 1.0f});
            // The box keeps its local position under the tile, so tile t covers z from 5t to 5t +
            // 5 and the four together make a floor of 20 m.
            floor->transform().SetParent(&tile->transform(), false);
        }
        tiles.push_back(tile);
    }
    RunnerBody runner = MakeRunner({0.0f, 0.0f, 0.2f});
    // The recorder keeps copies; the counter keeps nothing.
    runner.contacts->Destroy();
    // A recorder's growing vector would allocate on each contact and spoil the count. After this,
    // runner.contacts must not be used, so contacts are read from the counter.
    Ref<ContactCounter> heard = runner.object->AddComponent<ContactCounter>();
    size_t next = 0;
    int recycled = 0;
    const auto frame = [&] {
        const glm::vec3 at = runner.body->position();
        runner.body->SetPosition({at.x, at.y, at.z + 0.1f});
        SceneObject& behind = *tiles[next];
        // A tile is 5 m long, so it is taken once the runner is more than 1 m past its end and no
        // longer stands on it. It then moves 20 m ahead, which closes the row again.
        if (behind.transform().position().z + 6.0f < at.z) {
            behind.SetActive(false);
            behind.transform().Translate({0.0f, 0.0f, Tiles * 5.0f}, true);
            behind.SetActive(true);
            next = (next + 1) % tiles.size();
            ++recycled;
        }
        Step();
    };
    // At 0.1 m per frame the warm-up covers 40 m, two full laps of the tiles, so containers can
    // reach their lasting size before counting begins.
    for (int i = 0; i < 400; ++i) frame();
    const int contactsBefore = heard->count;
    const int recycledBefore = recycled;
    const long before = test::AllocationCount();
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // The measured 200 frames cover 20 m, or about 20 new boxes and 4 tiles. The limits are one
    // lower because the span may start or end partway through one. They show that the work really
    // happened while nothing was allocated.
    EXPECT_GE(heard->count - contactsBefore, 19);
    EXPECT_GE(recycled - recycledBefore, 3);
    EXPECT_NEAR(runner.body->position().y, -CapsuleBottom, 1e-3f);
}

// A road of boxes for comparing the world's sweeps with testing every box one by one: tiles of boxes
// turned, tilted and scaled, a long box, a flat one, one on the GUI layer, one on a piece that never
// collides and one on a body that does.
struct RoadOfBoxes {
    // BuildRoad fills these with 30 tiles of six boxes each, so the first 180 entries of boxes
    // belong to tiles and five special ones follow. Change relies on that layout.
    std::vector<Ref<SceneObject>> tiles;
    // In the order they joined the world.
    std::vector<Ref<BoxCollider>> boxes;
    // This body does not detect collisions, so boxes under it are not met until the body is
    // destroyed.
    Ref<Rigidbody> loosePiece;
    Ref<Rigidbody> detectingPiece;
};

// Changes made after the world has placed the boxes. Each one can leave stored bounds, owners or
// layers out of date if the world fails to notice it.
enum class RoadChange { None, TilesRecycled, BoxesResized, BoxesOntoPieces, LayersSwitched, BodiesAddedToTiles, BodyDestroyed };

struct SweepCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
    bool continuous;
};

// Walks from the object itself towards the root and stops at the first body, so a nearer body
// decides even when another sits higher up.
const Rigidbody* BodyAbove(const Transform& iTransform) {
    for (const Transform* t = &iTransform; t; t = t->parent()) {
        if (Ref<Rigidbody> body = t->sceneObject().GetComponent<Rigidbody>()) return body.get();
    }
    return nullptr;
}

// The boxes the runner's capsule, moved by iOffset, meets along iMotion when every box is tested on
// its own from its transform: earliest first, ties in the order the boxes joined.
std::vector<const Collider*> MetOneByOne(const RoadOfBoxes& iRoad, const RunnerBody& iRunner, const glm::vec3& iOffset,
                                         const glm::vec3& iMotion) {
    std::vector<std::pair<float, const Collider*>> met;
    // Callers use this in two ways: no offset and a motion for a sweep, or an offset and no motion
    // to test one pose.
    const CapsuleShape capsule = iRunner.capsule->worldShape();
    const CapsuleShape moved{capsule.a + iOffset, capsule.b + iOffset, capsule.radius};
    for (const Ref<BoxCollider>& box : iRoad.boxes) {
        // A destroyed box leaves an empty handle in the list, which must be checked before
        // anything is asked of it.
        if (!box || !box->isActiveAndEnabled() || box->sceneObject().layer() == GuiSpace::Layer) continue;
        const Rigidbody* owner = BodyAbove(box->transform());
        if (owner && !owner->detectCollisions()) continue;
        const Transform& t = box->transform();
        // The shape is built afresh from the transform on every call, so nothing remembered by the
        // world can leak into the expected result. The absolute value keeps half sizes from going
        // negative under a mirrored scale.
        const OrientedBox shape{t.TransformPoint(box->center()), t.rotation(), glm::abs(box->size() * t.lossyScale()) * 0.5f};
        if (const std::optional<float> touch = CapsuleBoxTest(shape, moved).FirstTouch(iMotion)) {
            met.emplace_back(*touch, box.get());
        }
    }
    // The stable sort keeps boxes with equal fractions in the order of iRoad.boxes. The test
    // compares whole lists, so an unstable sort could fail it at random.
    std::stable_sort(met.begin(), met.end(), [](const auto& iA, const auto& iB) { return iA.first < iB.first; });
    std::vector<const Collider*> boxes;
    for (const auto& [fraction, box] : met) boxes.push_back(box);
    return boxes;
}

// Lists the colliders in the order they were heard. Passing the earlier count as iFrom leaves out
// contacts already checked.
std::vector<const Collider*> Heard(const RunnerBody& iRunner, size_t iFrom) {
    std::vector<const Collider*> boxes;
    for (size_t i = iFrom; i < iRunner.contacts->collisions.size(); ++i) {
        boxes.push_back(iRunner.contacts->collisions[i].collider.get());
    }
    return boxes;
}

class PhysicsWorldBroadPhaseTest : public ::testing::TestWithParam<std::tuple<SweepCase, RoadChange>>,
                                   public PhysicsTestScene {
protected:
    RoadOfBoxes BuildRoad() {
        RoadOfBoxes road;
        // The standard fixes the output of this generator for a given seed but not that of its
        // distributions, so the scaling is done by hand to give the same road with every library.
        std::mt19937 draw(12);
        const auto uniform = [&draw](float iLow, float iHigh) {
            return iLow + (iHigh - iLow) * static_cast<float>(draw() / 4294967296.0);
        };
        for (int t = 0; t < 30; ++t) {
            Ref<SceneObject> tile = scene().CreateObject("Tile");
            tile->transform().SetPosition({0.0f, 0.0f, t * 10.0f});
            tile->transform().SetEulerAngles({0.0f, uniform(-5.0f, 5.0f), 0.0f});
            // The uneven scale reaches parts that are themselves turned, which puts the world's
            // use of rotation and scale to a harder test.
            if (t % 4 == 0) tile->transform().SetLocalScale({1.2f, 1.0f, 0.8f});
            for (int p = 0; p < 6; ++p) {
                Ref<SceneObject> part = scene().CreateObject("Part", &tile->transform());
                // Values inside braces are drawn from left to right. With a parenthesised call the
                // order would be unspecified and the road could differ between compilers.
                part->transform().SetLocalPosition({uniform(-4.0f, 4.0f), uniform(-0.2f, 1.2f), uniform(0.0f, 10.0f)});
                part->transform().SetLocalEulerAngles({p % 3 == 0 ? uniform(-20.0f, 20.0f) : 0.0f, uniform(0.0f, 360.0f), 0.0f});
                Ref<BoxCollider> box = part->AddComponent<BoxCollider>();
                box->SetSize({uniform(0.05f, 2.5f), uniform(0.05f, 2.5f), uniform(0.05f, 2.5f)});
                road.boxes.push_back(box);
            }
            road.tiles.push_back(tile);
        }
        // At 80 m this box spans z from 110 to 190 and so runs alongside eight tiles. A search
        // that looked only near box centres would miss it.
        road.boxes.push_back(MakeBox({2.5f, 0.4f, 150.0f}, {0.5f, 0.5f, 80.0f}));
        // With no height, this box is a plane at y = 0.35.
        road.boxes.push_back(MakeBox({-1.0f, 0.35f, 60.0f}, {3.0f, 0.0f, 3.0f}));
        Ref<BoxCollider> gui = MakeBox({0.0f, 0.3f, 30.0f}, {2.0f, 2.0f, 2.0f});
        gui->sceneObject().SetLayer(GuiSpace::Layer);
        road.boxes.push_back(gui);
        Ref<SceneObject> loose = scene().CreateObject("Debris");
        loose->transform().SetPosition({0.0f, 0.3f, 90.0f});
        road.loosePiece = loose->AddComponent<Rigidbody>();
        road.loosePiece->SetUseGravity(false);
        road.loosePiece->SetDetectCollisions(false);
        // Here the collider joins after its body, the reverse of what BodiesAddedToTiles does.
        road.boxes.push_back(loose->AddComponent<BoxCollider>());
        road.boxes.back()->SetSize({2.0f, 2.0f, 2.0f});
        Ref<SceneObject> detecting = scene().CreateObject("Car");
        detecting->transform().SetPosition({0.5f, 0.3f, 110.0f});
        road.detectingPiece = detecting->AddComponent<Rigidbody>();
        road.detectingPiece->SetUseGravity(false);
        road.boxes.push_back(detecting->AddComponent<BoxCollider>());
        road.boxes.back()->SetSize({1.5f, 1.5f, 1.5f});
        return road;
    }

    void Change(RoadChange iChange, RoadOfBoxes& ioRoad) {
        switch (iChange) {
            case RoadChange::None: break;
            case RoadChange::TilesRecycled:
                // Tiles 0 to 7 go from z 0-70 to 300-370, straight after the last tile at 290.
                // Only the parent is moved, so its boxes must be found at their new places through
                // it.
                for (int t = 0; t < 8; ++t) ioRoad.tiles[t]->transform().Translate({0.0f, 0.0f, 300.0f}, true);
                break;
            case RoadChange::BoxesResized:
                for (size_t i = 0; i < ioRoad.boxes.size(); i += 4) ioRoad.boxes[i]->SetSize(ioRoad.boxes[i]->size() * glm::vec3(1.6f, 1.0f, 2.5f));
                break;
            case RoadChange::BoxesOntoPieces:
                // Stopping at 180 keeps the special boxes where they are. Multiples of ten go to
                // the loose piece and stop being met, while the other multiples of five go to the
                // piece that detects.
                for (size_t i = 0; i < 180; i += 5) {
                    const Ref<Rigidbody>& piece = i % 10 == 0 ? ioRoad.loosePiece : ioRoad.detectingPiece;
                    ioRoad.boxes[i]->transform().SetParent(&piece->transform(), true);
                }
                break;
            case RoadChange::LayersSwitched:
                // This takes the first box of each tile and also entry 180, the long box. The loop
                // below puts that one straight back, so it goes off and on within one frame, and
                // it brings the former GUI box into play.
                for (size_t i = 0; i < ioRoad.boxes.size(); i += 6) ioRoad.boxes[i]->sceneObject().SetLayer(GuiSpace::Layer);
                for (const Ref<BoxCollider>& box : ioRoad.boxes) {
                    if (box->sceneObject().name() == "Box") box->sceneObject().SetLayer(0);
                }
                break;
            case RoadChange::BodiesAddedToTiles:
                for (int t = 3; t < 30; t += 4) {
                    Ref<Rigidbody> body = ioRoad.tiles[t]->AddComponent<Rigidbody>();
                    body->SetUseGravity(false);
                    // Tiles 3, 11, 19 and 27 get a detecting body, and 7, 15 and 23 one that does
                    // not, so whole tiles drop out at once.
                    body->SetDetectCollisions(t % 8 == 3);
                }
                break;
            case RoadChange::BodyDestroyed: ioRoad.loosePiece->Destroy(); break;
        }
    }
};

TEST_P(PhysicsWorldBroadPhaseTest, SweepsMeetWhatTestingEveryBoxMeets) {
    const auto& [sweep, change] = GetParam();
    RoadOfBoxes road = BuildRoad();
    Step();  // the world has placed every box before the change
    Change(change, road);
    RunnerBody runner = MakeRunner(sweep.from, false);
    runner.body->SetUseGravity(false);
    runner.body->SetContinuousDetection(sweep.continuous);

    // The expected list is taken before the step, straight from the transforms, so the comparison
    // does not depend on anything the step does.
    const std::vector<const Collider*> atStart = MetOneByOne(road, runner, {}, {});
    Step();
    // This has to hold before going on, because the later part skips exactly atStart.size()
    // contacts.
    ASSERT_EQ(Heard(runner, 0), atStart);

    // Those touched at the start stay in contact and are not heard again.
    const glm::vec3 motion = sweep.to - sweep.from;
    // A discrete body is judged only at its end pose, so there the motion goes in as the offset
    // and nothing is swept.
    std::vector<const Collider*> expected =
        sweep.continuous ? MetOneByOne(road, runner, {}, motion) : MetOneByOne(road, runner, motion, {});
    std::erase_if(expected, [&](const Collider* iBox) { return std::find(atStart.begin(), atStart.end(), iBox) != atStart.end(); });
    runner.body->SetPosition(sweep.to);
    Step();
    // The lists are compared with their order, so contacts must be raised from the earliest touch
    // to the latest and not just be the right set.
    EXPECT_EQ(Heard(runner, atStart.size()), expected);
    // A sweep that meets nothing would prove nothing.
    EXPECT_FALSE(atStart.empty() && expected.empty());
}

// The left lane runs to z = 320 and so reaches the tiles that TilesRecycled moves beyond 300. The
// car case begins inside a box, which fills the list of contacts at the start. The last case is
// the only discrete one and ends inside the long box.
const SweepCase Sweeps[] = {
    {"AlongTheMiddleLane", {0.0f, 0.3f, -5.0f}, {0.0f, 0.3f, 140.0f}, true},
    {"AlongTheLeftLane", {-2.0f, 0.6f, 100.0f}, {-2.0f, 0.6f, 320.0f}, true},
    {"BackAlongTheRoad", {1.5f, 0.2f, 290.0f}, {1.5f, 0.2f, 160.0f}, true},
    {"AcrossTheRoadOverAFlatBox", {-9.0f, 0.25f, 60.0f}, {9.0f, 0.25f, 60.0f}, true},
    {"RisingAcrossTiles", {-3.0f, -0.2f, 20.0f}, {3.0f, 1.0f, 95.0f}, true},
    {"StartingInsideACar", {0.5f, 0.0f, 110.0f}, {0.5f, 0.0f, 180.0f}, true},
    {"EndPoseInTheLongBox", {1.0f, 0.3f, 150.0f}, {2.5f, 0.2f, 170.0f}, false},
};

// Gives the second half of each test name, so two changes must not share a string.
std::string RoadChangeName(RoadChange iChange) {
    switch (iChange) {
        case RoadChange::None: return "Unchanged";
        case RoadChange::TilesRecycled: return "TilesRecycled";
        case RoadChange::BoxesResized: return "BoxesResized";
        case RoadChange::BoxesOntoPieces: return "BoxesOntoPieces";
        case RoadChange::LayersSwitched: return "LayersSwitched";
        case RoadChange::BodiesAddedToTiles: return "BodiesAddedToTiles";
        case RoadChange::BodyDestroyed: return "BodyDestroyed";
    }
    return "Unknown";
}

// Seven sweeps are combined with seven states of the road, which gives 49 tests. An added sweep
// has to meet something under every change, or the last check of the test fails.
INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsWorldBroadPhaseTest,
    ::testing::Combine(::testing::ValuesIn(Sweeps),
                       ::testing::Values(RoadChange::None, RoadChange::TilesRecycled, RoadChange::BoxesResized,
                                         RoadChange::BoxesOntoPieces, RoadChange::LayersSwitched,
                                         RoadChange::BodiesAddedToTiles, RoadChange::BodyDestroyed)),
    [](const ::testing::TestParamInfo<std::tuple<SweepCase, RoadChange>>& iInfo) {
        return std::string(std::get<0>(iInfo.param).name) + "_" + RoadChangeName(std::get<1>(iInfo.param));
    });

}  // namespace
}  // namespace grim
