/*
 * Tests the clip animation component on a three-level hierarchy, Trap over Main over Blade. Clips
 * built in code run in straight lines between two values, so an expected pose is simple arithmetic
 * on the clip's time. Poses are reached in two ways: by hand, setting a state's time and weight
 * and calling Sample, or by playing a clip and stepping the engine or the animation system. The
 * results are read back from the transforms, mostly Blade's local x. Two of the tests also count
 * allocations while clips play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/ClipBuilder.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Channel = AnimationClip::Channel;
using test::ClipBuilder;

// Builds the hierarchy and an Animation without clips on its root; each test adds the clips it
// needs.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        mSystem.AttachTo(mEngine);
        mRoot = mEngine.scene().CreateObject("Trap");
        mMain = mEngine.scene().CreateObject("Main", &mRoot->transform());
        mBlade = mEngine.scene().CreateObject("Blade", &mMain->transform());
        mAnimation = mRoot->AddComponent<Animation>();
        // Switched off so that a test's first step does not start a clip the test never played.
        mAnimation->SetPlayAutomatically(false);
    }
    float BladeX() const { return mBlade->transform().localPosition().x; }
    // Poses one state the way game code does: time, enabled at weight 1, sampled, disabled.
    void Pose(const std::string& iName, float iTime) {
        // The pointer belongs to the animation. A name without a clip gives null and ends this
        // helper before anything is posed.
        AnimationState* state = mAnimation->GetState(iName);
        ASSERT_NE(state, nullptr);
        state->SetTime(iTime);
        state->SetEnabled(true);
        state->SetWeight(1.0f);
        // Sample applies the enabled states at their present times and advances nothing, so the
        // pose depends on iTime and not on a frame.
        mAnimation->Sample();
        // Left enabled, the state would count as playing and would blend into the next sample of
        // another clip.
        state->SetEnabled(false);
    }

    Engine mEngine;
    AnimationSystem mSystem;
    Ref<SceneObject> mRoot;
    Ref<SceneObject> mMain;
    Ref<SceneObject> mBlade;
    Ref<Animation> mAnimation;
};

TEST_F(AnimationTest, ALoopingClipSampledPastItsEndWraps) {
    // Ten units over one second: 1.25 s wraps to 0.25 and gives 2.5, and 3.5 s wraps to 0.5 and
    // gives 5.
    mAnimation->AddClip(ClipBuilder("Swing").Line("Main/Blade", Channel::PositionX, 0.0f, 10.0f).Wrap(WrapMode::Loop).Build());
    Pose("Swing", 1.25f);
    EXPECT_NEAR(BladeX(), 2.5f, 1e-4f);
    Pose("Swing", 3.5f);
    EXPECT_NEAR(BladeX(), 5.0f, 1e-4f);
    EXPECT_FALSE(mAnimation->isPlaying());

    // The state's own mode wins over the clip's.
    mAnimation->GetState("Swing")->SetWrapMode(WrapMode::PingPong);
    // In the second pass a ping-pong runs backwards, so 1.25 s reads the clip at 0.75 and gives
    // 7.5.
    Pose("Swing", 1.25f);
    EXPECT_NEAR(BladeX(), 7.5f, 1e-4f);
    mAnimation->GetState("Swing")->SetWrapMode(WrapMode::ClampForever);
    Pose("Swing", 1.25f);
    EXPECT_NEAR(BladeX(), 10.0f, 1e-4f);
}

TEST_F(AnimationTest, AOnceClipPlaysToItsEndPoseThenStopsAndRewinds) {
    // SetClip also makes the clip reachable by name, and Play without a name plays it. Four units
    // in 0.5 s make 0.8 after the first 0.1 s step.
    mAnimation->SetClip(ClipBuilder("Spring", 0.5f).Line("Blade", Channel::PositionX, 0.0f, 4.0f).Build());
    ASSERT_TRUE(mAnimation->Play());
    mEngine.Step(0.1f);
    EXPECT_NEAR(BladeX(), 0.8f, 1e-4f);
    EXPECT_TRUE(mAnimation->IsPlaying("Spring"));
    // Brings the total to 0.6 s, past the 0.5 s end. The end pose must still be written in the
    // frame that stops the clip, or Blade would stay short of 4.
    for (int i = 0; i < 5; ++i) mEngine.Step(0.1f);
    EXPECT_NEAR(BladeX(), 4.0f, 1e-4f);
    EXPECT_FALSE(mAnimation->isPlaying());
    EXPECT_EQ(mAnimation->GetState("Spring")->time(), 0.0f);
    // A stopped clip no longer moves anything.
    mBlade->transform().SetLocalPosition({9.0f, 0.0f, 0.0f});
    mEngine.Step(0.1f);
    // Exactly 9, since a stopped state that was still sampled would pull Blade back to one of the
    // clip's own values.
    EXPECT_EQ(BladeX(), 9.0f);
}

TEST_F(AnimationTest, ClampForeverHoldsTheEndAndKeepsPlaying) {
    mAnimation->AddClip(ClipBuilder("Open", 0.2f).Line("Blade", Channel::PositionX, 0.0f, 1.0f).Build());
    AnimationState* open = mAnimation->GetState("Open");
    // One 0.1 s step at speed 16 advances 1.6 s, eight lengths of this 0.2 s clip. The pose is
    // clamped to the end while the time itself runs on, hence the normalized time of 8.
    open->SetSpeed(16.0f);
    open->SetWrapMode(WrapMode::ClampForever);
    mAnimation->Play("Open");
    mEngine.Step(0.1f);
    EXPECT_NEAR(BladeX(), 1.0f, 1e-4f);
    EXPECT_TRUE(mAnimation->isPlaying());
    EXPECT_NEAR(open->normalizedTime(), 8.0f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopsTheOthersAndDoesNotRewindAPlayingClip) {
    mAnimation->AddClip(ClipBuilder("A").Line("Blade", Channel::PositionX, 0.0f, 1.0f).Wrap(WrapMode::Loop).Build());
    mAnimation->AddClip(ClipBuilder("B").Line("Blade", Channel::PositionY, 0.0f, 1.0f).Wrap(WrapMode::Loop).Build());
    mAnimation->Play("A");
    mEngine.Step(0.25f);
    mAnimation->Play("A");
    // Playing the clip that already plays changes nothing: its time stays at 0.25, so calling Play
    // in every frame does not freeze a clip at its start.
    EXPECT_FLOAT_EQ(mAnimation->GetState("A")->time(), 0.25f);
    mAnimation->Play("B");
    EXPECT_FALSE(mAnimation->IsPlaying("A"));
    // Playing B stopped A and also rewound it, so a later Play of A begins at its first frame.
    EXPECT_EQ(mAnimation->GetState("A")->time(), 0.0f);
    mEngine.Step(0.25f);
    // Rewind moves the time back to 0 but does not stop the clip, unlike being replaced by another
    // Play.
    mAnimation->Rewind();
    EXPECT_EQ(mAnimation->GetState("B")->time(), 0.0f);
    EXPECT_TRUE(mAnimation->IsPlaying("B"));

    LogCapture log;
    // An unknown name is refused before anything is stopped: the call returns false and warns, and
    // B goes on playing.
    EXPECT_FALSE(mAnimation->Play("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation: no clip named 'Missing' on 'Trap'"));
    EXPECT_TRUE(mAnimation->IsPlaying("B"));
}

TEST_F(AnimationTest, SpeedAndTheTimeScaleDriveTheStep) {
    // Ten units over ten seconds make Blade's x equal to the clip's time, so the checks below read
    // that time directly.
    mAnimation->AddClip(ClipBuilder("Drive", 10.0f).Line("Blade", Channel::PositionX, 0.0f, 10.0f).Build());
    mAnimation->GetState("Drive")->SetSpeed(2.0f);
    mAnimation->Play("Drive");
    mEngine.Step(0.25f);
    // A quarter second at speed 2 advances the clip by 0.5.
    EXPECT_NEAR(BladeX(), 0.5f, 1e-4f);
    mEngine.time().SetTimeScale(0.0f);
    mEngine.Step(0.25f);
    EXPECT_NEAR(BladeX(), 0.5f, 1e-4f);
    mEngine.time().SetTimeScale(1.0f);
    // A disabled component is not stepped but keeps its playing state and time; after it is
    // enabled again the next step goes on from 0.5 to 1.0.
    mAnimation->SetEnabled(false);
    mEngine.Step(0.25f);
    EXPECT_NEAR(BladeX(), 0.5f, 1e-4f);
    mAnimation->SetEnabled(true);
    mEngine.Step(0.25f);
    EXPECT_NEAR(BladeX(), 1.0f, 1e-4f);
}

// States start at weight 1, so the two held values 2 and 6 meet at 4.
TEST_F(AnimationTest, EnabledStatesBlendByWeightAndPartialWeightKeepsTheRest) {
    mAnimation->AddClip(ClipBuilder("Low").Line("Blade", Channel::PositionX, 2.0f, 2.0f).Build());
    mAnimation->AddClip(ClipBuilder("High").Line("Blade", Channel::PositionX, 6.0f, 6.0f).Build());
    mAnimation->GetState("Low")->SetEnabled(true);
    mAnimation->GetState("High")->SetEnabled(true);
    mAnimation->Sample();
    EXPECT_NEAR(BladeX(), 4.0f, 1e-4f);

    mAnimation->GetState("Low")->SetEnabled(false);
    // With a total weight below 1 the rest goes to the value the part already has: 0.25 of 6 plus
    // 0.75 of 0 gives 1.5.
    mAnimation->GetState("High")->SetWeight(0.25f);
    // Puts x back to 0, because the sample above left it at 4 and the partial weight would mix
    // that in. The y of 3 is there to show that it survives.
    mBlade->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    mAnimation->Sample();
    EXPECT_NEAR(BladeX(), 1.5f, 1e-4f);
    // Channels no clip animates are left alone.
    EXPECT_EQ(mBlade->transform().localPosition().y, 3.0f);
}

// A plain average of 350 and 10 would face the part backwards at 180; across the 20 degrees
// between them the middle is 0.
TEST_F(AnimationTest, AnglesBlendAlongTheShorterArc) {
    mAnimation->AddClip(ClipBuilder("Left").Line("Blade", Channel::EulerY, 350.0f, 350.0f).Build());
    mAnimation->AddClip(ClipBuilder("Right").Line("Blade", Channel::EulerY, 10.0f, 10.0f).Build());
    mAnimation->GetState("Left")->SetEnabled(true);
    mAnimation->GetState("Right")->SetEnabled(true);
    mAnimation->Sample();
    const float yaw = mBlade->transform().localEulerAngles().y;
    // Maps the yaw into -180 to 180, so results just under 360 and just over 0 both count as close
    // to 0.
    EXPECT_NEAR(std::remainder(yaw, 360.0f), 0.0f, 1e-3f);
}

TEST_F(AnimationTest, BonesAreFoundByBareNameAndMissingOnesWarnOnce) {
    // Three ways to name a part: Blade by its bare name though it sits below Main, a path that
    // leads nowhere, and the empty path, which is the animated object itself.
    mAnimation->AddClip(ClipBuilder("Bones")
                            .Line("Blade", Channel::ScaleZ, 2.0f, 2.0f)
                            .Line("Main/Nothing", Channel::PositionX, 1.0f, 1.0f)
                            .Line("", Channel::PositionY, 5.0f, 5.0f)
                            .Build());
    LogCapture log;
    Pose("Bones", 0.0f);
    // The second pose would repeat the warning if the failed search were reported in every frame.
    // The missing part does not keep the other curves from being applied.
    Pose("Bones", 0.5f);
    EXPECT_EQ(mBlade->transform().localScale().z, 2.0f);
    EXPECT_EQ(mRoot->transform().localPosition().y, 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates 'Main/Nothing', which is not below 'Trap'"));
}

TEST_F(AnimationTest, AReplacedPartIsFoundAgain) {
    mAnimation->AddClip(ClipBuilder("Move").Line("Main/Blade", Channel::PositionX, 3.0f, 3.0f).Build());
    Pose("Move", 0.0f);
    // The animation found this object during the first pose. No step runs before the next one, so
    // the lost part has to be noticed and looked up again within Sample itself.
    mBlade->Destroy();
    Ref<SceneObject> replacement = mEngine.scene().CreateObject("Blade", &mMain->transform());
    Pose("Move", 0.0f);
    EXPECT_EQ(replacement->transform().localPosition().x, 3.0f);
}

// Covers the two channels that do not move a transform: the active flag, and material floats,
// which leave through the system's writer callback.
TEST_F(AnimationTest, ActiveFlagsAndMaterialFloatsFollowTheirCurves) {
    std::vector<std::tuple<std::string, int, float>> written;
    // The writer is set on the system, yet it also receives values from a pose sampled by hand. It
    // gets the part's object, the float's id and the blended value.
    mSystem.SetMaterialFloatWriter([&written](SceneObject& ioObject, int iId, float iValue) {
        written.emplace_back(ioObject.name(), iId, iValue);
    });
    mAnimation->AddClip(ClipBuilder("Flash").Line("Blade", Channel::Active, 1.0f, 0.0f).Material("Main", 7, 0.0f, 1.0f).Build());
    Pose("Flash", 0.25f);
    // The flag's curve falls from 1 to 0 and reads 0.75 here, which counts as on; at 0.75 s it
    // reads 0.25, which counts as off.
    EXPECT_TRUE(mBlade->activeSelf());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], std::make_tuple(std::string("Main"), 7, 0.25f));
    Pose("Flash", 0.75f);
    EXPECT_FALSE(mBlade->activeSelf());
}

TEST_F(AnimationTest, APlayingClipAllocatesNothingPerFrame) {
    float alpha = 0.0f;
    // Captures one float by reference, so the writer adds no allocation of its own to the count.
    mSystem.SetMaterialFloatWriter([&alpha](SceneObject&, int, float iValue) { alpha = iValue; });
    mAnimation->AddClip(ClipBuilder("Swing", 2.0f)
                            .Line("Main", Channel::EulerY, 0.0f, 90.0f)
                            .Line("Main/Blade", Channel::PositionX, 0.0f, 10.0f)
                            .Line("Main/Blade", Channel::ScaleZ, 1.0f, 2.0f)
                            .Material("Main", 7, 0.0f, 1.0f)
                            .Wrap(WrapMode::Loop)
                            .Build());
    ASSERT_TRUE(mAnimation->Play("Swing"));
    // The first frame binds the clip to the hierarchy.
    mSystem.Update(0.1f);

    // The counted span calls the system directly instead of stepping the engine, so it holds the
    // animation's work and nothing else from a frame.
    const long before = test::AllocationCount();
    for (int frame = 0; frame < 30; ++frame) mSystem.Update(0.05f);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // The first 0.1 s and thirty steps of 0.05 s make 1.6 of 2 seconds. At 0.8 of the clip, x is
    // 8, the yaw 72 and the material float 0.8.
    EXPECT_NEAR(BladeX(), 8.0f, 1e-3f);
    EXPECT_NEAR(mMain->transform().localEulerAngles().y, 72.0f, 1e-2f);
    EXPECT_NEAR(alpha, 0.8f, 1e-4f);
}

// Stricter than the test above: here the first play, step and sample of a fresh copy fall inside
// the count, so what a copy needs for them has to be prepared when it is made.
TEST_F(AnimationTest, APooledCopyEnabledStepsAndSamplesForTheFirstTimeWithoutAllocating) {
    mSystem.SetMaterialFloatWriter([](SceneObject&, int, float) {});
    mAnimation->AddClip(ClipBuilder("Swing")
                            .Line("Main", Channel::EulerY, 0.0f, 90.0f)
                            .Line("Main/Blade", Channel::PositionX, 0.0f, 10.0f)
                            .Material("Main", 7, 0.0f, 1.0f)
                            .Wrap(WrapMode::Loop)
                            .Build());
    mAnimation->AddClip(ClipBuilder("Flash").Line("Blade", Channel::Active, 1.0f, 1.0f).Material("Blade", 7, 1.0f, 1.0f).Build());
    // Copied ahead of play and kept hidden, as a pool holds a road's animated parts.
    std::vector<Ref<SceneObject>> pool;
    for (int i = 0; i < 3; ++i) {
        // Copies are made and hidden before counting starts, since instantiating objects
        // allocates.
        pool.push_back(mEngine.scene().Instantiate(*mRoot));
        pool.back()->SetActive(false);
    }
    // The names are built ahead, so that the counted loop does not construct a string from a
    // literal on each call.
    const std::string swing = "Swing";
    const std::string flash = "Flash";
    // The scene's own lists have held a part before, as they have in a run's first frames.
    mEngine.scene().Instantiate(*mRoot);
    // Lets the extra copy pass through a frame in which no time goes by.
    mEngine.Step(0.0f);

    const long before = test::AllocationCount();
    for (const Ref<SceneObject>& part : pool) {
        part->SetActive(true);
        Animation& animation = *part->GetComponent<Animation>();
        // Parts from earlier rounds stay active and playing, so one round's step also advances
        // them.
        animation.Play(swing);
        mEngine.Step(0.25f);
        AnimationState& flashing = *animation.GetState(flash);
        // Samples a second clip on top of the running one, which makes the other clip's first use
        // happen inside the count too.
        flashing.SetEnabled(true);
        animation.Sample();
        flashing.SetEnabled(false);
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // Each copy moved from its own first frame on: the first one three frames, the last one one.
    for (size_t i = 0; i < pool.size(); ++i) {
        // Gives 3, 2 and 1 frames of 0.25 s. The first copy stands at x 7.5 and yaw 67.5, the last
        // at 2.5 and 22.5.
        const auto frames = static_cast<float>(pool.size() - i);
        EXPECT_NEAR(pool[i]->transform().Find("Main/Blade")->localPosition().x, 2.5f * frames, 1e-4f);
        EXPECT_NEAR(pool[i]->transform().Find("Main")->localEulerAngles().y, 22.5f * frames, 1e-3f);
    }
}

TEST_F(AnimationTest, APartNoLongerAnimatedKeepsItsLastPose) {
    mAnimation->AddClip(
        ClipBuilder("Both").Line("Main", Channel::PositionX, 1.0f, 1.0f).Line("Main/Blade", Channel::PositionX, 2.0f, 2.0f).Build());
    mAnimation->AddClip(ClipBuilder("Main only").Line("Main", Channel::PositionX, 5.0f, 5.0f).Build());
    Pose("Both", 0.0f);
    // Moves Blade away from the 2 the clip gave it, so that a hidden write by the next clip would
    // show.
    mBlade->transform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
    Pose("Main only", 0.0f);
    EXPECT_EQ(mMain->transform().localPosition().x, 5.0f);
    EXPECT_EQ(BladeX(), -4.0f);
    Pose("Both", 0.0f);
    // The clip's value is the same 2 as in its first pose, but Blade stands at -4 now. Skipping
    // the write because the clip's value had not changed would leave it there.
    EXPECT_EQ(BladeX(), 2.0f);
}

// A part whose channels come out as it stands is not set again, so what is cached or watched below
// it hears of no change; the parts that do move are written every frame.
TEST_F(AnimationTest, AHeldPartIsLeftUntouchedWhileTheOthersMove) {
    // Main gets constant curves on two channels while Blade moves one unit a second, so one clip
    // has a held part and a moving one.
    mAnimation->AddClip(ClipBuilder("Sway", 2.0f)
                            .Line("Main", Channel::EulerY, 30.0f, 30.0f)
                            .Line("Main", Channel::PositionZ, 0.5f, 0.5f)
                            .Line("Main/Blade", Channel::PositionX, 0.0f, 2.0f)
                            .Wrap(WrapMode::Loop)
                            .Build());
    ASSERT_TRUE(mAnimation->Play("Sway"));
    // The first frame really changes Main, from rest to its held pose, so the revisions are taken
    // after it.
    mSystem.Update(0.1f);
    const Transform& main = mMain->transform();
    const Transform& blade = mBlade->transform();
    // Reading the poses makes the next change count.
    main.position();
    blade.position();
    const uint64_t mainRevision = main.worldRevision();
    const uint64_t bladeRevision = blade.worldRevision();
    for (int frame = 0; frame < 5; ++frame) {
        mSystem.Update(0.1f);
        // Both parts are read in each round for the reason given above: a change nobody has read
        // in between would not add to the revision.
        main.position();
        blade.position();
    }
    EXPECT_EQ(main.worldRevision(), mainRevision);
    // One change per frame for the moving part, none from Main above it, whose changes would also
    // reach its child's world pose.
    EXPECT_EQ(blade.worldRevision(), bladeRevision + 5);
    EXPECT_NEAR(main.localEulerAngles().y, 30.0f, 1e-5f);
    EXPECT_NEAR(main.localPosition().z, 0.5f, 1e-6f);
    // Six updates of 0.1 s at one unit a second.
    EXPECT_NEAR(BladeX(), 0.6f, 1e-4f);
}

// A part that dies hands its place in the pose to the next part that needs one, and each part
// still takes its own clip's values.
TEST_F(AnimationTest, APartThatDiesHandsItsPlaceOnAndEachPartTakesItsOwnValues) {
    // The three clips write different axes with different values, so a value that lands on the
    // wrong part or axis can be recognized.
    mAnimation->AddClip(ClipBuilder("Blade").Line("Main/Blade", Channel::PositionX, 3.0f, 3.0f).Build());
    mAnimation->AddClip(ClipBuilder("Main").Line("Main", Channel::PositionY, 2.0f, 2.0f).Build());
    mAnimation->AddClip(ClipBuilder("Handle").Line("Main/Handle", Channel::PositionZ, 4.0f, 4.0f).Build());
    Pose("Blade", 0.0f);
    Pose("Main", 0.0f);
    // Blade has already been posed, so it holds a place when it dies; Handle, created next, is the
    // part that needs one.
    mBlade->Destroy();
    Ref<SceneObject> handle = mEngine.scene().CreateObject("Handle", &mMain->transform());
    // Both states are enabled before one sample. The Pose helper would apply them one after the
    // other and never have the two parts in the same pose.
    for (const char* name : {"Main", "Handle"}) {
        AnimationState* state = mAnimation->GetState(name);
        ASSERT_NE(state, nullptr);
        state->SetTime(0.0f);
        state->SetWeight(1.0f);
        state->SetEnabled(true);
    }
    mAnimation->Sample();
    // Whole vectors are compared, so a leftover 3 on x from Blade's clip or an exchange between
    // the two parts fails as well.
    EXPECT_EQ(handle->transform().localPosition(), glm::vec3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(mMain->transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
}

TEST_F(AnimationTest, TheDefaultClipPlaysBeforeTheFirstFrameUnlessSwitchedOff) {
    Ref<SceneObject> automatic = mEngine.scene().CreateObject("Belt");
    Ref<SceneObject> manual = mEngine.scene().CreateObject("Car");
    for (const Ref<SceneObject>& object : {automatic, manual}) {
        // The empty path animates the object that carries the component, so neither object needs a
        // child.
        object->AddComponent<Animation>()->SetClip(ClipBuilder("Take 001").Line("", Channel::PositionX, 0.0f, 1.0f).Build());
    }
    // Has to happen before the first step, which is when automatic play starts.
    manual->GetComponent<Animation>()->SetPlayAutomatically(false);
    mEngine.Step(0.25f);
    EXPECT_TRUE(automatic->GetComponent<Animation>()->isPlaying());
    // The clip starts ahead of the frame's advance, so the first step already moves it by its full
    // 0.25 s.
    EXPECT_NEAR(automatic->transform().localPosition().x, 0.25f, 1e-4f);
    EXPECT_FALSE(manual->GetComponent<Animation>()->isPlaying());
}

TEST_F(AnimationTest, ACopyHasTheClipsStoppedAtTheirStart) {
    mAnimation->AddClip(ClipBuilder("Crush_LeftSide_1").Line("Blade", Channel::PositionX, 0.0f, 1.0f).Build());
    mAnimation->Play("Crush_LeftSide_1");
    mEngine.Step(0.25f);
    mEngine.Step(0.25f);
    // Copied while the source is playing at 0.5 s. The clip comes along, the playing state and its
    // time do not.
    Ref<SceneObject> copy = mEngine.scene().Instantiate(*mRoot);
    Ref<Animation> copied = copy->GetComponent<Animation>();
    ASSERT_EQ(copied->GetClipCount(), 1u);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->GetState("Crush_LeftSide_1")->time(), 0.0f);
    // The copy animates its own hierarchy.
    copied->Play("Crush_LeftSide_1");
    mEngine.Step(0.25f);
    EXPECT_NEAR(copy->transform().Find("Main/Blade")->localPosition().x, 0.25f, 1e-4f);
    // The source went on from 0.5 while the copy began at 0, so one shared step leaves them at
    // 0.75 and 0.25.
    EXPECT_NEAR(BladeX(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace grim
