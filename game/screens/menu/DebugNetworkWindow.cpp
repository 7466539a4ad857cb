/*
 * Opens the network status panel whenever the window is enabled and gives it the ad controller as
 * it is at that moment, looked up afresh each time.
 */
#include "game/screens/menu/DebugNetworkWindow.h"

#include "game/framework/debug/Debug_NetworkStatusGui.h"
#include "game/framework/states/CommonObjects.h"

namespace grim {

DebugNetworkWindow::DebugNetworkWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : DebugPanelWindow(&iRoot, std::move(iStateSwitch), iMainMenuGui) {}

void DebugNetworkWindow::OnEnable() {
    ShowPanel<Debug_NetworkStatusGui>("Network status Display")->mAdController = CommonObjects::adController();
}

}  // namespace grim
