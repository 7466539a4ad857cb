/*
 * Plays the monster component without a full game: the fixture writes its roster and curves,
 * builds camera, runner and component, and records what the component signals. Tests set charges
 * in the profile, tap or hold, and let time pass with Step and Wait; the change into and out of
 * monster mode happens during those updates. StartRun begins a run with fresh stats, while Reset
 * ends monster mode within the run. A transformation needs a stored charge or a full potion, so
 * tests provide one before they call Transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "game/framework/GameConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "tests/game/player/CharacterFixture.h"

namespace grim {
namespace {

using State = MonsterComponent::State;
using Charge = MonsterComponent::ChargeIncrementType;
using Ability = DefaultStats::Ability;
constexpr float Frame = 1.0f / 60.0f;

class MonsterComponentTest : public test::CharacterFixture {
protected:
    // The roster, curves and profile are in place before the camera, runner and component are
    // built. The run starts last, when the listeners are already attached.
    MonsterComponentTest() {
        WriteRoster({Character("Drake", 0), Character("Mutant_01", 1)});
        // The speed-up curve doubles the multiplier's reach at a full speed-up, so its use shows.
        WriteCurve(MonsterComponent::SpeedIncreaseConfigLocation, "[[0, 0, 0, 0], [1, 2, 0, 0]]");
        // This curve returns its input unchanged, which lets a test predict the material blend
        // directly from the time left.
        WriteCurve(MonsterComponent::ShaderAnimationConfigLocation, "[[0, 0, 1, 1], [1, 1, 1, 1]]");
        ProfileManager::Initialize({});
        Profile().tutorialState = TutorialController::TutorialState::Completed;
        mCamera = std::make_unique<SceneCamera>();
        mRunner = std::make_unique<RoadRunner>(*mCamera);
        // The avatar switch is a constructor callback while the mode change is a subscription.
        // They are recorded separately so that a test can tell if one fires without the other.
        mMonster = std::make_unique<MonsterComponent>(*mRunner, [this](bool iOn) { mAvatarSwitches.push_back(iOn); });
        mModeChange = mMonster->OnMonsterModeChange.Add([this](bool iOn) { mModeChanges.push_back(iOn); });
        mAttempt = mMonster->TransformAttemptResult.Add([this](bool iDone) { mAttempts.push_back(iDone); });
        mTap = mMonster->OnMonsterTap.Add([this] { ++mTaps; });
        StartRun(Ability::None, 1);
    }

    // The keys go into the JSON text as they are, so they must already form a valid JSON array.
    void WriteCurve(const std::string& iPath, const std::string& iKeys) {
        WriteText(iPath + ".json",
                  R"({"kind": "Template", "root": {"components": [{"type": "CurveConfig", "fields": {"curve": {"keys": )" + iKeys + "}}}]}}");
    }
    // The life time is set on the config before the component sees it, because the effect's
    // duration depends on it. Each call also replaces the stats, so counts such as mutations begin
    // again.
    void StartRun(Ability iAbility, int iMonsterLifeTime) {
        mConfig = std::make_shared<SessionConfig>(1, nullptr, nullptr, Ability::None, iAbility);
        mConfig->monsterLifeTime = iMonsterLifeTime;
        mStats = std::make_shared<SessionStats>(1, 0, *mConfig);
        mMonster->OnStartRun(mConfig);
        mMonster->Start(mStats);
    }
    // One frame: real time moves on, then the component steps.
    void Step(float iDeltaTime = Frame) {
        mEngine.time().Advance(iDeltaTime);
        mMonster->Update(iDeltaTime);
    }
    // Advances in whole steps and rounds up: 0.6 seconds in steps of 0.25 takes three steps. The
    // 1e-4 keeps a rounding error from adding one more, and a wait of zero takes none.
    void Wait(float iSeconds, float iDeltaTime = Frame) {
        for (float waited = 0.0f; waited < iSeconds - 1e-4f; waited += iDeltaTime) Step(iDeltaTime);
    }
    void Touch(TouchPhase iPhase) { mMonster->ProcessTouchInput(grim::Touch{0, {10.0f, 10.0f}, iPhase}); }
    // The time between the two touch phases is what makes the tap short or long, so the wait has
    // to lie between them.
    void ScreenTap(float iHeld) {
        Touch(TouchPhase::Began);
        Wait(iHeld);
        Touch(TouchPhase::Ended);
    }
    // Taps the monster button as the HUD does: the attempt first, then the tap.
    void ButtonTap() {
        mMonster->TryTransformInToMonster();
        mMonster->IncrementCharge(Charge::Tap);
    }
    // Needs a stored charge or a full potion beforehand. The assertion leaves only this helper,
    // not the calling test, so a failed transformation is reported but the caller's checks still
    // run.
    void Transform() {
        for (int tap = 0; tap < 3; ++tap) {
            ButtonTap();
            Step();
        }
        ASSERT_EQ(mMonster->state(), State::Active);
    }

    // Members are destroyed in reverse order: the subscriptions go before the component they
    // listen to, and the component before the runner and camera.
    std::unique_ptr<SceneCamera> mCamera;
    std::unique_ptr<RoadRunner> mRunner;
    std::unique_ptr<MonsterComponent> mMonster;
    std::shared_ptr<SessionConfig> mConfig;
    std::shared_ptr<SessionStats> mStats;
    std::vector<bool> mAvatarSwitches;
    std::vector<bool> mModeChanges;
    std::vector<bool> mAttempts;
    int mTaps = 0;
    CallbackListSubscription mModeChange;
    CallbackListSubscription mAttempt;
    CallbackListSubscription mTap;
};

TEST_F(MonsterComponentTest, DisabledUntilStartedThenReadyOnlyWithAChargeOrAFullPotion) {
    // This component has had no run started and no reset, so an update leaves it disabled even
    // though two charges are stored.
    MonsterComponent fresh(*mRunner, nullptr);
    Profile().monsterCharges = 2;
    fresh.Update(Frame);
    EXPECT_EQ(fresh.state(), State::Disabled);
    fresh.Reset(false);
    EXPECT_EQ(fresh.state(), State::Ready);

    Profile().monsterCharges = 0;
    Step();
    EXPECT_EQ(mMonster->state(), State::NoCharges);
    Profile().monsterCharges = 1;
    Step();
    EXPECT_EQ(mMonster->state(), State::Ready);
    Profile().monsterCharges = 0;
    Step();
    // With no stored charge left, the full potion alone must bring the state back to ready.
    mMonster->FullPotionRecharge();
    Step();
    EXPECT_EQ(mMonster->state(), State::Ready);

    // The stored charges are the profile's, kept within 0..5.
    for (const auto& [written, kept] : std::vector<std::pair<int, int>>{{3, 3}, {9, 5}, {-2, 0}}) {
        mMonster->SetCharges(written);
        EXPECT_EQ(Profile().monsterCharges, kept);
    }
}

TEST_F(MonsterComponentTest, QuickTapsChargeTheTransformationWhileSlowOnesFallBack) {
    // The limit lies between 0.1 and 0.15 seconds: at 0.1 three taps are enough, while at 0.15 the
    // progress lost between taps keeps three from reaching the end. At half a second even six do
    // not.
    const struct {
        float interval;
        int taps;
        bool transforms;
    } cases[] = {{Frame, 3, true}, {0.1f, 3, true}, {0.15f, 3, false}, {0.5f, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        Profile().monsterCharges = 1;
        mMonster->Reset(false);
        for (int tap = 0; tap < c.taps; ++tap) {
            ButtonTap();
            Step();
            // The step after the tap already used one frame of the interval. There is no wait
            // after the last tap, so the state is read before the progress can fall further.
            if (tap + 1 < c.taps) Wait(c.interval - Frame);
        }
        EXPECT_EQ(mMonster->isInMonsterMode(), c.transforms);
        EXPECT_LE(mMonster->chargeProgress(), 1.0f);
        EXPECT_GE(mMonster->chargeProgress(), 0.0f);
        // A charge is spent by the transformation itself, so failed tapping costs nothing.
        EXPECT_EQ(Profile().monsterCharges, c.transforms ? 0 : 1);
    }
}

TEST_F(MonsterComponentTest, HoldingTheButtonChargesAtOnePointTwoPerSecond) {
    Profile().monsterCharges = 1;
    float held = 0.0f;
    while (!mMonster->isInMonsterMode() && held < 2.0f) {
        mMonster->IncrementCharge(Charge::Hold);
        Step();
        held += Frame;
    }
    // Filling from 0 to 1 at 1.2 a second takes 0.833 seconds, or 50 frames; two frames of slack
    // cover the step in which the change happens.
    EXPECT_NEAR(held, 1.0f / 1.2f, 2.0f * Frame);
    EXPECT_EQ(Profile().monsterCharges, 0);
}

TEST_F(MonsterComponentTest, AFullPotionPaysBeforeAStoredCharge) {
    const struct {
        bool fullPotion;
        int charges;
        int chargesAfter;
        bool fromPotion;
    } cases[] = {{true, 2, 2, true}, {false, 2, 1, false}, {true, 0, 0, true}};
    int mutations = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charges);
        mMonster->Reset(false);
        // The records are emptied after the reset, so a signal sent by the reset does not count
        // towards this case.
        mAvatarSwitches.clear();
        mModeChanges.clear();
        mAttempts.clear();
        Profile().monsterCharges = c.charges;
        // This has to follow the reset, which empties the potion.
        if (c.fullPotion) mMonster->FullPotionRecharge();
        Transform();
        EXPECT_EQ(Profile().monsterCharges, c.chargesAfter);
        EXPECT_EQ(mMonster->transformedFromPotionCharge(), c.fromPotion);
        EXPECT_EQ(mMonster->potionCharge(), 0);
        // The run's stats are kept across the cases, so the count grows by one with each
        // transformation.
        EXPECT_EQ(mStats->mutations, ++mutations);
        EXPECT_EQ(mAttempts, std::vector<bool>{true});
        EXPECT_EQ(mAvatarSwitches, std::vector<bool>{true});
        EXPECT_EQ(mModeChanges, std::vector<bool>{true});
        EXPECT_FLOAT_EQ(mMonster->chargeProgress(), 0.0f);
        // Leaving monster mode switches the avatar back once and forgets how it was paid.
        mMonster->Reset(false);
        EXPECT_EQ(mAvatarSwitches, (std::vector<bool>{true, false}));
        EXPECT_EQ(mModeChanges, (std::vector<bool>{true, false}));
        EXPECT_FALSE(mMonster->transformedFromPotionCharge());
    }
}

TEST_F(MonsterComponentTest, AChargedAttemptWithoutAnyChargeIsRefused) {
    Profile().monsterCharges = 1;
    ButtonTap();
    Step();
    ButtonTap();
    Step();
    // The charge goes elsewhere before the third tap fills the timer.
    Profile().monsterCharges = 0;
    mMonster->IncrementCharge(Charge::Tap);
    Step();
    EXPECT_FALSE(mMonster->isInMonsterMode());
    // The refusal is silent: one tap made without a charge reports no failed attempt, since that
    // takes two in quick succession.
    EXPECT_EQ(mAttempts, std::vector<bool>{});
    EXPECT_EQ(mMonster->state(), State::NoCharges);

    // With the debug switch each attempt adds a charge first, so the same taps transform.
    mMonster->SetDebugFreeTransform(true);
    Step();
    Transform();
    EXPECT_EQ(mAttempts, std::vector<bool>{true});
}

TEST_F(MonsterComponentTest, MonsterModeLastsItsLevelsDurationThenEndsReadyOnlyWithAStoredCharge) {
    // The durations fit 10 + 20 * sin((level - 1) / 9 * 90 degrees). Level 1 gives 10 seconds,
    // level 4 gives 10 + 20 * 0.5 = 20, and level 10 gives the full 30.
    const struct {
        int level;
        float duration;
        int chargesLeft;
        State after;
    } cases[] = {{1, 10.0f, 0, State::NoCharges},
                 {10, 30.0f, 1, State::Ready},
                 {4, 10.0f + 20.0f * std::sin(static_cast<float>(M_PI) / 6.0f), 0, State::NoCharges}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        StartRun(Ability::None, c.level);
        EXPECT_NEAR(mMonster->effectDuration(), c.duration, 1e-3f);
        EXPECT_NEAR(mMonster->effectDuration(), GameConfig::GetMonsterEffectDuration(c.level), 1e-4f);
        // One charge more than should be left, because the transformation spends one.
        Profile().monsterCharges = c.chargesLeft + 1;
        Transform();
        // The update that transforms already counts its frame.
        const float elapsed = Frame;
        // For 10 seconds this waits 39 steps of 0.25, or 9.75 seconds. With the first frame about
        // 0.23 seconds remain, so monster mode is still on, and the two steps further down pass
        // the end.
        Wait(c.duration - elapsed - 0.25f, 0.25f);
        EXPECT_TRUE(mMonster->isInMonsterMode());
        EXPECT_NEAR(mMonster->effectTimeLeft(), 0.25f, 0.26f);
        Wait(0.5f, 0.25f);
        EXPECT_EQ(mMonster->state(), c.after);
        EXPECT_FALSE(mMonster->monsterMode());
    }
}

TEST_F(MonsterComponentTest, TheMaterialSignalsTheLastSevenSeconds) {
    Profile().monsterCharges = 1;
    Transform();
    // Five steps of half a second leave about 7.48 seconds, just before the signal starts, so the
    // blend must still be zero.
    Wait(10.0f - 7.0f - 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(mMonster->materialBlend(), 0.0f);
    // About 0.98 seconds remain after this, which puts the lower bound at (7 - 0.98) / 7, or
    // roughly 0.86.
    Wait(6.5f, 0.5f);
    // Under a second left: the blend is at least the curve's value at (7 - time left) / 7.
    EXPECT_GE(mMonster->materialBlend(), (7.0f - mMonster->effectTimeLeft()) / 7.0f - 1e-4f);
    EXPECT_LE(mMonster->materialBlend(), 1.0f);
    Wait(1.0f, 0.5f);
    EXPECT_FALSE(mMonster->isInMonsterMode());
    EXPECT_FLOAT_EQ(mMonster->materialBlend(), 0.0f);
}

TEST_F(MonsterComponentTest, TheTransitionMarkIsSetInTheEffectsLastFifthOfASecondAndClearedByTheNextTransformation) {
    // Two charges, since the test transforms twice.
    Profile().monsterCharges = 2;
    Transform();
    // Roughly 0.28 seconds remain here, above the 0.2 at which the mark is set; the next wait
    // brings that down to about 0.13, with the monster still active.
    Wait(10.0f - 0.3f);
    EXPECT_TRUE(mMonster->isInMonsterMode());
    EXPECT_FALSE(mMonster->transitionFxSpawned());
    Wait(0.15f);
    EXPECT_TRUE(mMonster->isInMonsterMode());
    EXPECT_TRUE(mMonster->transitionFxSpawned());
    Wait(0.25f);
    EXPECT_FALSE(mMonster->isInMonsterMode());
    Transform();
    EXPECT_FALSE(mMonster->transitionFxSpawned());
}

TEST_F(MonsterComponentTest, TwoTapsWithoutChargesWithinHalfASecondOfRealTimeReportAFailedAttempt) {
    Profile().monsterCharges = 0;
    Step();
    ASSERT_EQ(mMonster->state(), State::NoCharges);
    const struct {
        float interval;
        size_t refusals;
    } cases[] = {{0.1f, 1}, {0.45f, 1}, {0.6f, 0}, {2.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        // A second's pause separates the cases, so that the last tap of one is not paired with the
        // first tap of the next.
        Wait(1.0f);
        mAttempts.clear();
        mMonster->IncrementCharge(Charge::Tap);
        // Real time counts, not the run's scaled time: a frozen run still times the taps.
        mEngine.time().Advance(c.interval);
        mMonster->IncrementCharge(Charge::Tap);
        // Builds a list of that many false results: {false} for one refusal, and an empty list for
        // none.
        EXPECT_EQ(mAttempts, std::vector<bool>(c.refusals, false));
    }
}

TEST_F(MonsterComponentTest, ShortScreenTapsSpeedTheMonsterUpToItsLimit) {
    EXPECT_FLOAT_EQ(mMonster->speedMultiplier(), 1.0f);
    Profile().monsterCharges = 1;
    Transform();
    // A touch held for 0.1 or 0.15 seconds counts as a tap, one held for 0.3 does not.
    const struct {
        float held;
        int taps;
    } cases[] = {{0.1f, 1}, {0.3f, 0}, {0.15f, 1}};
    int taps = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // The speed-up goes on falling while the finger is down. Over the three cases it goes from
        // 0 to 0.22, then to 0.19 as the long touch adds nothing, then to 0.19 - 0.015 + 0.22 =
        // 0.395.
        const float decayed = std::max(0.0f, mMonster->speedUpEffect() - 0.1f * c.held);
        ScreenTap(c.held);
        taps += c.taps;
        EXPECT_EQ(mTaps, taps);
        EXPECT_NEAR(mMonster->speedUpEffect(), decayed + 0.22f * static_cast<float>(c.taps), 1e-3f);
    }
    // The speed-up falls by 0.1 a second.
    const float before = mMonster->speedUpEffect();
    Wait(1.0f);
    EXPECT_NEAR(mMonster->speedUpEffect(), before - 0.1f, 1e-3f);

    // Six taps would add 1.32 to the 0.295 left, far more than the loss between them, so the
    // effect must stop at exactly 1.
    for (int tap = 0; tap < 6; ++tap) ScreenTap(Frame);
    EXPECT_FLOAT_EQ(mMonster->speedUpEffect(), 1.0f);
    // At the limit the test curve gives 2, so the multiplier is 1 + 0.3 * 2 = 1.6.
    EXPECT_FLOAT_EQ(mMonster->speedMultiplier(), 1.0f + 0.3f * 2.0f);

    // Outside monster mode there is neither speed-up nor taps.
    mMonster->Reset(false);
    Step();
    EXPECT_FLOAT_EQ(mMonster->speedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(mMonster->speedUpEffect(), 0.0f);
    ScreenTap(Frame);
    // The six taps made in monster mode are counted, the one after the reset is not.
    EXPECT_EQ(mTaps, taps + 6);
}

TEST_F(MonsterComponentTest, CoinsFillThePotionUpToItsThresholdOutsideMonsterModeOnly) {
    using Tutorial = TutorialController::TutorialState;
    // The potion holds at most 500 coins, but the ability lowers the threshold to 400. So 700
    // coins are cut to 500 and show as 500 / 400 = 1.25, while 900 without the ability show as 1.
    // In the tutorial's transformation step 30 coins are enough.
    const struct {
        Ability ability;
        Tutorial tutorial;
        int coins;
        float progression;
    } cases[] = {{Ability::None, Tutorial::Completed, 499, 499.0f / 500.0f}, {Ability::None, Tutorial::Completed, 900, 1.0f},
                 {Ability::EasyMonsterTransform, Tutorial::Completed, 400, 1.0f},
                 {Ability::EasyMonsterTransform, Tutorial::Completed, 700, 1.25f},
                 {Ability::EasyMonsterTransform, Tutorial::MonsterTransform, 30, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // Set before the run starts, so that the run begins with this tutorial state.
        Profile().tutorialState = c.tutorial;
        StartRun(c.ability, 1);
        EXPECT_EQ(mMonster->potionCharge(), 0);
        for (int coin = 0; coin < c.coins; ++coin) mMonster->OnCoinPickup(1);
        EXPECT_FLOAT_EQ(mMonster->potionChargeProgression(), c.progression);
        EXPECT_EQ(mMonster->potionChargeReady(), c.progression >= 1.0f);
        EXPECT_LE(mMonster->potionCharge(), 500);
    }

    // The potion survives a resurrection's reset, not a new run; coins picked up as the monster are lost.
    Profile().tutorialState = Tutorial::Completed;
    StartRun(Ability::None, 1);
    mMonster->OnCoinPickup(120);
    mMonster->Reset(true);
    EXPECT_EQ(mMonster->potionCharge(), 120);
    // The potion holds only 120 of its 500 coins and cannot pay, so the stored charge does and the
    // 120 must survive the transformation.
    Profile().monsterCharges = 1;
    Transform();
    mMonster->OnCoinPickup(50);
    EXPECT_EQ(mMonster->potionCharge(), 120);
    mMonster->Reset(false);
    EXPECT_EQ(mMonster->potionCharge(), 0);
}

}  // namespace
}  // namespace grim
