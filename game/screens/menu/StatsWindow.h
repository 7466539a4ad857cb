// The menu window of the player's statistics and monster charges, topped by the resource bar whose
// close button returns to the main window. The window switcher builds it once.
#pragma once

#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

// [placeholder] the records and the monster charges arrive with the statistics window
class StatsWindow : public ResourceBarWindow {
public:
    StatsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
        : ResourceBarWindow(iRoot, "Stats Window", std::move(iStateSwitch), iMainMenuGui) {}
};

}  // namespace grim
