/*
 * Shows a shield on the runner's chest by running a small state machine: an entry clip with a hit
 * flash, a loop with a changing glow, and an exit clip during which the glow fades. OnEnable
 * starts the entry and EndAnimation the exit; when the exit clip is over, the release flag goes
 * up. Each running state also sets the glow and hit values, and Place then puts all parts at the
 * chest bone. Glow and hit values are cached, so materials are written on change.
 */
#include "game/gameplay/FxShieldBoost.h"

#include "engine/assets/SceneTemplate.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/Orientation.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {
// The shield's pose on the chest bone, before the character's own fitting.
constexpr glm::vec3 ChestOffset(-0.029f, 0.064f, -0.001f);
// Euler angles; the character's own modifier is added to them before the conversion to a
// quaternion.
constexpr glm::vec3 ShieldLocalRotation(6.095458f, 179.5589f, 266.4731f);

Ref<SceneObject> InstantiateUnder(const char* iLocation, const Ref<SceneObject>& iParent) {
    return SceneTemplate::InstantiateTemplate(iLocation, iParent ? &iParent->transform() : nullptr);
}

void SetAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (MeshRenderer* renderer = iRenderer.get(); renderer && renderer->material()) renderer->material()->SetFloat(ShaderProperty::Alpha(), iAlpha);
}
}  // namespace

FxShieldBoost::FxShieldBoost(const Ref<SceneObject>& iFxRoot) {
    mGlowAnimation = CurveConfig::LoadCurveConfig(GlowAnimationLocation);
    mHitAnimationCurve = CurveConfig::LoadCurveConfig(HitAnimationLocation);
    mRoot = SceneObjectExtensions::CreateChild(iFxRoot, "Shield Fx Root");
    mShieldRoot = InstantiateUnder(ShieldLocation, mRoot);
    if (mShieldRoot) {
        const std::vector<Ref<MeshRenderer>> parts = mShieldRoot->GetComponentsInChildren<MeshRenderer>(true);
        if (!parts.empty()) mLeftRenderer = parts[0];
        if (parts.size() > 1) mRightRenderer = parts[1];
        mAnimation = mShieldRoot->GetComponentInChildren<Animation>(true);
        if (mAnimation) {
            mAnimationIn = mAnimation->GetState(AnimationInClip);
            mAnimationOut = mAnimation->GetState(AnimationOutClip);
        }
    }
    mShieldGlowLeft = InstantiateUnder(ShieldGlowLocation, mRoot);
    mShieldGlowRight = InstantiateUnder(ShieldGlowLocation, mRoot);
    if (mShieldGlowLeft) mShieldGlowLeftRenderer = mShieldGlowLeft->GetComponentInChildren<MeshRenderer>(true);
    if (mShieldGlowRight) {
        // Both glows come from one template, so the right one is mirrored along z.
        mShieldGlowRight->transform().SetLocalScale({1.0f, 1.0f, -1.0f});
        mShieldGlowRightRenderer = mShieldGlowRight->GetComponentInChildren<MeshRenderer>(true);
    }
    mShieldHit = InstantiateUnder(ShieldHitLocation, mRoot);
    if (mShieldHit) {
        mShieldHitRenderer = mShieldHit->GetComponentInChildren<MeshRenderer>(true);
        // Must agree with mHitEnabled, which starts false, because SetHitAnimation switches the
        // object just when that flag changes.
        mShieldHit->SetActive(false);
    }
    SetGlowValue(0.0f);
    SetHitAnimation(0.0f);
}

FxShieldBoost::~FxShieldBoost() = default;

void FxShieldBoost::OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) {
    FxBase::OnEnable(iWorkParameters, iCustomParameters);
    if (mRoot) mRoot->SetActive(true);
    mHidden = false;
    SetState(State::AnimateIn);
    // Copied once, so the shield keeps this fitting until it is enabled again, even when the
    // manager refreshes the shared setup. It must be in place before the first Place call.
    mLoadedFxSetup = iWorkParameters.fxSetup;
}

void FxShieldBoost::OnDisable() {
    FxBase::OnDisable();
    if (mRoot) mRoot->SetActive(false);
}

// Restarts the state clock that the clips are timed by. Leaving for AnimateOut does not touch the
// glow, so the fade begins at its current value.
void FxShieldBoost::SetState(State iState) {
    mState = iState;
    mStateTime = 0.0f;
    if (iState == State::AnimateIn) {
        SetGlowValue(0.0f);
        SetHitAnimation(0.0f);
        SoundSystem::PlayAudioClipGroup(mSound, 0.5f);
    }
}

void FxShieldBoost::EndAnimation(EndAnimationType) {
    // A repeated call would reset the state clock and start the exit clip over.
    if (mState != State::AnimateOut) SetState(State::AnimateOut);
}

// Switches the root alone; states and timers run on, so a shield shown again is where it would
// have been anyway.
void FxShieldBoost::SetHidden(bool iHidden) {
    if (iHidden == mHidden) return;
    mHidden = iHidden;
    if (mRoot) mRoot->SetActive(!iHidden);
}

void FxShieldBoost::Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) {
    FxBase::Update(iDeltaTime, iWorkParameters);
    mStateTime += iDeltaTime;
    switch (mState) {
        // Leaves before Place, so a finished shield is no longer moved.
        case State::None: return;
        case State::AnimateIn: {
            const float n = mStateTime / AnimateInDuration;
            SampleClip(mAnimationIn, n);
            SetGlowValue(0.0f);
            SetHitAnimation(mHitAnimationCurve ? mHitAnimationCurve->Evaluate(n) : 0.0f);
            // Strictly greater, so at exactly 0.6 s the entry lasts one more update; at 0.66 s n
            // is 1.1 and the loop begins.
            if (n > 1.0f) SetState(State::Loop);
            break;
        }
        case State::Loop: {
            const float target = (mGlowAnimation ? mGlowAnimation->Evaluate(mLiveTime) : 0.0f) + 0.3f;
            // Limits the glow to 2 units per second, so it rises smoothly from the 0 held during
            // entry. Without a curve the target is 0.3, and steps of 0.05 s give 0.1, 0.2, 0.3.
            SetGlowValue(Mathf::MoveTowards(mGlowValue, target, 2.0f * iDeltaTime));
            SetHitAnimation(0.0f);
            break;
        }
        case State::AnimateOut: {
            // At 5 units per second a glow of 0.3 is gone in 0.06 s; the release still waits for
            // the exit clip's 0.4 s.
            SetGlowValue(Mathf::MoveTowards(mGlowValue, 0.0f, 5.0f * iDeltaTime));
            SetHitAnimation(0.0f);
            const float n = mStateTime / AnimateOutDuration;
            SampleClip(mAnimationOut, n);
            if (n > 1.0f) {
                SetState(State::None);
                isReadyForRelease = true;
            }
            break;
        }
    }
    Place(iWorkParameters);
}

// Poses the shield at a time the state clock dictates. The clip is enabled just around the sample,
// so the entry and exit clips are never left enabled together by this code.
void FxShieldBoost::SampleClip(AnimationState* iClip, float iNormalizedTime) {
    if (!iClip || !mAnimation) return;
    iClip->SetEnabled(true);
    iClip->SetNormalizedTime(iNormalizedTime);
    iClip->SetWeight(1.0f);
    mAnimation->Sample();
    iClip->SetEnabled(false);
}

void FxShieldBoost::Place(const FxWorkParameters& iWorkParameters) {
    if (!mShieldRoot) return;
    Transform* bone = iWorkParameters.runnerChestBone();
    const glm::vec3 offset = ChestOffset * 1.2f * mLoadedFxSetup.positionOffset;
    // With a bone the offset is in the bone's space and turns with the chest; without one it is
    // added to the avatar's position along the world axes.
    const glm::vec3 master = bone ? bone->TransformPoint(offset) : iWorkParameters.runnerAvatarPosition() + offset;
    Transform& shield = mShieldRoot->transform();
    shield.SetPosition(master);
    const glm::quat local = Orientation::FromEuler(ShieldLocalRotation + mLoadedFxSetup.shieldRotationModifier);
    // The order matters: the local rotation applies first, then the bone's.
    shield.SetRotation(bone ? bone->rotation() * local : local);
    const glm::quat rotation = shield.rotation();
    // Glows and hit flash are siblings of the shield under the root, not its children, so its pose
    // has to be copied to them.
    for (SceneObject* object : {mShieldGlowLeft.get(), mShieldGlowRight.get(), mShieldHit.get()}) {
        if (object) {
            object->transform().SetPosition(master);
            object->transform().SetRotation(rotation);
        }
    }
}

void FxShieldBoost::SetGlowValue(float iValue) {
    if (iValue == mGlowValue) return;
    mGlowValue = iValue;
    SetAlpha(mShieldGlowLeftRenderer, iValue);
    SetAlpha(mShieldGlowRightRenderer, iValue);
}

void FxShieldBoost::SetHitAnimation(float iValue) {
    if (iValue == mHitAnimation) return;
    mHitAnimation = iValue;
    // A value of 0.01 still counts as off and 0.02 as on; the object is switched when that limit
    // is crossed, not on each change.
    const bool enabled = iValue > 0.01f;
    if (enabled != mHitEnabled) {
        mHitEnabled = enabled;
        if (mShieldHit) mShieldHit->SetActive(enabled);
    }
    SetAlpha(mShieldHitRenderer, iValue);
}

}  // namespace grim
