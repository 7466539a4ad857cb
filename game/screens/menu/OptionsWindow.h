// The menu window of the options (sound, music, the controls), topped by the resource bar whose
// close button returns to the main window. The window switcher builds it once.
#pragma once

#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

// [placeholder] the sound, music and controls rows arrive with the options window
class OptionsWindow : public ResourceBarWindow {
public:
    OptionsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
        : ResourceBarWindow(iRoot, "Options Window", std::move(iStateSwitch), iMainMenuGui) {}
};

}  // namespace grim
