// The menu's bottom bar: the start-run button, the characters and monsters selectors with their
// indicators, and the tutorial's glow rays. A plain object: its owner (main window, end-of-run
// window, run HUD) updates it, lays it out, slides it in or out and asks it what a tap hit.
#pragma once

#include <memory>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
class GuiButton;
class GuiButtonIndicator;
class SceneObject;

class MenuBottomControlPanel {
public:
    enum class PanelState { Hidden = 0, Displayed = 1 };
    // What a tap on the panel asks for; the panel itself gives None to Monster, the end-of-run
    // window uses Cancel and Event for its own leave actions.
    enum class ActionFeedback { None = 0, StartSession = 1, Avatars = 2, Monster = 3, Cancel = 4, Event = 5 };

    // World units the whole panel sits lower while hidden.
    static constexpr float HiddenPanelOffset = -0.5f;
    static constexpr int Layer = 5;
    static constexpr float mScale = 1.0f;
    static constexpr const char* StartSessionButtonTextureLocation = "Gui/Prorotype/Buttons/Button_StartRun_Inactive";
    static constexpr const char* AvatarButtonTextureLocation = "Gui/Prorotype/Buttons/Button_CharacterSelector_Inactive";
    static constexpr const char* MonsterButtonTextureLocation = "Gui/Prorotype/Buttons/Button_MonsterSelector_Inactive";
    static constexpr const char* StartGlowRaysLocation = "Gui/Prorotype/Menu Gui/StartGlowRays/StartGlwoRays Prefab";
    static constexpr const char* CharacterGlowRaysLocation = "Gui/Prorotype/Menu Gui/ButtonGlowRays/Button GlwoRays Prefab";

    // The panel starts hidden with no shift whatever iPanelState says.
    MenuBottomControlPanel(Ref<Camera> iCamera, PanelState iPanelState);
    ~MenuBottomControlPanel();
    MenuBottomControlPanel(const MenuBottomControlPanel&) = delete;
    MenuBottomControlPanel& operator=(const MenuBottomControlPanel&) = delete;

    PanelState panelState() const { return mPanelState; }
    // The target the panel slides to.
    void SetPanelState(PanelState iPanelState) { mPanelState = iPanelState; }
    bool enabled() const { return mPanelEnabled; }
    // Re-applies the tutorial's gating on a change; hides nothing (owners hide their camera).
    void SetEnabled(bool iEnabled);
    float panelShift() const { return mPanelShift; }
    bool pulseIndicatorsOnExtendedPanel() const { return mPulseIndicatorsOnExtendedPanel; }

    GuiButton& startSessionButton() const { return *mStartSessionButton; }
    GuiButton& avatarButton() const { return *mAvatarButton; }
    GuiButton& monstersButton() const { return *mMonsterButton; }
    GuiButtonIndicator& avatarIndicator() const { return *mAvatarIndicator; }
    GuiButtonIndicator& monsterIndicator() const { return *mMonsterIndicator; }
    // Empty when their template is missing (logged).
    const Ref<SceneObject>& startGlowRays() const { return mStartGlowRaysGO.get(); }
    const Ref<SceneObject>& characterGlowRays() const { return mCharacterGlowRaysGO.get(); }

    // Slides by 6 x iDeltaTime of the remaining distance (a delta of 1/6 s or more snaps), updates
    // the shown indicators and lays the panel out only when the shift changed.
    void Update(float iDeltaTime);
    void UpdateGuiPositions();
    // Shows each selector's indicator while it is enabled, something of its kind can be bought and
    // the tutorial is past MonsterUpgrade; with iPulseIndicatorsOnExtendedPanel both pulse on arrival.
    void UpdateIndicators(bool iPulseIndicatorsOnExtendedPanel);
    // Start, then characters, then monsters; a hit plays the button's sound.
    ActionFeedback Raycast(const Ray& iRay) const;
    // Hidden at its lowest, no arrival pulse, the gating applied again.
    void ResetDisplay();
    // Shown in place at once, no arrival pulse; the next layout places it.
    void ForceExtendDisplay();

private:
    // The tutorial's gating of the buttons and glow rays.
    void OnEnable();
    Ref<SceneObject> InstantiateGlowRays(const char* iLocation, float iAlpha) const;

    Ref<Camera> mCamera;
    std::unique_ptr<GuiButton> mStartSessionButton;
    std::unique_ptr<GuiButton> mAvatarButton;
    std::unique_ptr<GuiButton> mMonsterButton;
    std::unique_ptr<GuiButtonIndicator> mMonsterIndicator;
    std::unique_ptr<GuiButtonIndicator> mAvatarIndicator;
    OwnedSceneObject mStartGlowRaysGO;
    OwnedSceneObject mCharacterGlowRaysGO;
    PanelState mPanelState = PanelState::Hidden;
    float mPanelShift = 0.0f;
    bool mPulseIndicatorsOnExtendedPanel = false;
    bool mPanelEnabled = false;
};

}  // namespace grim
