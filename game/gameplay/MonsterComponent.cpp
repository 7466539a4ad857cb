/*
 * Runs monster mode as a state machine. IncrementCharge flags taps and holds, Update turns the
 * flags into a charge timer, and TryTransformInToMonster pays with the potion or a stored charge
 * once the timer is full. SetState does the entry and exit work, including the avatar swap and the
 * notice to listeners. While Active, Update counts the effect's time and ends it, and screen taps
 * raise a speed boost that decays between them.
 */
#include "game/gameplay/MonsterComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/input/Touch.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/MonsterAvatar.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

namespace {
constexpr float TapGrawlVolume = 0.5f;
constexpr float SuperGrawlSpeedUp = 0.95f;
constexpr float FlickerFrequency = 10.0f;
constexpr float TransitionFxTime = 0.2f;

// Sound groups, made once so playing one allocates nothing.
const std::string GrawlSound = "MonsterGrawl";
const std::string MutationEndSound = "MonsterFX_MutationEnd";
const std::string TapGrawlSound = "MonsterTapGrawl";
const std::string TapSuperGrawlSound = "MonsterTapSuperGrawl";

void SpawnTransformationWave() {
    if (FxManager* effects = CommonObjects::fxManager()) effects->Spawn(FxBase::FxType::TransformationWave);
}
}  // namespace

MonsterComponent::MonsterComponent(RoadRunner& iRoadRunner, std::function<void(bool)> iSetMonsterAvatar)
    : mRoadRunner(iRoadRunner), SetMonsterAvatar(std::move(iSetMonsterAvatar)) {
    // Without a loadable configuration the curve stays as default-constructed.
    if (std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(SpeedIncreaseConfigLocation)) mSpeedIncreaseCurve = *curve;
    if (std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(ShaderAnimationConfigLocation)) mShaderAnimationCurve = *curve;
}

MonsterComponent::~MonsterComponent() = default;

float MonsterComponent::RealTime() const { return Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f; }

void MonsterComponent::Start(std::shared_ptr<SessionStats> iSessionStats) {
    Reset(false);
    mSessionStats = std::move(iSessionStats);
}

void MonsterComponent::Reset(bool iDoNotResetPotionCharge) {
    // Goes first, so that leaving Active restores the avatar and notifies listeners before the
    // counters are cleared.
    SetState(State::Ready);
    mChargeTimer = 0.0f;
    mActiveTime = 0.0f;
    mSpeedIncrease = 0.0f;
    mTransformedFromPotionCharge = false;
    if (!iDoNotResetPotionCharge) mPotionCharge = 0;
}

void MonsterComponent::OnStartRun(std::shared_ptr<SessionConfig> iSessionConfig) { mSessionConfig = std::move(iSessionConfig); }

int MonsterComponent::charges() const {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile ? profile->monsterCharges : 0;
}

void MonsterComponent::SetCharges(int iCharges) {
    // Without a profile the new count is dropped, and charges() goes on returning 0.
    if (PlayerProfile* profile = ProfileManager::profile()) profile->monsterCharges = Mathf::Clamp(iCharges, 0, MaxCharges);
}

float MonsterComponent::effectDuration() const {
    // Before a run's settings arrive, level 0 is used.
    return GameConfig::GetMonsterEffectDuration(mSessionConfig ? mSessionConfig->monsterLifeTime : 0);
}

float MonsterComponent::effectProgress() const {
    const float duration = effectDuration();
    return duration > 0.0f ? mActiveTime / duration : 0.0f;
}

float MonsterComponent::effectTimeLeft() const { return effectDuration() - mActiveTime; }

float MonsterComponent::speedMultiplier() const {
    if (mState != State::Active) return 1.0f;
    // With the curve at 1 the runner moves at 1.3 times its speed; at 0.5, at 1.15 times.
    return 1.0f + MonsterMaxSeedMultiplier * mSpeedIncreaseCurve.Evaluate(mSpeedIncrease);
}

float MonsterComponent::speedUpEffect() const { return mState == State::Active ? mSpeedIncrease : 0.0f; }

float MonsterComponent::potionChargeProgression() const {
    if (!mSessionConfig) return 0.0f;
    int threshold = GameConfig::monsterPotionCharge;
    // The tutorial's threshold wins over the ability's when both apply.
    if (ProfileManager::tutorialState() == TutorialController::TutorialState::MonsterTransform) {
        threshold = GameConfig::monsterPotionChargeTutorial;
    } else if (mSessionConfig->GetHasAbility(DefaultStats::Ability::EasyMonsterTransform)) {
        threshold = GameConfig::monsterPotionChargeAbility;
    }
    // A potion of 200 gives 0.4 against the threshold of 500, but 0.5 against 400.
    return static_cast<float>(mPotionCharge) / static_cast<float>(threshold);
}

bool MonsterComponent::ChargeAvailable() const { return potionChargeReady() || charges() >= 1; }

void MonsterComponent::SetMonsterMode(bool iEnabled) {
    // Keeps a repeated call from swapping the avatar and raising the callback again.
    if (iEnabled == mMonsterModeEnabled) return;
    mMonsterModeEnabled = iEnabled;
    if (SetMonsterAvatar) SetMonsterAvatar(iEnabled);
    OnMonsterModeChange.Raise(iEnabled);
}

void MonsterComponent::SetState(State iState) {
    if (iState == mState) return;
    const State previous = mState;
    // The new state is stored before the exit and entry work, so a listener called from there
    // already reads it.
    mState = iState;
    if (previous == State::Active) {
        SetMonsterMode(false);
        mTransformedFromPotionCharge = false;
        mChargeHoldIncrementOnUpdate = false;
        // A tap flagged during monster mode must not count towards the next transformation.
        mChargeTapIncrementOnUpdate = false;
    }
    if (iState == State::Active) {
        SetMonsterMode(true);
        mActiveTime = 0.0f;
        mTransitionFxSpawned = false;
        SoundSystem::PlayAudioClipGroup(GrawlSound, 1.0f);
        mChargeHoldIncrementOnUpdate = false;
    } else if (iState == State::Ready) {
        mChargeTimer = 0.0f;
        mChargeHoldIncrementOnUpdate = false;
    }
}

// Order matters here: input may start monster mode, and the active part below then runs in the
// same update, so the new effect already loses this frame's time.
void MonsterComponent::Update(float iDeltaTime) {
    if (mState == State::Disabled) return;
    const bool chargeAvailable = ChargeAvailable();
    if (mState == State::NoCharges && chargeAvailable) SetState(State::Ready);
    if (chargeAvailable && mState == State::Ready) {
        // A tap is a fixed step, however many arrived since the last update, and goes before a
        // hold, whose flag then waits. Taps in three successive updates give 0.4, 0.8 and 1.2, so
        // the third transforms; holding adds 1.2 per second and needs about 0.83 s from empty.
        if (mChargeTapIncrementOnUpdate) {
            mChargeTapIncrementOnUpdate = false;
            mChargeTimer += TapChargeIncrement;
            TryTransformInToMonster();
        } else if (mChargeHoldIncrementOnUpdate) {
            mChargeHoldIncrementOnUpdate = false;
            mChargeTimer += HoldChargeIncrement * iDeltaTime;
            TryTransformInToMonster();
        } else {
            // Without input the charge drains, so slow tapping may never fill it.
            mChargeTimer -= ChargeDecrement * iDeltaTime;
        }
        // Clamped only after the attempt; this also stops the drain at 0.
        mChargeTimer = Mathf::Clamp01(mChargeTimer);
    }
    if (mState != State::Active) {
        if (chargeAvailable) {
            UpdateSpeedIncrease(iDeltaTime);
            UpdateMaterial(iDeltaTime);
        } else {
            // Neither potion nor stored charge is left; a later update returns to Ready once one
            // of them is.
            SetState(State::NoCharges);
        }
        return;
    }
    const TutorialController* tutorial = CommonObjects::tutorialController();
    // The tutorial can hold the clock still, which keeps the effect from running out.
    if (!(tutorial && tutorial->unendingMonsterTimeOverride())) mActiveTime += iDeltaTime;
    // Adding a whole duration ends the effect in this update, wherever the clock stood.
    if (tutorial && tutorial->forceEndMonsterOverride()) mActiveTime += effectDuration();
    if (effectTimeLeft() < TransitionFxTime) mTransitionFxSpawned = true;
    if (mActiveTime >= effectDuration()) {
        SpawnTransformationWave();
        SoundSystem::PlayAudioClipGroup(MutationEndSound, 1.0f);
        // A full potion makes it Ready at the next update.
        SetState(charges() > 0 ? State::Ready : State::NoCharges);
    }
    // If the effect has just ended, these two calls already see the new state and clear the boost
    // and the blend.
    UpdateSpeedIncrease(iDeltaTime);
    UpdateMaterial(iDeltaTime);
}

void MonsterComponent::UpdateSpeedIncrease(float iDeltaTime) {
    // One tap's 0.22 lasts 2.2 s at a decay of 0.1 per second; outside Active the boost drops to 0
    // at once.
    mSpeedIncrease = mState == State::Active ? std::max(0.0f, mSpeedIncrease - SpeedIncreaseDecrement * iDeltaTime) : 0.0f;
}

void MonsterComponent::UpdateMaterial(float iDeltaTime) {
    if (!mMonsterModeEnabled) {
        mMaterialBlend = 0.0f;
    } else {
        mMonsterShaderTime += iDeltaTime;
        const float timeLeft = effectTimeLeft();
        // Until the last 7 seconds the blend is left as it was.
        if (timeLeft >= NotifyMonsterEffectEndingAfter) return;
        // t rises from 0 to 1 over the warning period. With 3.5 s left it is 0.5, so the flicker
        // swings between 0 and 0.5, and the curve takes over wherever it is higher.
        const float t = (NotifyMonsterEffectEndingAfter - timeLeft) / NotifyMonsterEffectEndingAfter;
        const float flicker = t * (0.5f * std::sin(FlickerFrequency * mMonsterShaderTime) + 0.5f);
        mMaterialBlend = std::max(mShaderAnimationCurve.Evaluate(t), flicker);
    }
    if (MonsterAvatar* monster = mRoadRunner.monster()) monster->SetLerp(mMaterialBlend);
}

void MonsterComponent::IncrementCharge(ChargeIncrementType iType) {
    if (iType == ChargeIncrementType::Hold) {
        mChargeHoldIncrementOnUpdate = true;
        // A hold never reports a failed attempt; only taps do.
        return;
    }
    mChargeTapIncrementOnUpdate = true;
    if (mState != State::NoCharges) return;
    const float now = RealTime();
    // A failure leaves the first tap's time alone: after taps at 10.0 and 10.4, one at 10.45 fails
    // again, while one at 10.8 starts a new pair.
    if (now - mFirstTapTime <= DoubleTapTime) {
        TransformAttemptResult.Raise(false);
    } else {
        mFirstTapTime = now;
    }
}

void MonsterComponent::TryTransformInToMonster() {
    if (mDebugFreeTransform) SetCharges(charges() + 1);
    // Calls made before the timer is full end here silently, without a result for listeners.
    if (mState != State::Ready || mChargeTimer < ChargeTime) return;
    // A full potion is spent before any stored charge.
    if (potionChargeReady()) {
        mPotionCharge = 0;
        mTransformedFromPotionCharge = true;
    } else {
        if (charges() < 1) {
            TransformAttemptResult.Raise(false);
            return;
        }
        SetCharges(charges() - 1);
    }
    // Payment is settled first, so listeners of the mode change see the reduced charges and the
    // potion flag.
    SetState(State::Active);
    // Entering Active does not clear the timer, so it is done here.
    mChargeTimer = 0.0f;
    SpawnTransformationWave();
    if (mSessionStats) mSessionStats->mutations = Mathf::AddClamped(mSessionStats->mutations, 1);
    TransformAttemptResult.Raise(true);
}

void MonsterComponent::ProcessTouchInput(const Touch& iTouch) {
    if (mState != State::Active) return;
    // A second touch that begins before the first has ended is ignored and does not restart the
    // timing.
    if (iTouch.phase == TouchPhase::Began && !mTouchBegan) {
        mTouchBegan = true;
        mInitialTouchTime = RealTime();
        return;
    }
    if (iTouch.phase != TouchPhase::Ended || !mTouchBegan) return;
    mTouchBegan = false;
    const float now = RealTime();
    if (now - mInitialTouchTime > MonsterTapMaxTime) return;
    // Five quick taps would add up to 1.1 and are capped at 1.
    mSpeedIncrease = std::min(1.0f, mSpeedIncrease + MonsterTapSeedIncrease);
    if (now - mLastTapGrawlTime >= MinTapGrawlTime) {
        // Judged after this tap's increase: with no decay, four taps from rest reach 0.88 and
        // growl normally, the fifth reaches 1 and gives the super growl.
        SoundSystem::PlayAudioClipGroup(mSpeedIncrease < SuperGrawlSpeedUp ? TapGrawlSound : TapSuperGrawlSound, TapGrawlVolume);
        mLastTapGrawlTime = now;
    }
    OnMonsterTap.Raise();
}

void MonsterComponent::OnCoinPickup(int iValue) {
    if (isInMonsterMode()) return;
    // The cap is the normal threshold even when a lower one applies, so with EasyMonsterTransform
    // the progression can reach 500 / 400 = 1.25.
    mPotionCharge = Mathf::Clamp(Mathf::AddClamped(mPotionCharge, iValue), 0, GameConfig::monsterPotionCharge);
}

void MonsterComponent::FullPotionRecharge() { mPotionCharge = GameConfig::monsterPotionCharge; }

}  // namespace grim
