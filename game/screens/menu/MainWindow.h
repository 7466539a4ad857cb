// The menu's main window, shown between runs: the window of the switcher's state Main, on its own
// camera (the menu's popups open on it). The window switcher builds it once.
#pragma once

#include <functional>

#include "game/screens/menu/MenuWindow.h"

namespace grim {

// [placeholder] the best-score badge, the buttons and the bottom panel arrive with the main window
class MainWindow : public MenuWindow {
public:
    MainWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui);

    void Update(float) override {}
    void UpdateGuiPositions() override {}

protected:
    void OnDisable() override {}
    void OnEnable() override {}

    std::function<void()> mStartSession;
};

}  // namespace grim
