// The best-score badge of the main window: the record, the score multiplier and the leaderboard
// crown. The main window builds one, updates, lays out, shows and hides it and passes it taps; each
// later showing counts the record up from the shown value, then pulses the crown.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class Camera;
class GuiButton;
class GuiScoreMultiplier;
class SceneObject;

class MenuMaxScoreIndicator {
public:
    // Seconds.
    static constexpr float PulseAnimationDuration = 0.9f;
    static constexpr float ScoreAnimationDuration = 1.5f;
    static constexpr const char* PulseTransparencyAnimationLocation = "Gui/Prorotype/Buttons/Animations/Indicator_PulseTransparency";
    static constexpr const char* BackplateScaleAnimationLocation = "Gui/Prorotype/Buttons/Animations/Indicator_BackplateScale";
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Menu Gui/MainMenu_MaxScoreBackplate";
    static constexpr const char* LeaderboardButtonTextureLocation = "Gui/Prorotype/Buttons/Leaderboard-crown-big";
    static constexpr const char* PulseTextureLocation = "Gui/Prorotype/Buttons/Button_Indicator_Pulse";
    static constexpr const char* MultiplierFontLocation = "Gui/Font/GOTHICB HiRes";
    static constexpr const char* ScoreFontLocation = "Gui/Font/GOTHICB";
    static constexpr const char* SignInTextKey = "Popup_ActionRequireGameServiceConnection";
    // Half the width a score may take before it shrinks (world units).
    static constexpr float MaxScoreHalfWidth = 0.17f;

    explicit MenuMaxScoreIndicator(Ref<Camera> iGuiCamera);
    ~MenuMaxScoreIndicator();
    MenuMaxScoreIndicator(const MenuMaxScoreIndicator&) = delete;
    MenuMaxScoreIndicator& operator=(const MenuMaxScoreIndicator&) = delete;

    bool enable() const { return mEnable; }
    // Shows or hides the whole badge; nothing when unchanged.
    void SetEnable(bool iEnable);
    // The multiplier and the record: at once the first time, counted up from the shown score later.
    void UpdateScore();
    int displayedScore() const { return mDisplayedScore; }
    void SetDisplayedScore(int iScore);
    bool pulseEnabled() const { return mPulseEnabled; }
    void SetPulseEnabled(bool iEnabled);
    float pulseAnimation() const { return mPulseAnimation; }
    // The pulse's phase 0..1: the ring's opacity and size and the crown's scale.
    void SetPulseAnimation(float iPhase);
    void AnimatePulse();
    // The unscaled frame time.
    void Update(float iDeltaTime);
    void UpdateGuiPositions();
    // True when the tap hits the crown: the leaderboard when signed in, else the offer to sign in.
    bool RaycastButtons(const Ray& iRay);

    // "#,0" with "," whatever the device's culture: 1234567 is "1,234,567".
    static std::string FormatScore(int iScore);

    bool isCountingUp() const { return mAnimateScore; }
    bool isPulsing() const { return mPulseAnimationActive; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    GuiButton* leaderboardButton() const { return mLeaderboradButton.get(); }
    const Ref<TextMesh>& scoreText() const { return mScoreCounterTM; }
    GuiScoreMultiplier* multiplier() const { return mMultiplier.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate; }
    const Ref<SceneObject>& pulse() const { return mPulse; }

private:
    Ref<Camera> mGuiCamera;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mBackplate;
    std::unique_ptr<GuiScoreMultiplier> mMultiplier;
    Ref<TextMesh> mScoreCounterTM;
    Ref<MeshRenderer> mScoreCounterTMRenderer;
    std::unique_ptr<GuiButton> mLeaderboradButton;
    glm::vec3 mLeaderboradButtonOriginalScale{1.0f};
    Ref<SceneObject> mPulse;
    Ref<MeshRenderer> mPulseRenderer;
    // Starts shown so that the constructor's hiding reaches the ring.
    bool mPulseEnabled = true;
    float mPulseAnimation = 0.0f;
    bool mPulseAnimationActive = false;
    float mPulseAnimationTime = 0.0f;
    bool mEnable = true;
    bool mFirstUpdate = true;
    int mDisplayedScore = 0;
    bool mAnimateScore = false;
    int mInitialScore = 0;
    int mTargetScore = 0;
    float mScoreAnimationTime = 0.0f;
};

}  // namespace grim
