/*
 * Builds the network status panel under the menu's root each time the window is enabled and points
 * its back action at the main menu state. The handler captures this window, so the panel must not
 * outlive it.
 */
#include "game/framework/debug/DebugNetworkWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/framework/debug/Debug_NetworkStatusGui.h"

namespace grim {

DebugNetworkWindow::DebugNetworkWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui), mRoot(iRoot) {}

void DebugNetworkWindow::OnEnable() {
    mPanelObject = OwnedSceneObject(Engine::Current().scene().CreateObject("Network status Display"));
    mPanelObject->transform().SetParent(&mRoot.transform(), false);
    mPanelObject->AddComponent<Debug_NetworkStatusGui>()->SwitchToMainWindow = [this] { mStateSwitch(MainMenuGui::State::Main); };
}

}  // namespace grim
