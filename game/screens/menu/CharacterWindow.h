// The menu window of the player's characters and their upgrades, topped by the resource bar whose
// close button returns to the main window. The window switcher builds it once with the roster it shares.
#pragma once

#include "game/screens/menu/CharacterWindowUI.h"
#include "game/screens/menu/ResourceBarWindow.h"

namespace grim {

class CharacterManagementFacade;

namespace CharacterWindowUI {

// [placeholder] the roster, the avatar stage and the upgrades arrive with the character window
class CharacterWindow : public ResourceBarWindow {
public:
    CharacterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui, CharacterManagementFacade& iCharacterManagement)
        : ResourceBarWindow(iRoot, "Avatars Window", std::move(iStateSwitch), iMainMenuGui), mCharacterManagement(iCharacterManagement) {}

protected:
    CharacterManagementFacade& mCharacterManagement;
};

}  // namespace CharacterWindowUI

}  // namespace grim
