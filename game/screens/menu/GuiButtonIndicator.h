// The small attention badge on a menu button: an exclamation mark on a backplate with a ring that
// pulses by itself every few seconds. The bottom control panel puts one on the characters and
// monsters buttons, enables it while something there is affordable and updates it while enabled.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class AnimationCurve;
class TextMeshShadow;

class GuiButtonIndicator {
public:
    static constexpr float DefaultScale = 1.0f;
    // Seconds of one pulse.
    static constexpr float PulseAnimationDuration = 0.9f;
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Buttons/Button_Indicator_Backplate";
    static constexpr const char* PulseTextureLocation = "Gui/Prorotype/Buttons/Button_Indicator_Pulse";
    static constexpr const char* PulseTransparencyLocation = "Gui/Prorotype/Buttons/Animations/Indicator_PulseTransparency";
    static constexpr const char* BackplateScaleLocation = "Gui/Prorotype/Buttons/Animations/Indicator_BackplateScale";
    // Seconds between the starts of two pulses.
    static constexpr float PulseFrequency = 2.5f;

    GuiButtonIndicator(const Ref<SceneObject>& iRoot, float iScale = DefaultScale);
    ~GuiButtonIndicator();
    GuiButtonIndicator(const GuiButtonIndicator&) = delete;
    GuiButtonIndicator& operator=(const GuiButtonIndicator&) = delete;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    bool pulseEnabled() const { return mPulseEnabled; }
    // Shows or hides the ring.
    void SetPulseEnabled(bool iEnabled);
    // The pulse's phase, 0..1: the ring's opacity and size, the badge's swell and wobble.
    float pulseAnimation() const { return mPulseAnimation; }
    void SetPulseAnimation(float iPhase);
    int displayedInt() const { return mDisplayedInt; }
    void SetDisplayedInt(int iValue);
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    bool pulseAnimationActive() const { return mPulseAnimationActive; }

    void Update(float iDeltaTime);
    // Starts a pulse now.
    void AnimatePulse();

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate.get(); }
    const Ref<SceneObject>& pulse() const { return mPulse.get(); }
    const TextMeshShadow& text() const { return *mText; }

    // The curves every indicator shares, loaded by the first one; a missing one leaves the ring
    // unseen and the badge unscaled.
    struct State {
        bool loaded = false;
        std::shared_ptr<const AnimationCurve> mPulseTransparencyAnimation;
        std::shared_ptr<const AnimationCurve> mBackplateScaleAnimation;
    };

private:
    static State& SharedCurves();

    float mScale;
    OwnedSceneObject mRoot;
    OwnedSceneObject mBackplate;
    std::unique_ptr<TextMeshShadow> mText;
    OwnedSceneObject mPulse;
    Ref<MeshRenderer> mPulseRenderer;
    // No number is ever shown first, so the first one written shows.
    int mDisplayedInt = -1;
    bool mEnabled = true;
    bool mPulseEnabled = true;
    // Starts off any phase, so the first phase written applies.
    float mPulseAnimation = -1.0f;
    bool mPulseAnimationActive = false;
    float mPulseAnimationTime = 0.0f;
    // Starts at a full period, so the first update starts a pulse.
    float mTimeSinceLastPulse = PulseFrequency;
    glm::vec3 mBackplateOriginalScale{1.0f};
    glm::vec3 mTextOriginalScale{1.0f};
    glm::vec3 mTextOriginalEulerAngles{0.0f};
};

}  // namespace grim
