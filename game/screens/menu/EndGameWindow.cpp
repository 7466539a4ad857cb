#include "game/screens/menu/EndGameWindow.h"

namespace grim {

EndGameWindow::EndGameWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui)
    : ResourceBarWindow(iRoot, "End Game Window", std::move(iStateSwitch), iMainMenuGui), mStartSession(std::move(iStartSession)) {}

}  // namespace grim
