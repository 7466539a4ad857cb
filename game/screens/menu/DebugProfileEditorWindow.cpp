#include "game/screens/menu/DebugProfileEditorWindow.h"

#include "game/framework/debug/Debug_ProfileEditorGui.h"

namespace grim {

// A root object of its own, unlike the other debug panels.
DebugProfileEditorWindow::DebugProfileEditorWindow(SceneObject&, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : DebugPanelWindow(nullptr, std::move(iStateSwitch), iMainMenuGui) {}

void DebugProfileEditorWindow::OnEnable() { ShowPanel<Debug_ProfileEditorGui>("Profile Editor Display"); }

}  // namespace grim
