// The debug window of the challenges: while shown, the challenge list with its skip and back buttons.
// The window switcher builds it in every build; only debug builds have buttons that lead to it.
#pragma once

#include "engine/core/OwnedSceneObject.h"
#include "game/screens/menu/MenuWindow.h"

namespace grim {

class DebugChallangesWindow : public MenuWindow {
public:
    DebugChallangesWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);

    void Update(float) override {}
    void UpdateGuiPositions() override {}
    void OnInputClick(const Ray&) override {}
    // The panel's object while the window shows.
    const OwnedSceneObject& panelObject() const { return mPanelObject; }

protected:
    void OnDisable() override { mPanelObject.Reset(); }
    void OnEnable() override;

private:
    SceneObject& mRoot;
    OwnedSceneObject mPanelObject;
};

}  // namespace grim
