// The window of the menu's state None: no camera and nothing to show, so input never reaches it.
// The window switcher shows it whenever the menu is off.
#pragma once

#include "game/screens/menu/MenuWindow.h"

namespace grim {

class NoneWindow : public MenuWindow {
public:
    NoneWindow(StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui) : MenuWindow(std::move(iStateSwitch), iMainMenuGui) {}

    void Update(float) override {}
    void UpdateGuiPositions() override {}

protected:
    void OnDisable() override {}
    void OnEnable() override {}
};

}  // namespace grim
