#include "game/screens/run/PauseGui.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {

PauseGui::PauseGui(RoadRunner*, RunSuperState&, std::function<void()> iContinue, std::function<void()> iExitToMenu,
                   std::function<void()> iDebugMode)
    : mContinue(std::move(iContinue)), mExitToMenu(std::move(iExitToMenu)), mDebugMode(std::move(iDebugMode)) {
    // No camera is made without a running engine (the state machine's own tests).
    if (!Engine::Exists()) return;
    mGuiCamera = InitializationSuperState::CreateCamera("Pause Gui Camera");
    mCameraObject = OwnedSceneObject(mGuiCamera->sceneObject().ref());
    mGuiCamera->sceneObject().SetActive(false);
}

void PauseGui::SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mActiveSessionStats = std::move(iSessionStats); }

void PauseGui::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mGuiCamera) mGuiCamera->sceneObject().SetActive(iEnable);
}

void PauseGui::Update(float) {}

void PauseGui::ProcessInput(const Touch&) {}

void PauseGui::PressContinueButton() {
    if (mEnable && mContinue) mContinue();
}

void PauseGui::PressExitButton() {
    if (!mEnable) return;
    PopupManager::Open<ConfirmationPopup>(mGuiCamera, TextManager::GetText("Popup_Pause_ExitToMenu"), [this] {
        if (mExitToMenu) mExitToMenu();
    });
}

}  // namespace grim
