// The pause screen on its own GUI camera over the frozen run: score and distance, continue and
// quit (after a confirmation), the sound switches, the monster-charge panel with its purchases,
// the coin and gem counters and, in debug builds, the debug controls' button. Built by the pause
// substate, which shows it with the run's statistics and feeds it every frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/screens/run/GuiSoundButtons.h"
#include "game/screens/run/PauseMonsterIndicatorGui.h"

namespace grim {

class Camera;
class RoadRunner;
class RunSuperState;
class SessionStats;
struct Touch;

class PauseGui : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // Viewport units between press and release of a tap (not the HUD's wider tolerance).
    static constexpr float InputMapClickPositionTolerance = GestureDetector::MenuTolerance;
    static constexpr float Scale = 1.0f;
    static constexpr glm::vec2 BackplateSize{1.03f, 1.12f};
    // Where the monster-charge panel floats in its tutorial step, and the charges it leads to.
    static constexpr glm::vec3 TutorialPanelPosition{-0.02f, -0.161f, -0.432f};
    static constexpr int TutorialCharges = 5;
    static constexpr const char* DebugButtonTextureLocation = "Gui/Prorotype/Buttons/Button_Debug_Inactive";
    static constexpr const char* GlowRaysLocation = "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button GlwoRays Prefab";

    PauseGui(RoadRunner* iRunner, RunSuperState& iRunState, std::function<void()> iContinue, std::function<void()> iExitToMenu,
             std::function<void()> iDebugMode);
    ~PauseGui() override;

    const std::shared_ptr<SessionStats>& activeSessionStats() const { return mActiveSessionStats; }
    void SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats);
    // The frame's touch (the pause reads no interpreted action).
    void ProcessInput(const Touch& iTouch);

    // "#,0" with blank groups: 1 234 567.
    static std::string FormatScore(int iScore);
    // The whole distance and a small M.
    static std::string FormatDistance(int iDistance);
    int displayedScore() const { return mDisplayedScore; }
    void SetDisplayedScore(int iScore);
    int displayedDistance() const { return mDisplayedDistance; }
    void SetDisplayedDistance(int iDistance);
    int coinDisplay() const { return mLastDisplayedCoins; }
    void SetCoinDisplay(int iCoins);
    int gemDisplay() const { return mLastDisplayedGem; }
    void SetGemDisplay(int iGems);
    Ray GetGuiRay(const glm::vec2& iScreenPoint) const;

    // What the buttons do: continue at once; exit after the confirmation popup's YES.
    void PressContinueButton();
    void PressExitButton();

    void UpdateGuiPositions() override;
    void OnInputClick(const Ray& iRay) override;

    GuiSoundButtons& soundButtons() const { return *mSoundButtons; }
    PauseMonsterIndicatorGui& monsterIndicator() const { return *mMonsterIndicator; }
    GuiComplexButton& exitToMenuButton() const { return *mExitToMenuButton; }
    GuiComplexButton& continueButton() const { return *mContinueButton; }
    // Null outside debug builds.
    GuiButton* debugModeButton() const { return mDebugModeButton.get(); }
    const Ref<SceneObject>& background() const { return mBackgroundGO; }
    const Ref<SceneObject>& maskedBackground() const { return mMaskedBackgroundGO; }
    const Ref<SceneObject>& continueGlowRays() const { return mContinueGlowRaysGO; }
    const Ref<TextMesh>& scoreText() const { return mScoreText; }
    const Ref<TextMesh>& distanceText() const { return mDistanceText; }
    const Ref<TextMesh>& tutorialText() const { return mTutorialText; }
    const Ref<TextMesh>& coinCounterText() const { return mCoinCounterTM; }
    const Ref<TextMesh>& gemCounterText() const { return mGemCounterTM; }
    const Ref<SceneObject>& coinIcon() const { return mCoinIconGO; }
    const Ref<SceneObject>& gemIcon() const { return mGemIconGO; }
    // The upper left corner of the backplate as the last layout found it.
    float lastLayoutTop() const { return mLastLayoutTop; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The counters and the charge panel.
    void UpdateScreen(float iDeltaTime) override;

private:
    Ref<TextMesh> CreateText(float iScale, const std::string& iFont, const Color& iColor, TextAlignment iAlignment, TextAnchor iAnchor);
    void ShowEnabled(bool iEnable);
    // The report's and scripted taps' names follow the panel's rebuilt buttons.
    void SyncPanelButtons();
    void Buy(PauseMonsterIndicatorGui::ButtonAction iAction);
    void InitializeMonsterRechargeTutorial();

    std::function<void()> mSwitchStateToRun;
    std::function<void()> mSwitchStateToMainMenu;
    std::function<void()> mSwitchToDebugMode;
    std::shared_ptr<SessionStats> mActiveSessionStats;

    Ref<SceneObject> mRoot;
    Ref<SceneObject> mBackgroundGO;
    Ref<MeshFilter> mBackgroundMesh;
    Ref<SceneObject> mMaskedBackgroundGO;
    Ref<SceneObject> mContinueGlowRaysGO;
    std::unique_ptr<GuiSoundButtons> mSoundButtons;
    std::unique_ptr<GuiButton> mDebugModeButton;
    std::unique_ptr<GuiComplexButton> mExitToMenuButton;
    std::unique_ptr<GuiComplexButton> mContinueButton;
    std::unique_ptr<PauseMonsterIndicatorGui> mMonsterIndicator;
    const GuiComplexButton* mListedBuyOne = nullptr;
    const GuiComplexButton* mListedBuyMax = nullptr;

    Ref<TextMesh> mPausedText;
    Ref<TextMesh> mScoreText;
    Ref<TextMesh> mScoreHeaderText;
    Ref<TextMesh> mDistanceText;
    Ref<SceneObject> mDistanceIcon;
    Ref<TextMesh> mTutorialText;
    Ref<SceneObject> mCoinIconGO;
    Ref<TextMesh> mCoinCounterTM;
    Ref<SceneObject> mGemIconGO;
    Ref<TextMesh> mGemCounterTM;
    int mDisplayedScore = -1;
    int mDisplayedDistance = -1;
    int mLastDisplayedCoins = -1;
    int mLastDisplayedGem = -1;
    float mLastLayoutTop = 0.0f;
};

}  // namespace grim
