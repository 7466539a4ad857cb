#include "game/screens/run/ResurrectionGui.h"

#include "engine/render/Camera.h"
#include "game/framework/SoundSystem.h"

namespace grim {

ResurrectionGui::ResurrectionGui() : GuiScreen(InputMapClickPositionTolerance, false) {
    CreateRig("Resurrection Gui", GuiCameraRig::Settings{}, "Gui Resurrection Root");
}

void ResurrectionGui::Start(int iPrice, bool iRewardWithCharge, bool iHasFreeToken) {
    mPrice = iPrice;
    mRewardWithCharge = iRewardWithCharge;
    mHasFreeToken = iHasFreeToken;
    SetEnable(true);
}

void ResurrectionGui::SetEnable(bool iEnable) {
    if (iEnable == enable()) return;
    GuiScreen::SetEnable(iEnable);
    if (iEnable) {
        mCountdown = CountdownDuration;
        mCountdownOver = false;
        SoundSystem::PlayAudioClipGroup("GUI_ResurrectionSpawn", 1.0f);
    }
}

void ResurrectionGui::UpdateScreen(float iDeltaTime) {
    if (!enable() || mCountdownOver) return;
    mCountdown -= iDeltaTime;
    if (mCountdown <= CountdownCloseAt) {
        mCountdownOver = true;
        ReturnToMenu.Raise();
    }
}

bool ResurrectionGui::OnBackKey() {
    // The menu button is enabled while the offer shows.
    if (!enable()) return false;
    ReturnToMenu.Raise();
    return true;
}

void ResurrectionGui::ProcessInput(const Touch& iTouch) { GuiScreen::ProcessInput(iTouch, InterpretedAction::None); }

void ResurrectionGui::PressResurrectButton() {
    if (!enable()) return;
    if (mHasFreeToken) {
        FreeResurrect.Raise();
    } else {
        ResurrectRunner.Raise();
    }
}

void ResurrectionGui::PressVideoButton() {
    if (!enable()) return;
    ResurrectWithRV.Raise();
    mCountdown = CountdownDuration;
    mCountdownOver = false;
}

void ResurrectionGui::PressMenuButton() {
    if (enable()) ReturnToMenu.Raise();
}

}  // namespace grim
