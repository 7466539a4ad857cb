#include "game/screens/run/ResurrectionGui.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/SoundSystem.h"

namespace grim {

ResurrectionGui::ResurrectionGui() {
    // No camera is made without a running engine (the state machine's own tests).
    if (!Engine::Exists()) return;
    mGuiCamera = InitializationSuperState::CreateCamera("Resurrection Gui Camera");
    mCameraObject = OwnedSceneObject(mGuiCamera->sceneObject().ref());
    mGuiCamera->sceneObject().SetActive(false);
}

void ResurrectionGui::Start(int iPrice, bool iRewardWithCharge, bool iHasFreeToken) {
    mPrice = iPrice;
    mRewardWithCharge = iRewardWithCharge;
    mHasFreeToken = iHasFreeToken;
    SetEnable(true);
}

void ResurrectionGui::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mGuiCamera) mGuiCamera->sceneObject().SetActive(iEnable);
    if (iEnable) {
        mCountdown = CountdownDuration;
        mCountdownOver = false;
        SoundSystem::PlayAudioClipGroup("GUI_ResurrectionSpawn", 1.0f);
    }
}

void ResurrectionGui::Update(float iDeltaTime) {
    if (!mEnable) return;
    if (!mCountdownOver) {
        mCountdown -= iDeltaTime;
        if (mCountdown <= CountdownCloseAt) {
            mCountdownOver = true;
            ReturnToMenu.Raise();
        }
    }
    // The menu button is enabled while the offer shows.
    if (InputDeviceBackButton::isPressed()) {
        InputDeviceBackButton::ConsumePress();
        ReturnToMenu.Raise();
    }
}

void ResurrectionGui::ProcessInput(const Touch&) {}

void ResurrectionGui::PressResurrectButton() {
    if (!mEnable) return;
    if (mHasFreeToken) {
        FreeResurrect.Raise();
    } else {
        ResurrectRunner.Raise();
    }
}

void ResurrectionGui::PressVideoButton() {
    if (!mEnable) return;
    ResurrectWithRV.Raise();
    mCountdown = CountdownDuration;
    mCountdownOver = false;
}

void ResurrectionGui::PressMenuButton() {
    if (mEnable) ReturnToMenu.Raise();
}

}  // namespace grim
