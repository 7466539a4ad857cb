/*
 * Drives the magnet effect as a small state machine: fade in, loop, fade out, ready for release.
 * Each Update moves the root to the runner's head, sets the wave phases from the level clock, and
 * then lets the state write wave alpha and glow scale. Phase and alpha both feed the same material
 * value, so their order within a frame matters. The looping sound follows the state.
 */
#include "game/gameplay/FxMagnetBoost.h"

#include <cmath>

#include "engine/assets/SceneTemplate.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Orientation.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {
constexpr glm::vec3 WaveLocalPosition(0.0f, 0.031f, 0.0f);
// The waves follow each other at this interval in their cycle.
constexpr float WaveSpacing = 0.2f;
constexpr float MonsterWaveAlpha = 1.3f;
constexpr float GlowScale = 0.16f;

// A curve that failed to load counts as a constant 1, so the waves still fade with their alpha,
// while the glow keeps one size.
float CurveAt(const AnimationCurve* iCurve, float iTime) { return iCurve ? iCurve->Evaluate(iTime) : 1.0f; }
}  // namespace

// The curve is held by pointer and must outlive the wave. If the template cannot be instantiated
// the references stay empty, and the setters then only record their values.
FxMagnetBoost::WaveWrap::WaveWrap(const Ref<SceneObject>& iRoot, bool iInverse, const AnimationCurve* iAlphaAnimation)
    : mAlphaAnimation(iAlphaAnimation) {
    mWaveGo = SceneTemplate::InstantiateTemplate(iInverse ? InverseWaveLocation : WaveLocation, iRoot ? &iRoot->transform() : nullptr);
    if (mWaveGo) {
        mWaveGo->transform().SetLocalEulerAngles({270.0f, 180.0f, 0.0f});
        mWaveGo->transform().SetLocalPosition(WaveLocalPosition);
        mWaveRenderer = mWaveGo->GetComponentInChildren<MeshRenderer>(true);
    }
    mRotationFrom = Orientation::FromEuler({330.0f, 270.0f, 270.0f});
    mRotationTo = Orientation::FromEuler({30.0f, 90.0f, 90.0f});
    // An inverse wave turns through the same two rotations in the opposite order.
    if (iInverse) std::swap(mRotationFrom, mRotationTo);
}

float FxMagnetBoost::WaveWrap::materialAlpha() const {
    MeshRenderer* renderer = mWaveRenderer.get();
    return renderer && renderer->material() ? renderer->material()->GetFloat(ShaderProperty::Alpha()) : 0.0f;
}

// An alpha not yet set is -1 and counts as 0 here, so a wave stays transparent until SetAlpha is
// called.
void FxMagnetBoost::WaveWrap::SetAnimation(float iPhase) {
    const float phase = Mathf::Clamp01(iPhase);
    if (phase == mAnimation) return;
    mAnimation = phase;
    if (MeshRenderer* renderer = mWaveRenderer.get(); renderer && renderer->material()) {
        // Without the monster factor: only the alpha setter applies it.
        renderer->material()->SetFloat(ShaderProperty::Alpha(), CurveAt(mAlphaAnimation, phase) * std::max(mAlpha, 0.0f));
    }
    if (SceneObject* wave = mWaveGo.get()) {
        // Linear in the phase: 3.6 at 0, 2.1 at 0.5 and 0.6 at 1.
        wave->transform().SetLocalScale(glm::vec3(Mathf::Lerp(3.6f, 0.6f, phase)));
        wave->transform().SetLocalRotation(glm::slerp(mRotationFrom, mRotationTo, phase));
    }
}

// Update calls this after SetAnimation, so during a fade the value written here is the one that
// lasts for the frame. In monster mode a curve value of 0.5 at full alpha gives 0.65.
void FxMagnetBoost::WaveWrap::SetAlpha(float iAlpha) {
    const float alpha = Mathf::Clamp01(iAlpha);
    if (alpha == mAlpha) return;
    mAlpha = alpha;
    if (MeshRenderer* renderer = mWaveRenderer.get(); renderer && renderer->material()) {
        const float factor = monsterMode ? MonsterWaveAlpha : 1.0f;
        renderer->material()->SetFloat(ShaderProperty::Alpha(), factor * CurveAt(mAlphaAnimation, std::max(mAnimation, 0.0f)) * alpha);
    }
}

FxMagnetBoost::FxMagnetBoost(const Ref<SceneObject>& iFxRoot) {
    // Both curves are loaded before the waves are made, because each wave keeps a pointer into
    // mWaveAlphaAnimation; replacing or clearing that member later would break them.
    mGlowScaleAnimation = CurveConfig::LoadCurveConfig(GlowScaleAnimationLocation);
    mWaveAlphaAnimation = CurveConfig::LoadCurveConfig(WaveAlphaAnimationLocation);
    mRoot = SceneObjectExtensions::CreateChild(iFxRoot, "Magnet Fx Root");
    for (std::unique_ptr<WaveWrap>& wave : mWaves) {
        wave = std::make_unique<WaveWrap>(mRoot, false, mWaveAlphaAnimation ? &*mWaveAlphaAnimation : nullptr);
    }
    mGlow = ResourceUtils::AssemblePlaneGOFromTexture(GlowTextureLocation, ResourceUtils::MaterialType::GuiColorAlpha, "Head Glow");
    if (mGlow) {
        // The glow has no size until the first SetGlowScale, which applies because mGlowScale
        // starts at -1.
        mGlow->transform().SetLocalScale(glm::vec3(0.0f));
        mGlow->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        if (mRoot) SceneObjectExtensions::SetChildOf(*mGlow, *mRoot);
        // Set after parenting, so the offset is relative to the effect's root.
        mGlow->transform().SetLocalPosition(WaveLocalPosition);
        mGlowRenderer = mGlow->GetComponent<MeshRenderer>();
        if (MeshRenderer* renderer = mGlowRenderer.get(); renderer && renderer->material()) {
            renderer->material()->SetFloat(ShaderProperty::Alpha(), 1.0f);
            renderer->material()->SetColor(ShaderProperty::Color(), Color(1.0f, 1.0f, 0.0f, 1.0f));
        }
    }
    mLooperSource = SoundSystem::CreateSoundLoop("Boost_Magnet_Loop", SoundLooperSource::Type::Sfx, mRoot);
}

FxMagnetBoost::~FxMagnetBoost() {
    if (mLooperSource) mLooperSource->Destroy();
}

void FxMagnetBoost::OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) {
    FxBase::OnEnable(iWorkParameters, iCustomParameters);
    SetState(State::AnimateIn);
    SoundSystem::PlayAudioClipGroup(mStartSound, 1.0f);
    if (mRoot) mRoot->SetActive(true);
}

// The loop is switched off here as well, since no Update may follow to do it.
void FxMagnetBoost::OnDisable() {
    FxBase::OnDisable();
    if (mLooperSource) mLooperSource->SetEnabled(false);
    if (mRoot) mRoot->SetActive(false);
}

void FxMagnetBoost::SetState(State iState) {
    mState = iState;
    mStateTime = 0.0f;
}

// The guard keeps repeated calls from restarting the fade, which would put off the release.
void FxMagnetBoost::EndAnimation() {
    if (mState != State::AnimateOut) SetState(State::AnimateOut);
}

void FxMagnetBoost::Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) {
    FxBase::Update(iDeltaTime, iWorkParameters);
    mStateTime += iDeltaTime;
    if (SceneObject* root = mRoot.get()) {
        Transform* head = iWorkParameters.runnerHeadBone();
        // The position comes first, because the direction to the camera depends on it.
        root->transform().SetPosition(head ? head->position() : iWorkParameters.runnerAvatarPosition());
        root->transform().LookAt(iWorkParameters.cameraPosition());
    }
    const bool monsterMode = iWorkParameters.runnerMonsterMode();
    const float clock = Engine::Current().time().timeSinceLevelLoad();
    for (size_t i = 0; i < mWaves.size(); ++i) {
        mWaves[i]->monsterMode = monsterMode;
        // Five waves 0.2 apart fill the one-second cycle evenly: at clock 10.5 the phases are 0.5,
        // 0.3, 0.1, 0.9 and 0.7. Early in the level the remainder can be negative; SetAnimation
        // clamps it, so that wave waits at phase 0.
        mWaves[i]->SetAnimation(std::fmod(clock - WaveSpacing * static_cast<float>(i), BrainWavesAnimationDuration));
    }
    switch (mState) {
        case State::None:
        case State::Loop: break;
        case State::AnimateIn: {
            // The last step may pass 1, for example 0.77 / 0.7 = 1.1. The waves clamp it; the glow
            // hands it to its curve as it is.
            const float a = mStateTime / AnimateInDuration;
            SetWavesAlpha(a);
            SetGlowScale(a);
            if (a >= 1.0f) SetState(State::Loop);
            break;
        }
        case State::AnimateOut: {
            // Runs from 1 down to 0 in half a second: 0.5 after 0.25 s. An overshoot below 0 is
            // clamped for the waves.
            const float a = 1.0f - mStateTime / AnimateOutDuration;
            SetWavesAlpha(a);
            SetGlowScale(a);
            if (mStateTime / AnimateOutDuration >= 1.0f) isReadyForRelease = true;
            break;
        }
    }
    // Read after the switch, so the sound starts in the frame that ends the fade-in and stops at
    // the first update after EndAnimation.
    if (mLooperSource) mLooperSource->SetEnabled(mState == State::Loop);
}

void FxMagnetBoost::SetWavesAlpha(float iValue) {
    for (std::unique_ptr<WaveWrap>& wave : mWaves) wave->SetAlpha(iValue * BrainWavesMaxAlpha);
}

// The value is a position on the curve, not a size: where the curve gives 0.5 the glow is scaled
// to 0.08.
void FxMagnetBoost::SetGlowScale(float iValue) {
    if (iValue == mGlowScale) return;
    mGlowScale = iValue;
    if (SceneObject* glow = mGlow.get()) {
        glow->transform().SetLocalScale(glm::vec3(CurveAt(mGlowScaleAnimation ? &*mGlowScaleAnimation : nullptr, iValue) * GlowScale));
    }
}

}  // namespace grim
