// Monster mode: the runner turns into a monster for a limited time, paid with the run's potion or
// a stored charge. Owned by the runner, which starts, resets and updates it; the HUD, the camera,
// the chased character and the tutorial read it.
#pragma once

#include <functional>
#include <memory>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/CallbackList.h"

namespace grim {

class RoadRunner;
class SessionConfig;
class SessionStats;
struct Touch;

class MonsterComponent {
public:
    enum class State { Disabled = 0, NoCharges = 1, Ready = 2, Active = 3 };
    enum class ChargeIncrementType { Tap = 0, Hold = 1 };

    // Upper bound of the profile's stored charges.
    static constexpr int MaxCharges = 5;
    // Seconds of real time: the longest touch that counts as a screen tap in monster mode.
    static constexpr float MonsterTapMaxTime = 0.2f;
    static constexpr float MonsterTapSeedIncrease = 0.22f;
    // The speed multiplier's largest addition.
    static constexpr float MonsterMaxSeedMultiplier = 0.3f;
    // Seconds of real time between two tap growls.
    static constexpr float MinTapGrawlTime = 0.7f;
    // Seconds before the end at which the monster's material starts to signal it.
    static constexpr float NotifyMonsterEffectEndingAfter = 7.0f;
    // Charge timer value at which the transformation happens.
    static constexpr float ChargeTime = 1.0f;
    static constexpr const char* SpeedIncreaseConfigLocation = "Configs/MonsterSpeedMultiplyerCurve";
    static constexpr const char* ShaderAnimationConfigLocation = "Configs/MonsterShaderAnimation";
    // Seconds of real time: a second tap this soon after the first, without any charge, is a failed attempt.
    static constexpr float DoubleTapTime = 0.5f;
    static constexpr float TapChargeIncrement = 0.4f;
    // Per second.
    static constexpr float HoldChargeIncrement = 1.2f;
    static constexpr float ChargeDecrement = 1.1f;
    static constexpr float SpeedIncreaseDecrement = 0.1f;
    // A potion or a charge counts as full from here.
    static constexpr float FullChargeProgression = 0.99999f;

    // iSetMonsterAvatar switches the runner between its character and its monster avatar. Real
    // time is the engine's time since start-up.
    MonsterComponent(RoadRunner& iRoadRunner, std::function<void(bool)> iSetMonsterAvatar);
    ~MonsterComponent();
    MonsterComponent(const MonsterComponent&) = delete;
    MonsterComponent& operator=(const MonsterComponent&) = delete;

    // A run begins: Ready, the potion empty, the run's statistics kept.
    void Start(std::shared_ptr<SessionStats> iSessionStats);
    // Ready again; the potion stays when iDoNotResetPotionCharge (resurrection, collision reset).
    void Reset(bool iDoNotResetPotionCharge);
    void OnStartRun(std::shared_ptr<SessionConfig> iSessionConfig);
    void Update(float iDeltaTime);
    // Tap: the HUD's monster button and the transform key; Hold: each frame the button is held.
    void IncrementCharge(ChargeIncrementType iType);
    // The HUD's monster button, on each tap before the tap is counted.
    void TryTransformInToMonster();
    // Screen taps in monster mode speed the monster up.
    void ProcessTouchInput(const Touch& iTouch);
    // Outside monster mode the potion fills with the coin's value.
    void OnCoinPickup(int iValue);
    // The run state's resurrection reward: a full potion.
    void FullPotionRecharge();

    State state() const { return mState; }
    // Runs the entry and exit actions when the value changes.
    void SetState(State iState);
    bool isInMonsterMode() const { return mState == State::Active; }
    // The profile's stored charges; setting clamps to 0..MaxCharges.
    int charges() const;
    void SetCharges(int iCharges);
    // The transformation charge, 0..1.
    float chargeProgress() const { return mChargeTimer; }
    // Seconds of one monster mode at the run's monster lifetime level.
    float effectDuration() const;
    float effectProgress() const;
    float effectTimeLeft() const;
    float speedMultiplier() const;
    float speedUpEffect() const;
    bool monsterMode() const { return mMonsterModeEnabled; }
    // Potion over its threshold (30 in the transform tutorial, 400 with EasyMonsterTransform, else
    // 500); can exceed 1. 0 before a run's settings arrive.
    float potionChargeProgression() const;
    bool potionChargeReady() const { return potionChargeProgression() >= FullChargeProgression; }
    int potionCharge() const { return mPotionCharge; }
    bool transformedFromPotionCharge() const { return mTransformedFromPotionCharge; }
    // Set in the effect's last 0.2 s; nothing reads it.
    bool transitionFxSpawned() const { return mTransitionFxSpawned; }
    // The monster avatar's end-of-effect blend: 0 outside monster mode.
    float materialBlend() const { return mMaterialBlend; }

    // Each transformation attempt first adds a stored charge while this debug switch is on.
    bool debugFreeTransform() const { return mDebugFreeTransform; }
    void SetDebugFreeTransform(bool iDebugFreeTransform) { mDebugFreeTransform = iDebugFreeTransform; }

    // Raised with the new value when monster mode switches on or off.
    CallbackList<bool> OnMonsterModeChange;
    // Raised for each screen tap in monster mode.
    CallbackList<> OnMonsterTap;
    // True after a transformation, false when refused for lack of charges.
    CallbackList<bool> TransformAttemptResult;

private:
    bool ChargeAvailable() const;
    void SetMonsterMode(bool iEnabled);
    void UpdateSpeedIncrease(float iDeltaTime);
    void UpdateMaterial(float iDeltaTime);
    float RealTime() const;

    bool mDebugFreeTransform = false;
    RoadRunner& mRoadRunner;
    std::function<void(bool)> SetMonsterAvatar;
    AnimationCurve mSpeedIncreaseCurve;
    AnimationCurve mShaderAnimationCurve;
    float mActiveTime = 0.0f;
    bool mMonsterModeEnabled = false;
    State mState = State::Disabled;
    float mChargeTimer = 0.0f;
    bool mChargeHoldIncrementOnUpdate = false;
    bool mChargeTapIncrementOnUpdate = false;
    bool mTouchBegan = false;
    float mInitialTouchTime = 0.0f;
    float mSpeedIncrease = 0.0f;
    // Far in the past, so the first tap growls.
    float mLastTapGrawlTime = -MinTapGrawlTime;
    float mMonsterShaderTime = 0.0f;
    bool mTransitionFxSpawned = false;
    float mMaterialBlend = 0.0f;
    std::shared_ptr<SessionStats> mSessionStats;
    std::shared_ptr<SessionConfig> mSessionConfig;
    int mPotionCharge = 0;
    // Far in the past, so the first tap is never the second of a pair.
    float mFirstTapTime = -DoubleTapTime - 1.0f;
    bool mTransformedFromPotionCharge = false;
};

}  // namespace grim
