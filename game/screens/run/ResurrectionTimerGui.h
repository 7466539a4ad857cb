// The resurrection offer's ticking countdown: the whole seconds left on a backplate, with a pulse
// and a tick at every change. Built, placed, faded and fed by ResurrectionGui.
#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class ResurrectionTimerGui {
public:
    static constexpr int Layer = 5;
    static constexpr float PulseAnimationLength = 0.85f;
    static constexpr float PulseBaseScale = 0.1353407f;
    static constexpr float PulseGrowth = 0.15f;
    // Changes of the pulse's alpha smaller than this are not drawn.
    static constexpr float PulseAlphaStep = 0.03f;

    explicit ResurrectionTimerGui(const Ref<SceneObject>& iRoot);

    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    int displayedTime() const { return mDisplayedTime; }
    // Shows the seconds truncated towards zero; a change pulses and ticks.
    void SetDisplayedTime(float iSeconds);
    float transparency() const { return mTransparency; }
    void SetTransparency(float iTransparency);
    float pulseAlpha() const { return mPulseAlpha; }
    void SetPulseAlpha(float iAlpha);
    // The pulse grows and fades over PulseAnimationLength, then stays as it ended.
    void Update(float iDeltaTime);
    // Restarts the pulse without a tick.
    void AnimatePulse();

    bool animatePulse() const { return mAnimatePulse; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& pulse() const { return mPulse; }
    const Ref<MeshRenderer>& pulseRenderer() const { return mPulseRenderer; }
    const Ref<MeshRenderer>& backplateRenderer() const { return mBackplateRenderer; }
    const Ref<TextMesh>& timeText() const { return mTimeText; }

private:
    void ApplyPulseAlpha();

    OwnedSceneObject mRoot;
    Ref<SceneObject> mBackplate;
    Ref<MeshRenderer> mBackplateRenderer;
    Ref<SceneObject> mPulse;
    Ref<MeshRenderer> mPulseRenderer;
    Ref<TextMesh> mTimeText;
    int mDisplayedTime = 0;
    bool mAnimatePulse = false;
    float mPulseAnimationTime = 0.0f;
    float mPulseAlpha = 0.0f;
    float mTransparency = 1.0f;
};

}  // namespace grim
