/*
 * Puts the profile editor panel on a new scene object each time the window is enabled and points
 * its back action at the main menu state.
 */
#include "game/framework/debug/DebugProfileEditorWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/debug/Debug_ProfileEditorGui.h"

namespace grim {

// The root is left unnamed and unused; the parameter keeps the signature of the other debug
// windows.
DebugProfileEditorWindow::DebugProfileEditorWindow(SceneObject&, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui) {}

void DebugProfileEditorWindow::OnEnable() {
    // A root object of its own, unlike the other debug panels.
    mPanelObject = OwnedSceneObject(Engine::Current().scene().CreateObject("Profile Editor Display"));
    mPanelObject->AddComponent<Debug_ProfileEditorGui>()->SwitchToMainWindow = [this] { mStateSwitch(MainMenuGui::State::Main); };
}

}  // namespace grim
