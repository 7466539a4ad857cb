// The magnet boost's effect: five brain waves that pulse into the runner's head, a yellow head glow
// and a looping sound. Spawned and held by the pick-up manager while the magnet is active; ended by
// it, after which it fades out and reports itself ready for release.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundLooperSource.h"
#include "game/gameplay/FxBase.h"

namespace grim {

class FxMagnetBoost : public FxBase {
public:
    enum class State { None = 0, AnimateIn = 1, Loop = 2, AnimateOut = 3 };

    static constexpr int BrainWaves = 5;
    static constexpr float BrainWavesAnimationDuration = 1.0f;
    static constexpr float BrainWavesMaxAlpha = 1.0f;
    static constexpr float AnimateInDuration = 0.7f;
    static constexpr float AnimateOutDuration = 0.5f;
    static constexpr const char* WaveLocation = "Various/Fx Props/Mesh/Boost_MagnetBrainWave";
    static constexpr const char* InverseWaveLocation = "Various/Fx Props/Mesh/Boost_MagnetBrainInverseWave";
    static constexpr const char* GlowScaleAnimationLocation = "Various/Fx Props/Animations/BoostMagnet_GlowScaleAnimation";
    static constexpr const char* WaveAlphaAnimationLocation = "Various/Fx Props/Animations/BoostMagnet_WaveAlphaAnimation";
    static constexpr const char* GlowTextureLocation = "Gui/Prorotype/Popup Gui/ChestGlow_2";

    // One brain wave: shrinks from large into the head over its phase.
    class WaveWrap {
    public:
        WaveWrap(const Ref<SceneObject>& iRoot, bool iInverse, const AnimationCurve* iAlphaAnimation);
        // 0 … 1, clamped; ignored when unchanged.
        void SetAnimation(float iPhase);
        float animation() const { return mAnimation; }
        // 0 … 1, clamped; ignored when unchanged.
        void SetAlpha(float iAlpha);
        float alpha() const { return mAlpha; }
        bool monsterMode = false;
        const Ref<SceneObject>& waveGo() const { return mWaveGo; }
        float materialAlpha() const;

    private:
        Ref<SceneObject> mWaveGo;
        Ref<MeshRenderer> mWaveRenderer;
        // Below any value written, so the first write applies.
        float mAnimation = -1.0f;
        float mAlpha = -1.0f;
        glm::quat mRotationFrom{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat mRotationTo{1.0f, 0.0f, 0.0f, 0.0f};
        const AnimationCurve* mAlphaAnimation = nullptr;
    };

    explicit FxMagnetBoost(const Ref<SceneObject>& iFxRoot);
    ~FxMagnetBoost() override;

    FxType type() const override { return FxType::MagnetBoost; }
    void Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) override;
    void OnDisable() override;
    void OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) override;

    // Starts the fade-out (once).
    void EndAnimation();

    State state() const { return mState; }
    float glowScale() const { return mGlowScale; }
    const Ref<SceneObject>& root() const { return mRoot; }
    const Ref<SceneObject>& glow() const { return mGlow; }
    const WaveWrap& wave(size_t iIndex) const { return *mWaves[iIndex]; }
    const std::shared_ptr<SoundLooperSource>& looperSource() const { return mLooperSource; }

private:
    void SetState(State iState);
    void SetGlowScale(float iValue);
    void SetWavesAlpha(float iValue);

    State mState = State::None;
    float mStateTime = 0.0f;
    Ref<SceneObject> mRoot;
    std::array<std::unique_ptr<WaveWrap>, BrainWaves> mWaves;
    Ref<SceneObject> mGlow;
    Ref<MeshRenderer> mGlowRenderer;
    float mGlowScale = -1.0f;
    std::shared_ptr<SoundLooperSource> mLooperSource;
    std::optional<AnimationCurve> mGlowScaleAnimation;
    std::optional<AnimationCurve> mWaveAlphaAnimation;
    // Made once: a spawn builds no name.
    std::string mStartSound = "Boost_Magnet_Start";
};

}  // namespace grim
