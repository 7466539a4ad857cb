#include "game/screens/menu/MainWindow.h"

namespace grim {

MainWindow::MainWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui)
    : MenuWindow(std::move(iStateSwitch), iMainMenuGui), mStartSession(std::move(iStartSession)) {
    SetGuiCamera(CreateCamera(iRoot, "Main Window"));
}

}  // namespace grim
