// The menu's main window between runs: options, statistics and shop buttons, the best-score badge
// and the bottom panel, gated by the tutorial, with the shop and monster-upgrade highlights. The
// window switcher builds it once (state Main) and shows, updates and lays it out.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/CallbackListSubscription.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/screens/menu/MenuWindow.h"

namespace grim {

class GuiButton;
class MenuBottomControlPanel;
class MenuMaxScoreIndicator;
class SceneObject;

class MainWindow : public MenuWindow {
public:
    static constexpr float mScale = 1.0f;
    static constexpr const char* OptionsButtonTextureLocation = "Gui/Prorotype/Buttons/Button_Options_Inactive";
    static constexpr const char* StatsButtonTextureLocation = "Gui/Prorotype/Buttons/Button_Stats_Inactive";
    static constexpr const char* ShopButtonTextureLocation = "Gui/Prorotype/Buttons/Button_Crate_Inactive";
    static constexpr const char* EventButtonTextureLocation = "Gui/Prorotype/Event Gui/Winter/EventMenuButton";
    static constexpr const char* DebugChallengesButtonTextureLocation = "Gui/Prorotype/Buttons/Button_DebugChallanges_Inactive";
    static constexpr const char* DebugNetworkButtonTextureLocation = "Gui/Prorotype/Buttons/Button_DebugNetwork_Inactive";
    static constexpr const char* ShopIndicatorTextureLocation = "Gui/Prorotype/Buttons/Button_IndicatorGreen_Backplate";
    static constexpr const char* EventButtonGlowLocation = "Gui/Prorotype/Event Gui/EventButtonGlow";
    // The longest frame the bottom panel slides by (s).
    static constexpr float MaxPanelDeltaTime = 0.02f;

    MainWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui);
    ~MainWindow() override;

    void Update(float iDeltaTime) override;
    void UpdateGuiPositions() override;
    // The panel, then the badge, then the shop, options and statistics buttons (and the debug ones).
    void OnInputClick(const Ray& iRay) override;

    GuiButton& optionsButton() const { return *mOptionsButton; }
    GuiButton& statsButton() const { return *mStatsButton; }
    GuiButton& shopButton() const { return *mShopButton; }
    GuiButton& eventButton() const { return *mEventButton; }
    // Null outside debug builds.
    GuiButton* debugChallengesButton() const { return mDebugChallengesButton.get(); }
    GuiButton* debugNetworkButton() const { return mDebugNetworkButton.get(); }
    GuiButton* debugProfileButton() const { return mDebugProfileButton.get(); }
    // Empty when its picture is missing.
    const Ref<SceneObject>& shopIndicator() const { return mShopIndicator.get(); }
    // Empty when its template is missing.
    const Ref<SceneObject>& eventButtonGlow() const { return mEventButtonGlow.get(); }
    MenuBottomControlPanel& bottomControlPanel() const { return *mBottomControlPanel; }
    MenuMaxScoreIndicator& maxScoreIndicator() const { return *mMaxScoreIndicator; }

protected:
    // The tutorial's gating, applied only here: a step reached while the window shows counts at the
    // next showing.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Each starts only at its own tutorial step, so at most one of them does.
    void StartShopTutorial();
    void StartMonsterUpgradeTutorial();
    void StartTutorials();
    void StartHighlight(GuiButton& iButton, float iGlowSize, MainMenuGui::State iTarget);
    void OnSplashScreenChangedState(bool iSplashScreenActive);

    std::function<void()> StartSession;
    std::unique_ptr<MenuMaxScoreIndicator> mMaxScoreIndicator;
    std::unique_ptr<MenuBottomControlPanel> mBottomControlPanel;
    std::unique_ptr<GuiButton> mOptionsButton;
    std::unique_ptr<GuiButton> mStatsButton;
    std::unique_ptr<GuiButton> mShopButton;
    OwnedSceneObject mShopIndicator;
    std::unique_ptr<GuiButton> mEventButton;
    OwnedSceneObject mEventButtonGlow;
    std::unique_ptr<GuiButton> mDebugChallengesButton;
    std::unique_ptr<GuiButton> mDebugNetworkButton;
    std::unique_ptr<GuiButton> mDebugProfileButton;
    CallbackListSubscription mSplashScreenChanged;
};

}  // namespace grim
