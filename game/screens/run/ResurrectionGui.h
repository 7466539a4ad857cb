// The resurrection offer on its own GUI camera (also the camera of the popups it opens): after a
// crash it offers, within a 9.6 s countdown, another go for gems, for free with the run's token or
// for a rewarded video, with the open challenge nearest completion beneath. Built by the
// resurrection substate, which subscribes to its four events, starts it and feeds it every frame.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/TextMesh.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/ChallengeController.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "game/screens/menu/PreparedChallengeDisplays.h"
#include "game/screens/run/ResurrectionTimerGui.h"

namespace grim {

class Challenge;
class JsonWriter;
struct Touch;

class ResurrectionGui : public GuiScreen {
public:
    enum class ResurrectButtonState { None = 0, Compact = 1, Extended = 2 };

    static constexpr int Layer = 5;
    static constexpr float Timeout = 9.6f;
    // The offer closes when this much of the countdown is left.
    static constexpr float CountdownCloseAt = 1.0f;
    static constexpr float AnimationAppearanceTime = 0.7f;
    static constexpr float DisplayChallengesAfterCompletion = 0.5f;
    static constexpr float BackplateScale = 0.34f;
    // Viewport units between press and release of a tap.
    static constexpr float InputMapClickPositionTolerance = GestureDetector::RunTolerance;
    // Where the resurrect button floats in its tutorial step.
    static constexpr glm::vec3 TutorialButtonPosition{-0.02f, -0.161f, -0.432f};

    ResurrectionGui();
    ~ResurrectionGui() override;

    // Stores the gem price, whether the potion refill is shown and whether a free resurrection is
    // offered, and opens the offer.
    void Start(int iPrice, bool iRewardWithCharge, bool iHasFreeToken);
    // The frame's touch (the offer reads no interpreted action).
    void ProcessInput(const Touch& iTouch);
    void OnInputClick(const Ray& iRay) override;
    void UpdateGuiPositions() override;
    void WriteReport(JsonWriter& ioWriter) const override;

    int resurrectionPrice() const { return mResurrectionPrice; }
    bool showChargeReward() const { return mShowChargeReward; }
    bool hasFreeToken() const { return mHasFreeToken; }
    // The least body's names of the two, kept for the run's tests.
    bool rewardWithCharge() const { return mShowChargeReward; }
    int price() const { return mResurrectionPrice; }
    // Seconds of the countdown left.
    float countdown() const { return Timeout - mTimer; }
    bool animationActive() const { return mAnimationActive; }

    bool watchRVButtonEnabled() const { return mWatchRVButtonEnabled; }
    void SetWatchRVButtonEnabled(bool iEnabled);
    float resurrectionObjectsTransparency() const { return mResurrectionObjectsTransparency; }
    void SetResurrectionObjectsTransparency(float iTransparency);

    // What the buttons' taps do: the resurrect button (free when offered, else for gems), the video
    // button (which restarts the countdown when someone answers it) and the close button.
    void PressResurrectButton();
    void PressVideoButton();
    void PressMenuButton();

    GuiComplexButton* resurrectionButton() const { return mResurrectionButton.get(); }
    GuiComplexButton* watchButton() const { return mWatchButton.get(); }
    GuiButton& menuButton() const { return *mMenuButton; }
    ResurrectionTimerGui& timerGui() const { return *mTimerGui; }
    ResurrectButtonState resurrectButtonState() const { return mResurrectButtonState; }
    int resurrectButtonDisplayedPrice() const { return mResurrectButtonDisplayedPrice; }
    bool resurrectButtonFree() const { return mResurrectButtonFree; }
    TextMeshShadow& header() const { return *mHeader; }
    const Ref<TextMesh>& subHeader() const { return mSubHeader; }
    const Ref<TextMesh>& getText() const { return mGetText; }
    const Ref<SceneObject>& energyPlusPicture() const { return mEnergyPlusPicture; }
    TextMeshShadow& challengesHeader() const { return *mChallengesHeader; }
    const Ref<SceneObject>& backplate() const { return mBackplate; }
    // The shown challenge row; null without one.
    const GuiChallengeDisplay* displayedChallenge() const { return mChallengeDisplays ? mChallengeDisplays->shown() : nullptr; }
    // The hidden rows, one for each active challenge, made when a run starts.
    const std::vector<std::unique_ptr<GuiChallengeDisplay>>& preparedChallengeDisplays() const;
    const Challenge* displayedChallengeSource() const { return mDisplayedChallengeSource; }
    // The open challenge with more than 1 % done that is nearest completion (ties: the smaller
    // target, then the list's order); null when none.
    static const Challenge* ChallengeToDisplay(const ChallengeController::Challenges& iChallenges);
    // Makes the rows of the active challenges ahead, so that opening the offer builds none. At the
    // start of every run.
    void PrepareChallengeDisplays();

    CallbackList<> ReturnToMenu;
    CallbackList<> ResurrectRunner;
    CallbackList<> ResurrectWithRV;
    CallbackList<> FreeResurrect;

protected:
    void OnEnable() override;
    // Appearance or countdown, back key, pulse, challenge row, the buttons' refresh.
    void UpdateScreen(float iDeltaTime) override;

private:
    static void Raise(CallbackList<>& ioEvent);
    bool VideoOffered() const;
    void UpdateResurrectionButton();
    void UpdateTextPosition();
    void UpdateAnimation(float iDeltaTime);
    void UpdateTimer(float iDeltaTime);
    void DisplayChallenges();
    void InitializeResurrectionTutorial();
    float Curve(const std::optional<AnimationCurve>& iCurve, float iTime) const;

    float mScale = 1.0f;
    Ref<SceneObject> mRoot;
    Ref<SceneObject> mBackplate;
    Ref<SceneObject> mTextRoot;
    std::unique_ptr<GuiButton> mMenuButton;
    std::unique_ptr<ResurrectionTimerGui> mTimerGui;
    std::optional<AnimationCurve> mAnimationBackgroundScaleX;
    std::optional<AnimationCurve> mAnimationBackgroundScaleY;
    std::optional<AnimationCurve> mAnimationObjectsAlpha;
    std::optional<AnimationCurve> mAnimationButtonAlpha;
    std::unique_ptr<GuiComplexButton> mResurrectionButton;
    std::unique_ptr<GuiComplexButton> mWatchButton;
    std::unique_ptr<TextMeshShadow> mHeader;
    Ref<TextMesh> mSubHeader;
    Ref<TextMesh> mGetText;
    Ref<SceneObject> mEnergyPlusPicture;
    Ref<MeshRenderer> mEnergyPlusRenderer;
    glm::vec3 mHeaderOriginalScale{1.0f};
    glm::vec3 mSubHeaderOriginalScale{1.0f};
    glm::vec3 mOriginalBackplateScale{1.0f};
    std::unique_ptr<TextMeshShadow> mChallengesHeader;
    // Null when the offer could not be built.
    std::unique_ptr<PreparedChallengeDisplays> mChallengeDisplays;
    const Challenge* mDisplayedChallengeSource = nullptr;
    float mChallengesAnimation = 0.0f;

    bool mAnimationActive = false;
    float mAnimationTimer = 0.0f;
    float mTimer = 0.0f;
    float mResurrectionObjectsTransparency = -1.0f;
    bool mWatchRVButtonEnabled = false;
    ResurrectButtonState mResurrectButtonState = ResurrectButtonState::None;
    int mResurrectButtonDisplayedPrice = 0;
    bool mResurrectButtonFree = false;

    int mResurrectionPrice = 0;
    bool mShowChargeReward = false;
    bool mHasFreeToken = false;
};

}  // namespace grim
