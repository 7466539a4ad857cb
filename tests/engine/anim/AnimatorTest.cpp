/*
 * Tests the animator's state machine with small graphs built in code. The clips move the height of
 * a single bone, so that height tells which state is posing the model and at what time. A test
 * sets parameters or plays a state, steps the engine, the system or the animator itself, then
 * reads the state info and the bone. Tests that change the shared graph hand it to the animator
 * again with SetController before they go on.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/ClipBuilder.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Channel = AnimationClip::Channel;
using Controller = AnimatorController;
using test::ClipBuilder;

// A clip that holds the bone "Zombie_torso_CTL" at height iValue for iLength seconds.
std::shared_ptr<AnimationClip> Hold(const std::string& iName, float iValue, float iLength = 1.0f) {
    // Equal end values make a constant curve, so a state's time has no effect on the pose and its
    // share in a blend is easy to work out.
    return ClipBuilder(iName, iLength).Line("Zombie_torso_CTL", Channel::PositionY, iValue, iValue).Build();
}

// A clip that moves the bone from 0 to iLength metres over iLength seconds (its height is its time).
std::shared_ptr<AnimationClip> Ramp(const std::string& iName, float iLength = 1.0f) {
    // Slope 1, so the bone's height reads directly as the clip's time in seconds while the state
    // plays alone.
    return ClipBuilder(iName, iLength).Line("Zombie_torso_CTL", Channel::PositionY, 0.0f, iLength).Build();
}

Controller::State State(const std::string& iName, std::shared_ptr<AnimationClip> iClip, bool iLoop = true) {
    Controller::State state;
    state.name = iName;
    // Derived from the same name, so that the hash and the name cannot disagree in a test's graph.
    state.nameHash = Controller::StateHash(iName);
    state.clip = std::move(iClip);
    state.loop = iLoop;
    return state;
}

// iFrom and iTo are positions in the graph's state list, with -1 as the source standing for any
// state. The duration is in seconds; 0 cuts without a fade.
Controller::Transition Transition(int iFrom, int iTo, float iDuration, std::vector<Controller::Condition> iConditions) {
    Controller::Transition transition;
    transition.from = iFrom;
    transition.to = iTo;
    transition.duration = iDuration;
    transition.conditions = std::move(iConditions);
    return transition;
}

// The defaults suit triggers and bools, which need no threshold; a float comparison passes its
// mode and limit.
Controller::Condition When(const std::string& iParameter, Controller::ConditionMode iMode = Controller::ConditionMode::If,
                           float iThreshold = 0.0f) {
    return Controller::Condition{iParameter, iMode, iThreshold};
}

// Run (0) and Jump (1, once, 0.5 s) and Slide (2), the run's float and the avatar triggers.
std::shared_ptr<Controller> RunnerController() {
    auto controller = std::make_shared<Controller>();
    // The speed parameter starts at 1, so Run keeps its normal pace until a test changes it.
    controller->parameters = {{"RunSpeedMultiplyer", Controller::ParameterType::Float, 1.0f},
                              {"Jump", Controller::ParameterType::Trigger, 0.0f},
                              {"Slide", Controller::ParameterType::Trigger, 0.0f},
                              {"Speed", Controller::ParameterType::Float, 0.0f}};
    // The order matters: transitions refer to states by position, and the animator starts in the
    // first one.
    controller->states = {State("Run", Ramp("run"), true), State("Jump", Ramp("jump", 0.5f), false),
                          State("Slide", Hold("slide", -1.0f), true)};
    // Scales Run alone; Jump and Slide keep their own pace whatever the parameter says.
    controller->states[0].speedParameter = "RunSpeedMultiplyer";
    // Jump can be reached from Run alone and cuts in at once, while Slide can interrupt any state
    // and fades over 0.2 s.
    controller->transitions = {Transition(0, 1, 0.0f, {When("Jump")}), Transition(-1, 2, 0.2f, {When("Slide")})};
    return controller;
}

// Gives each test a fresh three-level model and graph, so changing the graph in one test does not
// reach another.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        mSystem.AttachTo(mEngine);
        mModel = mEngine.scene().CreateObject("Avatar (Zombie)");
        // Keeps the torso two levels below the model, so the clips' bare bone name has to be
        // searched for in depth and a path has something to cross.
        Ref<SceneObject> hips = mEngine.scene().CreateObject("Zombie_hips", &mModel->transform());
        mTorso = mEngine.scene().CreateObject("Zombie_torso_CTL", &hips->transform());
        mAnimator = mModel->AddComponent<Animator>();
        mController = RunnerController();
        mAnimator->SetController(mController);
    }
    float Torso() const { return mTorso->transform().localPosition().y; }
    // Returns the info by value: a snapshot to be asked for again after each step.
    AnimatorStateInfo Current() const { return mAnimator->GetCurrentAnimatorStateInfo(0); }

    Engine mEngine;
    AnimationSystem mSystem;
    Ref<SceneObject> mModel;
    Ref<SceneObject> mTorso;
    Ref<Animator> mAnimator;
    std::shared_ptr<Controller> mController;
};

TEST_F(AnimatorTest, ATriggerMovesToItsTargetStateWhoseTimeRunsFromZero) {
    mEngine.Step(0.3f);
    EXPECT_TRUE(Current().IsName("Run"));
    EXPECT_NEAR(Current().normalizedTime, 0.3f, 1e-5f);

    mAnimator->SetTrigger("Jump");
    // The step that takes the transition enters Jump at exactly 0 and does not carry its own 0.1 s
    // over.
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Jump"));
    EXPECT_FALSE(Current().IsName("Run"));
    EXPECT_EQ(Current().normalizedTime, 0.0f);
    // The trigger was used up.
    mEngine.Step(0.1f);
    // Normalized time counts lengths of the clip: 0.1 s of Jump's 0.5 s is 0.2. A trigger still
    // set would have kept this from advancing normally.
    EXPECT_NEAR(Current().normalizedTime, 0.2f, 1e-5f);
    mEngine.Step(0.1f);
    EXPECT_NEAR(Current().normalizedTime, 0.4f, 1e-5f);
    EXPECT_NEAR(Torso(), 0.2f, 1e-5f);
    // A state that does not loop holds its end while its time runs on.
    for (int i = 0; i < 5; ++i) mEngine.Step(0.1f);
    // 0.7 s in all is 1.4 lengths, while the pose stays at the clip's end height of 0.5.
    EXPECT_NEAR(Current().normalizedTime, 1.4f, 1e-4f);
    EXPECT_NEAR(Torso(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, AResetTriggerNeverFiresAndATriggerWaitsForAStateThatUsesIt) {
    mAnimator->SetTrigger("Jump");
    mAnimator->ResetTrigger("Jump");
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Run"));

    // Jump has no transition on "Jump"; the trigger stays set until a state uses it.
    mAnimator->Play("Jump", 0, 0.0f);
    mAnimator->SetTrigger("Jump");
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Jump"));
    // Run does have a transition on the trigger, so the one still waiting sends the animator back
    // to Jump in the next step.
    mAnimator->Play("Run");
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Jump"));
}

TEST_F(AnimatorTest, ACrossFadeBlendsThePosesAndReportsBothStates) {
    mAnimator->Play("Run", 0, 0.5f);
    mAnimator->SetTrigger("Slide");
    // A step of no time still evaluates the transitions, so the fade begins with Run untouched at
    // 0.5. Until the fade ends the source remains the current state and Slide is the next one.
    mEngine.Step(0.0f);
    EXPECT_TRUE(mAnimator->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("Run"));
    EXPECT_TRUE(mAnimator->GetNextAnimatorStateInfo(0).IsName("Slide"));
    // Half way through the 0.2 s fade: between Run at 0.6 and Slide at -1.
    mEngine.Step(0.1f);
    EXPECT_NEAR(Torso(), 0.5f * 0.6f + 0.5f * -1.0f, 1e-4f);
    mEngine.Step(0.1f);
    EXPECT_FALSE(mAnimator->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("Slide"));
    // Slide's time has been running since the fade began, so it becomes current at 0.2 and not at
    // 0.
    EXPECT_NEAR(Current().normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(Torso(), -1.0f, 1e-5f);
    // A full path hash of 0 means that there is no next state.
    EXPECT_EQ(mAnimator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
}

TEST_F(AnimatorTest, AnAnyStateTransitionReentersOnlyOnATrigger) {
    mController->parameters.push_back({"Fall", Controller::ParameterType::Bool, 0.0f});
    // Leads from any state to Jump, Jump itself included, which is what could restart it in every
    // frame.
    mController->transitions.push_back(Transition(-1, 1, 0.0f, {When("Fall")}));
    mAnimator->SetController(mController);
    mAnimator->SetBool("Fall", true);
    // Enters Jump at 0; the two steps after it add 0.2 s, or 0.4 of its length.
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Jump"));
    mEngine.Step(0.1f);
    mEngine.Step(0.1f);
    // A held condition does not restart the state it leads to.
    EXPECT_NEAR(Current().normalizedTime, 0.4f, 1e-5f);

    // Cleared first, because a held Fall would also be ready to lead from Slide back to Jump.
    mAnimator->SetBool("Fall", false);
    mAnimator->Play("Slide");
    mAnimator->SetTrigger("Slide");
    mEngine.Step(0.1f);
    // The trigger may fade Slide into itself: a single press asks for a restart, where a held bool
    // merely states a condition.
    EXPECT_TRUE(mAnimator->IsInTransition());
    EXPECT_TRUE(mAnimator->GetNextAnimatorStateInfo().IsName("Slide"));
}

TEST_F(AnimatorTest, ExitTimesFireOnceTheSourceReachesThem) {
    // Jump returns to Run at its end; Run goes to Slide at 0.5 of each loop while Speed > 2.
    Controller::Transition back = Transition(1, 0, 0.0f, {});
    // With no conditions, the exit time alone decides. Jump passes 0.4 and 0.8 of its length in
    // the first two steps and crosses 1.0 in the third.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    Controller::Transition slide = Transition(0, 2, 0.0f, {When("Speed", Controller::ConditionMode::Greater, 2.0f)});
    slide.hasExitTime = true;
    slide.exitTime = 0.5f;
    // Replaces the fixture's transitions, so the Jump and Slide triggers no longer lead anywhere
    // in this graph.
    mController->transitions = {back, slide};
    mAnimator->SetController(mController);

    mAnimator->Play("Jump");
    mEngine.Step(0.2f);
    mEngine.Step(0.2f);
    EXPECT_TRUE(Current().IsName("Jump"));
    mEngine.Step(0.2f);
    EXPECT_TRUE(Current().IsName("Run"));

    // Run reaches 0.3 and 0.6. It crosses 0.5 while Speed is still 0, so that chance passes
    // unused.
    mEngine.Step(0.3f);
    mEngine.Step(0.3f);
    EXPECT_TRUE(Current().IsName("Run"));
    mAnimator->SetFloat("Speed", 3.0f);
    // Past 0.5 of this loop already: it waits for the next.
    mEngine.Step(0.3f);
    mEngine.Step(0.3f);
    EXPECT_TRUE(Current().IsName("Run"));
    // Run has gone through 0.9 and 1.2, and now arrives at 1.5, the middle of its second loop,
    // with the condition met.
    mEngine.Step(0.3f);
    EXPECT_TRUE(Current().IsName("Slide"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    mAnimator->Play("Jump", 0, 0.5f);
    EXPECT_TRUE(Current().IsName("Jump"));
    // The time is in place as soon as Play returns, without a step.
    EXPECT_EQ(Current().normalizedTime, 0.5f);
    mAnimator->SetSpeed(0.0f);
    mEngine.Step(0.1f);
    // Held at 0.25 s of the 0.5 s clip, posed though the speed is 0.
    EXPECT_NEAR(Torso(), 0.25f, 1e-5f);
    EXPECT_EQ(Current().normalizedTime, 0.5f);
    // Playing the state that plays keeps its time unless a time is given.
    mAnimator->Play("Jump");
    EXPECT_EQ(Current().normalizedTime, 0.5f);
    // A different state starts at 0 when no time is given.
    mAnimator->Play("Run");
    EXPECT_EQ(Current().normalizedTime, 0.0f);

    LogCapture log;
    mAnimator->Play("Idle_Loop");
    // Run exists, but there is no layer 3. Like the unknown state before it, the call warns and
    // leaves the playing state as it is.
    mAnimator->Play("Run", 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: state 'Idle_Loop' could not be found"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: invalid layer index 3"));
    EXPECT_TRUE(Current().IsName("Run"));
}

TEST_F(AnimatorTest, CrossFadeRunsOverSecondsOfAnimatorTime) {
    // Leaves Jump 0.025 s before its end, so it runs out early in the fade. That must not cut the
    // fade short.
    mAnimator->Play("Jump", 0, 0.95f);
    mAnimator->CrossFade("Slide", 0.5f);
    mAnimator->SetSpeed(2.0f);
    // At speed 2 this is 0.2 s of the 0.5 s fade; the next 0.15 s adds 0.3 and completes it.
    mEngine.Step(0.1f);
    EXPECT_TRUE(mAnimator->IsInTransition());
    mEngine.Step(0.15f);
    EXPECT_FALSE(mAnimator->IsInTransition());
    EXPECT_TRUE(Current().IsName("Slide"));
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    mAnimator->SetFloat("RunSpeedMultiplyer", 1.5f);
    mAnimator->SetSpeed(2.0f);
    mEngine.Step(0.1f);
    // 0.1 s times the animator's 2 and the state's 1.5 is 0.3.
    EXPECT_NEAR(Current().normalizedTime, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(mAnimator->GetFloat("RunSpeedMultiplyer"), 1.5f);
    mEngine.time().SetTimeScale(0.0f);
    mEngine.Step(0.1f);
    EXPECT_NEAR(Current().normalizedTime, 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, AnOverrideControllerSwapsAStatesClip) {
    auto overrides = std::make_shared<AnimatorOverrideController>(mController);
    // The override is looked up by the key "Slide" and replaces the clip held at -1 with one held
    // at -3.
    overrides->SetOverride("Slide", Hold("slide heavy", -3.0f));
    mAnimator->SetController(overrides);
    mAnimator->Play("Slide");
    mEngine.Step(0.1f);
    EXPECT_NEAR(Torso(), -3.0f, 1e-5f);
    mAnimator->Play("Run", 0, 0.5f);
    // Poses the state Play has just set without advancing it. Run has no override and still shows
    // its own clip, at height 0.5.
    mAnimator->Update(0.0f);
    EXPECT_NEAR(Torso(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, ItAdvancesByHandEvenWhileDisabledButIsOnlySteppedWhileEnabled) {
    mAnimator->SetEnabled(false);
    mEngine.Step(0.2f);
    EXPECT_EQ(Current().normalizedTime, 0.0f);
    // A call by hand works without regard to the enabled flag, advances the state and writes the
    // pose at once.
    mAnimator->Update(0.1f);
    EXPECT_NEAR(Current().normalizedTime, 0.1f, 1e-5f);
    EXPECT_NEAR(Torso(), 0.1f, 1e-5f);
    // Enabled is not enough: the engine also passes over an animator whose object is inactive.
    mModel->SetActive(false);
    mAnimator->SetEnabled(true);
    mEngine.Step(0.2f);
    EXPECT_NEAR(Current().normalizedTime, 0.1f, 1e-5f);
    mModel->SetActive(true);
    mEngine.Step(0.2f);
    // Reactivating the object does not restart the state; it goes on from 0.1.
    EXPECT_NEAR(Current().normalizedTime, 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, StateQueriesCompareFullPathAndShortNameHashes) {
    const AnimatorStateInfo info = Current();
    // The full path is the layer's name, a dot and the state's name. IsName accepts either form.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Run"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Run"));
    EXPECT_NE(info.fullPathHash, info.shortNameHash);
    EXPECT_TRUE(info.IsName("Base Layer.Run"));
    EXPECT_FALSE(info.IsName("Base Layer.Jump"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
}

TEST_F(AnimatorTest, ParametersOfAnotherNameOrTypeWarnAndChangeNothing) {
    LogCapture log;
    // Jump is a trigger. If the 2 were stored anyway, the trigger would count as set and the step
    // below would leave Run.
    mAnimator->SetFloat("Jump", 2.0f);
    mAnimator->SetTrigger("Dead7");
    EXPECT_EQ(mAnimator->GetFloat("Nothing"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: parameter 'Jump' is not a float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: parameter 'Dead7' does not exist"));
    // The third warning comes from reading the unknown "Nothing", which also returns 0.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Run"));
}

TEST_F(AnimatorTest, ParameterIdsAreStableAndReachTheParameterOfTheirNameInAnyGraph) {
    const int speed = Animator::ParameterId("RunSpeedMultiplyer");
    // The id depends on the name alone, whether it comes as a literal or a string, so ids can be
    // taken once and used in place of names.
    EXPECT_EQ(Animator::ParameterId(std::string("RunSpeedMultiplyer")), speed);
    EXPECT_NE(Animator::ParameterId("Speed"), speed);
    mAnimator->SetFloat(speed, 2.0f);
    EXPECT_FLOAT_EQ(mAnimator->GetFloat("RunSpeedMultiplyer"), 2.0f);
    mEngine.Step(0.1f);
    EXPECT_NEAR(Current().normalizedTime, 0.2f, 1e-5f);

    // The same ids in a graph that lists its parameters in another order.
    std::reverse(mController->parameters.begin(), mController->parameters.end());
    // Setting the controller again makes the animator take in the new order. An id that meant a
    // position in the list would now reach another parameter.
    mAnimator->SetController(mController);
    mAnimator->SetFloat(speed, 3.0f);
    EXPECT_FLOAT_EQ(mAnimator->GetFloat(speed), 3.0f);
    EXPECT_FLOAT_EQ(mAnimator->GetFloat("Speed"), 0.0f);
    mAnimator->SetTrigger(Animator::ParameterId("Jump"));
    mEngine.Step(0.1f);
    EXPECT_TRUE(Current().IsName("Jump"));

    LogCapture log;
    mAnimator->SetBool(speed, true);
    // An id can be asked for a name this graph does not have; using it warns and changes nothing.
    mAnimator->SetInteger(Animator::ParameterId("Lives"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: parameter 'RunSpeedMultiplyer' is not a bool"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: parameter 'Lives' does not exist"));
    EXPECT_FLOAT_EQ(mAnimator->GetFloat(speed), 3.0f);
}

TEST_F(AnimatorTest, RunningWithParametersAndFadesAllocatesNothingPerFrame) {
    const int speed = Animator::ParameterId("RunSpeedMultiplyer");
    const int slide = Animator::ParameterId("Slide");
    // Each state binds its clip on its first frame.
    mAnimator->SetTrigger(slide);
    // Half a second outlasts the 0.2 s fade, so both Slide and the fade itself have run once
    // before counting starts.
    for (int frame = 0; frame < 10; ++frame) mSystem.Update(0.05f);
    mAnimator->Play("Run", 0, 0.0f);
    mSystem.Update(0.05f);

    const long before = test::AllocationCount();
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        // The speed climbs from 1.00 to 1.59, so a parameter is written in each counted frame as a
        // game would do it.
        mAnimator->SetFloat(speed, 1.0f + static_cast<float>(frame) * 0.01f);
        // Twenty frames remain, a third of a second, so the 0.2 s fade finishes inside the counted
        // span.
        if (frame == 40) mAnimator->SetTrigger(slide);
        mSystem.Update(1.0f / 60.0f);
        highest = std::max(highest, Torso());
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // Shows that Run really moved the bone during the count, since the final pose is Slide's and
    // would hide an idle Run.
    EXPECT_GT(highest, 0.5f);
    EXPECT_TRUE(Current().IsName("Slide"));
    EXPECT_NEAR(Torso(), -1.0f, 1e-5f);
}

TEST_F(AnimatorTest, StatesFirstPlayedMidRunBindTheirClipsWithoutAllocating) {
    // One of them reaches its bone by a path below the model.
    mController->states.push_back(
        State("Fall", ClipBuilder("fall", 1.0f).Line("Zombie_hips/Zombie_torso_CTL", Channel::PositionY, -2.0f, -2.0f).Build()));
    mAnimator->SetController(mController);
    const int slide = Animator::ParameterId("Slide");
    const std::string fall = "Fall";
    // Only Run plays here, so Slide and Fall are first used inside the counted span.
    for (int frame = 0; frame < 10; ++frame) mSystem.Update(0.05f);

    const long before = test::AllocationCount();
    mAnimator->SetTrigger(slide);
    for (int frame = 0; frame < 20; ++frame) mSystem.Update(1.0f / 60.0f);
    // Kept as a plain bool, because the test checks belong after the count and Fall is about to
    // replace this pose.
    const bool slid = Current().IsName("Slide") && std::abs(Torso() + 1.0f) < 1e-5f;
    // Uses the string built before the count, so that the call itself does not create one.
    mAnimator->Play(fall, 0, 0.0f);
    mSystem.Update(1.0f / 60.0f);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_TRUE(slid);
    EXPECT_TRUE(Current().IsName("Fall"));
    EXPECT_NEAR(Torso(), -2.0f, 1e-5f);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    // A component without a controller has to withstand the same calls as a complete one: Play
    // warns, Update does nothing, and the state info comes back with hash 0.
    Ref<Animator> bare = mEngine.scene().CreateObject("Avatar (Missing)")->AddComponent<Animator>();
    LogCapture log;
    bare->Play("Run");
    bare->Update(1.0f);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo().fullPathHash, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: cannot play 'Run' without a controller"));
}

TEST_F(AnimatorTest, AStateWithoutAClipRunsForOneSecond) {
    // A null clip leaves no length to read, so one second stands in, and a 0.25 s step gives a
    // normalized time of 0.25.
    mController->states.push_back(State("AwakePose", nullptr, false));
    mAnimator->SetController(mController);
    mAnimator->Play("AwakePose");
    mEngine.Step(0.25f);
    EXPECT_NEAR(Current().normalizedTime, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(Current().length, 1.0f);
}

}  // namespace
}  // namespace grim
