#include "game/screens/run/PauseGui.h"

#include "engine/render/Camera.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {

PauseGui::PauseGui(RoadRunner*, RunSuperState&, std::function<void()> iContinue, std::function<void()> iExitToMenu,
                   std::function<void()> iDebugMode)
    : GuiScreen(InputMapClickPositionTolerance, false),
      mContinue(std::move(iContinue)),
      mExitToMenu(std::move(iExitToMenu)),
      mDebugMode(std::move(iDebugMode)) {
    // The far plane stands a little behind the others' (1).
    CreateRig("Pause Gui", GuiCameraRig::Settings{.farClipPlane = 1.1f}, "Pause Root");
}

void PauseGui::SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mActiveSessionStats = std::move(iSessionStats); }

void PauseGui::ProcessInput(const Touch& iTouch) { GuiScreen::ProcessInput(iTouch, InterpretedAction::None); }

void PauseGui::PressContinueButton() {
    if (enable() && mContinue) mContinue();
}

void PauseGui::PressExitButton() {
    if (!enable()) return;
    PopupManager::Open<ConfirmationPopup>(mGuiCamera, TextManager::GetText("Popup_Pause_ExitToMenu"), [this] {
        if (mExitToMenu) mExitToMenu();
    });
}

}  // namespace grim
