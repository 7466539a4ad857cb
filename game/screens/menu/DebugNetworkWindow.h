// The debug window of the network: while shown, the network, time and ad test panel.
// The window switcher builds it in every build; only debug builds have buttons that lead to it.
#pragma once

#include "game/screens/menu/DebugPanelWindow.h"

namespace grim {

class DebugNetworkWindow : public DebugPanelWindow {
public:
    DebugNetworkWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);

protected:
    void OnEnable() override;
};

}  // namespace grim
