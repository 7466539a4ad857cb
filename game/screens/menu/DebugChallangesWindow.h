// The debug window of the challenges: while shown, the challenge list with its skip and back buttons.
// The window switcher builds it in every build; only debug builds have buttons that lead to it.
#pragma once

#include "game/screens/menu/DebugPanelWindow.h"

namespace grim {

class DebugChallangesWindow : public DebugPanelWindow {
public:
    DebugChallangesWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);

protected:
    void OnEnable() override;
};

}  // namespace grim
