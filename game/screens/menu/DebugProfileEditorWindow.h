// The debug window of the profile: while shown, the profile editor.
// The window switcher builds it in every build; only debug builds have buttons that lead to it.
#pragma once

#include "game/screens/menu/DebugPanelWindow.h"

namespace grim {

class DebugProfileEditorWindow : public DebugPanelWindow {
public:
    DebugProfileEditorWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui);

protected:
    void OnEnable() override;
};

}  // namespace grim
