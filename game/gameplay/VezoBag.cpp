/*
 * Shows a bag that flies from a drop point to a hold point before the camera and then into the
 * runner, with a glow behind the same position. OnEnable fixes the drop point and enters Spawned;
 * Update then drives position, glow and clip from one normalized time and moves on to Consumed and
 * None. The end of Consumed, or OnDisable during a run, raises isReadyForRelease. The bag, glow
 * and curves may each fail to load, and the rest still works.
 */
#include "game/gameplay/VezoBag.h"

#include "engine/assets/SceneTemplate.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {
// Where the bag hangs, in the camera's runner-point space.
constexpr glm::vec3 HoldPoint(0.3f, 1.3f, 0.0f);
// The bag flies into the runner's chest, above the avatar's feet.
constexpr glm::vec3 RunnerTargetOffset(0.0f, 0.5f, 0.0f);

// Without a camera space, here and in ToLocal, coordinates pass through unchanged and count as
// world coordinates.
glm::vec3 ToWorld(const Transform* iSpace, const glm::vec3& iLocal) { return iSpace ? iSpace->TransformPoint(iLocal) : iLocal; }
glm::vec3 ToLocal(const Transform* iSpace, const glm::vec3& iWorld) { return iSpace ? iSpace->InverseTransformPoint(iWorld) : iWorld; }
// A missing curve gives plain linear motion.
float CurveAt(const std::optional<AnimationCurve>& iCurve, float iTime) { return iCurve ? iCurve->Evaluate(iTime) : iTime; }
}  // namespace

// The names are the keys by which the constructor finds the clip states. StateCount and values
// outside the enumeration both reach the throw.
const char* VezoBag::GetAnimationName(AnimationState iAnimationState) {
    switch (iAnimationState) {
        case AnimationState::None: return "";
        case AnimationState::Spawned: return "Spawned";
        case AnimationState::Consumed: return "Consumed";
        case AnimationState::StateCount: break;
    }
    throw ArgumentOutOfRangeError("iAnimationState", std::to_string(static_cast<int>(iAnimationState)));
}

// Builds the bag and the glow once and leaves them hidden until OnEnable. A bag that fails to load
// is logged, and later code checks each handle before use.
VezoBag::VezoBag(const Ref<SceneObject>& iFxRoot) {
    mPositionAnimationIn = CurveConfig::LoadCurveConfig(PositionAnimationInLocation);
    mPositionAnimationOut = CurveConfig::LoadCurveConfig(PositionAnimationOutLocation);
    mBagRoot = SceneTemplate::InstantiateTemplate(BagLocation, iFxRoot ? &iFxRoot->transform() : nullptr);
    if (mBagRoot) {
        mRenderer = mBagRoot->GetComponentInChildren<MeshRenderer>(true);
        mAnimation = mBagRoot->GetComponentInChildren<Animation>(true);
        if (mAnimation) {
            mSpawnedClip = mAnimation->GetState(GetAnimationName(AnimationState::Spawned));
            mConsumedClip = mAnimation->GetState(GetAnimationName(AnimationState::Consumed));
        }
    } else {
        Log::Error(std::string("VezoBag: Unable to load prefab at ") + BagLocation);
    }
    mRewardGlow = ResourceUtils::AssemblePlaneGOFromTexture(RewardGlowLocation, ResourceUtils::MaterialType::GuiColorAlpha, "Reward Glow");
    if (mRewardGlow) {
        if (iFxRoot) SceneObjectExtensions::SetChildOf(*mRewardGlow, *iFxRoot.get());
        mRewardGlowRenderer = mRewardGlow->GetComponent<MeshRenderer>();
        if (MeshRenderer* renderer = mRewardGlowRenderer.get(); renderer && renderer->material()) {
            // The tint is set once here; SetRewardGlow changes only the separate alpha property
            // afterwards.
            renderer->material()->SetColor(ShaderProperty::Color(), Color(174.0f / 255.0f, 238.0f / 255.0f, 1.0f, 1.0f));
        }
    }
    SetRewardGlow(0.0f);
    OnDisable();
}

void VezoBag::OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) {
    FxBase::OnEnable(iWorkParameters, iCustomParameters);
    // Stays at the world origin if the first custom parameter is not a vec3.
    glm::vec3 dropPoint(0.0f);
    if (iCustomParameters.empty()) {
        dropPoint = iWorkParameters.catchAvatarPosition();
    } else if (const auto* point = std::get_if<glm::vec3>(&iCustomParameters.front())) {
        dropPoint = *point;
    }
    // Kept in camera space, so the start of the flight moves along with the camera while the bag
    // is in the air.
    mBagDropPoint = ToLocal(iWorkParameters.cameraSpaceTransform(), dropPoint);
    SetAnimationState(AnimationState::Spawned);
    if (mBagRoot) mBagRoot->SetActive(true);
    if (mRewardGlow) mRewardGlow->SetActive(true);
    SoundSystem::PlayAudioClip(mSpawnSound, 1.0f);
}

void VezoBag::OnDisable() {
    FxBase::OnDisable();
    if (mBagRoot) mBagRoot->SetActive(false);
    if (mRewardGlow) mRewardGlow->SetActive(false);
    SetRewardGlow(0.0f);
    // A run that ended by itself is already in None and has raised the flag in Update; this covers
    // one that is cut short.
    if (mAnimationState != AnimationState::None) {
        SetAnimationState(AnimationState::None);
        isReadyForRelease = true;
    }
}

void VezoBag::SetAnimationState(AnimationState iState) {
    mAnimationState = iState;
    // Restarting the clock is what makes t begin at 0 in the new state.
    mStateTime = 0.0f;
}

void VezoBag::Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) {
    FxBase::Update(iDeltaTime, iWorkParameters);
    // Held for the whole call, so the end of the method judges the state this frame was drawn in.
    const AnimationState state = mAnimationState;
    mStateTime += iDeltaTime;
    const float t = mStateTime / (state == AnimationState::Consumed ? ConsumedStateDuration : SpawnedStateDuration);
    const Transform* space = iWorkParameters.cameraSpaceTransform();
    const glm::vec3 hold = ToWorld(space, HoldPoint);
    glm::vec3 position = hold;
    if (state == AnimationState::Spawned) {
        // Unclamped, so a curve that goes beyond 1 can carry the bag past the hold point and back.
        position = Mathf::LerpUnclamped(ToWorld(space, mBagDropPoint), hold, CurveAt(mPositionAnimationIn, t));
    } else if (state == AnimationState::Consumed) {
        position = Mathf::LerpUnclamped(hold, iWorkParameters.runnerAvatarPosition() + RunnerTargetOffset, CurveAt(mPositionAnimationOut, t));
    }
    // Starts from the current glow, so the rise speeds up: from 0, updates at t = 0.1, 0.2 and 0.3
    // give 0.2, 0.52 and 0.808, and it is full from t = 0.5. In the other states it sinks towards
    // 0.5.
    SetRewardGlow(state == AnimationState::Spawned ? Mathf::Lerp(mRewardGlowTransparency, 1.0f, 2.0f * t)
                                                   : Mathf::Lerp(mRewardGlowTransparency, 0.5f, t));
    if (SceneObject* bag = mBagRoot.get()) {
        bag->transform().SetPosition(position);
        if (space) bag->transform().SetRotation(space->rotation());
    }
    if (SceneObject* glow = mRewardGlow.get()) {
        glow->transform().SetPosition(position);
        glow->transform().LookAt(iWorkParameters.cameraPosition());
        glm::vec3 angles = glow->transform().eulerAngles();
        // Added after LookAt, which sets the whole rotation anew, to turn the plane from the aimed
        // direction by a quarter turn.
        angles.x += 90.0f;
        glow->transform().SetEulerAngles(angles);
    }
    grim::AnimationState* clip = state == AnimationState::Spawned ? mSpawnedClip : state == AnimationState::Consumed ? mConsumedClip : nullptr;
    if (clip && mAnimation) {
        // The clip is enabled only around Sample, so its time comes from t alone and stays in step
        // with the flight.
        clip->SetEnabled(true);
        clip->SetNormalizedTime(t);
        clip->SetWeight(1.0f);
        mAnimation->Sample();
        clip->SetEnabled(false);
    }
    // Time beyond the end is dropped: a state left at t = 1.04 hands over to one that starts at 0.
    // None is timed too, with the Spawned duration, and leads back to Spawned.
    if (t >= 1.0f) {
        const AnimationState next = state == AnimationState::None       ? AnimationState::Spawned
                                    : state == AnimationState::Spawned ? AnimationState::Consumed
                                                                       : AnimationState::None;
        SetAnimationState(next);
        if (state == AnimationState::Consumed) isReadyForRelease = true;
    }
}

void VezoBag::SetRewardGlow(float iValue) {
    const float value = Mathf::Clamp01(iValue);
    // Avoids writing the material and scale again for an unchanged value.
    if (value == mRewardGlowTransparency) return;
    mRewardGlowTransparency = value;
    if (MeshRenderer* renderer = mRewardGlowRenderer.get(); renderer && renderer->material()) {
        renderer->material()->SetFloat(ShaderProperty::Alpha(), value * GlowMaxAlpha);
    }
    // The glow grows as it brightens: 0.5 gives a scale of 0.415.
    if (SceneObject* glow = mRewardGlow.get()) glow->transform().SetLocalScale(glm::vec3(Mathf::Lerp(0.3f, 0.53f, value)));
}

}  // namespace grim
