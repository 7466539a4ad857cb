// The shield boost's effect: a two-part shield in front of the runner's chest with a glow and a hit
// flash. Spawned by the runner when a shield is collected and held by it; the runner hides it in
// monster mode and ends it on time-out or when a crash breaks it, after which it fades out.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FxBase.h"

namespace grim {

class FxShieldBoost : public FxBase {
public:
    enum class State { None = 0, AnimateIn = 1, Loop = 2, AnimateOut = 3 };
    // Both end the same way.
    enum class EndAnimationType { BoostTimeOut = 0, Break = 1 };

    static constexpr const char* ShieldLocation = "Various/Fx Props/Mesh/Boost_Shield";
    static constexpr const char* ShieldGlowLocation = "Various/Fx Props/Mesh/Boost_ShieldGlow";
    static constexpr const char* ShieldHitLocation = "Various/Fx Props/Mesh/Boost_ShieldHit";
    static constexpr const char* GlowAnimationLocation = "Various/Fx Props/Animations/BoostShield_GlowAnimation";
    static constexpr const char* HitAnimationLocation = "Various/Fx Props/Animations/BoostShield_HitAnimation";
    static constexpr const char* AnimationInClip = "BoostShield_Animation";
    static constexpr const char* AnimationOutClip = "BoostShield_AnimationOut";
    static constexpr float AnimateInDuration = 0.6f;
    static constexpr float AnimateOutDuration = 0.4f;

    explicit FxShieldBoost(const Ref<SceneObject>& iFxRoot);
    ~FxShieldBoost() override;

    FxType type() const override { return FxType::ShieldBoost; }
    void Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) override;
    void OnDisable() override;
    void OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) override;

    // Starts the fade-out (once), whatever the kind.
    void EndAnimation(EndAnimationType iType);
    bool hidden() const { return mHidden; }
    // On a change, shows or hides the whole effect; it keeps running either way.
    void SetHidden(bool iHidden);

    State state() const { return mState; }
    float glowValue() const { return mGlowValue; }
    float hitAnimation() const { return mHitAnimation; }
    const Ref<SceneObject>& root() const { return mRoot; }
    const Ref<SceneObject>& shieldRoot() const { return mShieldRoot; }
    const Ref<SceneObject>& shieldHit() const { return mShieldHit; }

private:
    void SetState(State iState);
    void SetGlowValue(float iValue);
    void SetHitAnimation(float iValue);
    void SampleClip(AnimationState* iClip, float iNormalizedTime);
    void Place(const FxWorkParameters& iWorkParameters);

    State mState = State::None;
    float mStateTime = 0.0f;
    Ref<SceneObject> mRoot;
    Ref<SceneObject> mShieldRoot;
    Ref<MeshRenderer> mLeftRenderer;
    Ref<MeshRenderer> mRightRenderer;
    Ref<Animation> mAnimation;
    // Found once, so a frame looks no clip up by name.
    AnimationState* mAnimationIn = nullptr;
    AnimationState* mAnimationOut = nullptr;
    Ref<SceneObject> mShieldGlowLeft;
    Ref<SceneObject> mShieldGlowRight;
    Ref<MeshRenderer> mShieldGlowLeftRenderer;
    Ref<MeshRenderer> mShieldGlowRightRenderer;
    Ref<SceneObject> mShieldHit;
    Ref<MeshRenderer> mShieldHitRenderer;
    // Below any value written, so the first write of 0 applies.
    float mGlowValue = -0.01f;
    float mHitAnimation = -0.01f;
    bool mHitEnabled = false;
    bool mHidden = false;
    FxSetup mLoadedFxSetup;
    std::optional<AnimationCurve> mGlowAnimation;
    std::optional<AnimationCurve> mHitAnimationCurve;
    // Made once: a spawn builds no name.
    std::string mSound = "Boost_Shield";
};

}  // namespace grim
