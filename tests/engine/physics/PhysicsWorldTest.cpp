#include <gtest/gtest.h>

#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RootScript.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace grim {
namespace {

using test::PhysicsTestScene;
using test::RunnerBody;

// The runner's capsule bottom sits this far above its body's position.
constexpr float CapsuleBottom = 0.06f;

void ExpectNear(const glm::vec3& iActual, const glm::vec3& iExpected, float iTolerance = 1e-3f) {
    EXPECT_NEAR(iActual.x, iExpected.x, iTolerance);
    EXPECT_NEAR(iActual.y, iExpected.y, iTolerance);
    EXPECT_NEAR(iActual.z, iExpected.z, iTolerance);
}

class PhysicsWorldTest : public ::testing::Test, public PhysicsTestScene {};

TEST_F(PhysicsWorldTest, FastMoveThroughAThinBoxReportsOneContactOnItsFront) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {0.02f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.5f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    ASSERT_EQ(runner.contactCount(), 0u);

    runner.body->SetPosition({1.5f, 0.0f, 0.0f});  // 3 m in one frame, far more than the box is thick
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    const Collision& collision = runner.contacts->collisions.front();
    EXPECT_EQ(collision.sceneObject.get(), &box->sceneObject());
    EXPECT_EQ(collision.collider.get(), box.get());
    EXPECT_EQ(collision.thisCollider.get(), runner.capsule.get());
    ExpectNear(runner.lastContact().normal, {-1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(runner.lastContact().point.x, -0.01f, 1e-3f);
    ExpectNear(runner.body->position(), {1.5f, 0.0f, 0.0f});

    Step(10);
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, FastFallOntoAThinPlateIsHeldOnItsTop) {
    MakeBox({0.0f, 0.0f, 0.0f}, {1.0f, 0.02f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 1.0f, 0.0f});
    runner.body->SetVelocity({0.0f, -120.0f, 0.0f});  // 2 m per frame
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.lastContact().normal, {0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(runner.body->position().y, 0.01f - CapsuleBottom, 1e-3f);
    EXPECT_EQ(runner.body->velocity().y, 0.0f);
    Step(30);
    EXPECT_EQ(runner.contactCount(), 1u);
    EXPECT_NEAR(runner.body->position().y, 0.01f - CapsuleBottom, 1e-3f);
}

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
    const ApproachCase& c = GetParam();
    MakeBox({0.0f, 0.25f, 0.0f}, {1.0f, 0.5f, 1.0f}, c.heading);
    RunnerBody runner = MakeRunner(c.from, false);
    runner.body->SetUseGravity(false);
    Step();
    ASSERT_EQ(runner.contactCount(), 0u);
    runner.body->SetPosition(c.to);
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.lastContact().normal, c.normal);
}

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
    RunnerBody runner = MakeRunner({0.3f, 1.0f, 0.0f});
    const float onTop = 0.5f - CapsuleBottom;
    bool landed = false;
    bool fellAfterEnd = false;
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec3 at = runner.body->position();
        runner.body->SetPosition({at.x + 0.03f, at.y, at.z});
        Step();
        const glm::vec3 now = runner.body->position();
        if (now.x < 2.0f) {
            EXPECT_GE(now.y, onTop - 1e-3f) << "sank into the roof at x " << now.x;
        }
        if (std::abs(now.y - onTop) < 1e-3f) {
            landed = true;
            EXPECT_EQ(runner.body->velocity().y, 0.0f);
        }
        if (now.x > 2.2f && now.y < onTop - 0.1f) fellAfterEnd = true;
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(fellAfterEnd);
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.contacts->collisions.front().contacts.front().normal, {0, 1, 0});
}

TEST_F(PhysicsWorldTest, TeleportRaisesNothingOnTheWayNorAtTheDestination) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.5f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    runner.body->Teleport({1.5f, 0.0f, 0.0f});
    Step();
    runner.body->Teleport({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(runner.contactCount(), 0u);
    ExpectNear(runner.body->position(), {0.0f, 0.0f, 0.0f});

    // A code move is swept again: out, then back in.
    runner.body->SetPosition({1.5f, 0.0f, 0.0f});
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, CapsuleBesideABoxReportsNothing) {
    // The box's side face is at z = 0.5; the runner stands and runs past it at small gaps.
    MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    for (const float gap : {0.001f, 0.05f, 0.3f}) {
        SCOPED_TRACE(gap);
        RunnerBody runner = MakeRunner({-2.0f, 0.0f, 0.5f + 0.09f + gap});
        runner.body->SetUseGravity(false);
        Step(10);
        for (int frame = 0; frame < 40; ++frame) {
            const glm::vec3 at = runner.body->position();
            runner.body->SetPosition({at.x + 0.1f, at.y, at.z});
            Step();
        }
        EXPECT_EQ(runner.contactCount(), 0u);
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
        runner.body->SetPosition({x, 0.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(runner.contactCount(), 1u);
    runner.body->SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    ASSERT_EQ(runner.contactCount(), 2u);
    ExpectNear(runner.lastContact().normal, {1.0f, 0.0f, 0.0f});
}

enum class SwitchOff { DisableBox, DeactivateBoxObject, DisableCapsule, DestroyAndRemakeBox };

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
            box->sceneObject().Destroy();
            Step(2);
            MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
            break;
    }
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
    Step(3);
    EXPECT_EQ(runner.contactCount(), 4u);
}

TEST_F(PhysicsWorldTest, ResizingABoxOntoTheBodyBeginsAContact) {
    Ref<BoxCollider> box = MakeBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({0.0f, 0.0f, 0.8f});
    runner.body->SetUseGravity(false);
    Step(2);
    ASSERT_EQ(runner.contactCount(), 0u);
    box->SetSize({1.0f, 1.0f, 1.5f});
    Step();
    ASSERT_EQ(runner.contactCount(), 1u);
    ExpectNear(runner.lastContact().normal, {0.0f, 0.0f, 1.0f});
}

TEST_F(PhysicsWorldTest, TheGuiLayerNeverTakesPart) {
    Ref<BoxCollider> guiBox = MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    guiBox->sceneObject().SetLayer(GuiSpace::Layer);
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(runner.contactCount(), 0u);

    // Back on an ordinary layer it is met; a capsule on the GUI layer meets nothing.
    guiBox->sceneObject().SetLayer(0);
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
    runner.object->SetLayer(GuiSpace::Layer);
    runner.body->SetPosition({1.0f, 0.0f, 0.0f});
    Step();
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, DiscreteDetectionTestsOnlyTheEndPose) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.02f, 1.0f, 1.0f});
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
        Ref<Rigidbody> piece = box->sceneObject().AddComponent<Rigidbody>();
        piece->SetUseGravity(false);
        piece->SetDetectCollisions(c.boxBodyDetects);
    }
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    runner.body->SetDetectCollisions(c.runnerDetects);
    Step();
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
    ExpectNear(runner.body->position(), {0.0f, 2.0f, 0.0f}, 0.0f);
    EXPECT_EQ(runner.body->velocity().y, 3.0f);
    engine.time().SetTimeScale(1.0f);
    Step();
    EXPECT_GT(runner.body->position().y, 2.0f);
}

// Records, in the game's frame step, what the physics of that frame already did.
class ProbeScript : public RootScript {
public:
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
    runner.body->SetVelocity({0.0f, -12.0f, 0.0f});  // reaches the box's top in the first frame
    auto probe = std::make_unique<ProbeScript>(runner);
    ProbeScript& seen = *probe;
    engine.SetRootScript(std::move(probe));
    Step();
    ASSERT_EQ(seen.heights.size(), 1u);
    EXPECT_NEAR(seen.heights[0], -CapsuleBottom, 1e-3f);
    EXPECT_EQ(seen.contactsSeen[0], 1u);
    // With the scaled delta: at half speed a free body falls by half the step.
    runner.body->Teleport({5.0f, 10.0f, 0.0f});
    runner.body->SetVelocity({0.0f, -6.0f, 0.0f});
    engine.time().SetTimeScale(0.5f);
    Step();
    EXPECT_NEAR(seen.heights[1], 10.0f + (-6.0f - 9.81f * FrameTime * 0.5f) * FrameTime * 0.5f, 1e-5f);
}

TEST_F(PhysicsWorldTest, ADisabledListenerHearsNothingAndAThrowingOneDoesNotStopTheOthers) {
    class Thrower : public ComponentOf<Thrower>, public CollisionListener {
    public:
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("listener failed"); }
    };
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    runner.object->AddComponent<Thrower>();
    Ref<test::ContactRecorder> quiet = runner.object->AddComponent<test::ContactRecorder>();
    quiet->SetEnabled(false);
    Step();
    LogCapture log;
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(runner.contactCount(), 1u);
    EXPECT_TRUE(quiet->collisions.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "listener failed"));
}

TEST_F(PhysicsWorldTest, AWorldMadeLaterTakesInTheCollidersAlreadyAlive) {
    MakeBox({0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RunnerBody runner = MakeRunner({-1.0f, 0.0f, 0.0f});
    runner.body->SetUseGravity(false);
    PhysicsWorld late(scene());
    ASSERT_EQ(PhysicsWorld::Current(), &late);
    runner.body->SetPosition({0.0f, 0.0f, 0.0f});
    late.Step(FrameTime);
    EXPECT_EQ(runner.contactCount(), 1u);
}

}  // namespace
}  // namespace grim
