// What the debug windows share: while shown, one panel object carrying a debug GUI whose back button
// returns to the main window; hidden, the panel is gone. They take no input and draw nothing of
// their own.
#pragma once

#include <string>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/SceneObject.h"
#include "game/screens/menu/MenuWindow.h"

namespace grim {

class DebugPanelWindow : public MenuWindow {
public:
    void Update(float) override {}
    void UpdateGuiPositions() override {}
    void OnInputClick(const Ray&) override {}
    // The panel's object while the window shows.
    const OwnedSceneObject& panelObject() const { return mPanelObject; }

protected:
    // A null iParent makes the panel a root object.
    DebugPanelWindow(SceneObject* iParent, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
        : MenuWindow(std::move(iStateSwitch), iMainMenuGui), mParent(iParent) {}

    void OnDisable() override { mPanelObject.Reset(); }

    // Creates the panel object named iName with its GUI, whose back button switches to the main window.
    template <class Gui>
    Ref<Gui> ShowPanel(const std::string& iName) {
        mPanelObject = CreatePanelObject(iName);
        Ref<Gui> gui = mPanelObject->AddComponent<Gui>();
        gui->SwitchToMainWindow = [this] { mStateSwitch(MainMenuGui::State::Main); };
        return gui;
    }

private:
    OwnedSceneObject CreatePanelObject(const std::string& iName) const;

    SceneObject* mParent;
    OwnedSceneObject mPanelObject;
};

}  // namespace grim
