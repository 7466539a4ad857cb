#include "game/screens/menu/MainMenuGui.h"

namespace grim {

MainMenuGui::MainMenuGui(std::function<void()>) {}

void MainMenuGui::SetEnable(bool iEnable) { mEnable = iEnable; }

void MainMenuGui::SetState(State iState) {
    if (iState == mState) return;
    mState = iState;
    StateChange.Raise(iState);
}

void MainMenuGui::SetSplashScreenActive(bool iSplashScreenActive) { mSplashScreenActive = iSplashScreenActive; }

void MainMenuGui::Update(float) {}

void MainMenuGui::ProcessInput(const Touch&, InterpretedAction) {}

void MainMenuGui::DisplayEndGameMenu(const std::shared_ptr<SessionStats>&) {}

}  // namespace grim
