#include "game/screens/menu/MainMenuGui.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/framework/InitializationSuperState.h"
#include "game/framework/CommonObjects.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/world/MenuEnvironment.h"

namespace grim {

MainMenuGui::MainMenuGui(std::function<void()> iStartSession) : mStartSession(std::move(iStartSession)) {
    // No camera is made without a running engine (the state machine's own tests).
    if (!Engine::Exists()) return;
    mGuiCamera = InitializationSuperState::CreateCamera("Main Menu Gui Camera");
    mCameraObject = OwnedSceneObject(mGuiCamera->sceneObject().ref());
    mGuiCamera->sceneObject().SetActive(false);
}

void MainMenuGui::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mGuiCamera) mGuiCamera->sceneObject().SetActive(iEnable);
}

void MainMenuGui::SetState(State iState) {
    if (iState == mState) return;
    mState = iState;
    if (iState == State::Main) {
        if (MenuEnvironment* environment = CommonObjects::menuEnvironment()) environment->Enable(false, true);
    }
    AnalyticsManager::RecordMenuState(iState);
    StateChange.Raise(iState);
}

void MainMenuGui::SetSplashScreenActive(bool iSplashScreenActive) { mSplashScreenActive = iSplashScreenActive; }

void MainMenuGui::Update(float) {
    if (mEnable && mState == State::None) SetState(State::Main);
}

void MainMenuGui::ProcessInput(const Touch&, InterpretedAction) {}

void MainMenuGui::DisplayEndGameMenu(const std::shared_ptr<SessionStats>& iSessionStats) {
    if (!iSessionStats) {
        Log::Error("Unable to load EndGameWindow: Session stats is null");
        return;
    }
    mEndGameSessionStats = iSessionStats;
    SetState(State::EndGameMenu);
}

void MainMenuGui::PressStartButton() {
    if (mEnable && (mState == State::Main || mState == State::EndGameMenu) && mStartSession) mStartSession();
}

}  // namespace grim
