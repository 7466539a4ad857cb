#include "game/screens/menu/MainMenuGui.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiCameraRig.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/framework/states/CommonObjects.h"
#include "game/screens/menu/DebugChallangesWindow.h"
#include "game/screens/menu/DebugNetworkWindow.h"
#include "game/screens/menu/DebugProfileEditorWindow.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/world/MenuEnvironment.h"

namespace grim {

MainMenuGui::MainMenuGui(std::function<void()> iStartSession) : mStartSession(std::move(iStartSession)) {
    if (!GuiScreen::CanBuild()) return;
    mRoot = OwnedSceneObject(Engine::Current().scene().CreateObject("Main Menu Root"));
    mRoot->SetLayer(GuiSpace::Layer);
    const MenuWindow::StateSwitch stateSwitch = [this](State iState) { SetState(iState); };
    SceneObject& root = *mRoot.get();
    mMenuWindows[static_cast<size_t>(State::Challenges)] = std::make_unique<DebugChallangesWindow>(root, stateSwitch, *this);
    mMenuWindows[static_cast<size_t>(State::Network)] = std::make_unique<DebugNetworkWindow>(root, stateSwitch, *this);
    mMenuWindows[static_cast<size_t>(State::ProfileEditor)] = std::make_unique<DebugProfileEditorWindow>(root, stateSwitch, *this);
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
        if (window) window->UpdateGuiPositions();
    }
    mGuiCamera = GuiCameraRig::CreateCamera("Main Menu Gui Camera", GuiCameraRig::Settings{.depth = 10.0f});
    mCameraObject = OwnedSceneObject(mGuiCamera->sceneObject().ref());
    mGuiCamera->sceneObject().SetActive(false);
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
        if (window) window->SetEnable(false);
    }
    mRoot->SetActive(false);
}

MainMenuGui::~MainMenuGui() = default;

MenuWindow* MainMenuGui::window(State iState) const {
    const size_t index = static_cast<size_t>(iState);
    return index < WindowCount ? mMenuWindows[index].get() : nullptr;
}

MenuWindow* MainMenuGui::activeWindow() const { return window(mState); }

void MainMenuGui::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mGuiCamera) mGuiCamera->sceneObject().SetActive(iEnable);
    if (iEnable) {
        if (mRoot) mRoot->SetActive(true);
        return;
    }
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
        if (window) window->SetEnable(false);
    }
    if (mRoot) mRoot->SetActive(false);
    SetState(State::None);
}

void MainMenuGui::SetState(State iState) {
    if (iState == mState) return;
    mState = iState;
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
        if (window) window->SetEnable(false);
    }
    if (iState == State::Main) {
        if (MenuEnvironment* environment = CommonObjects::menuEnvironment()) environment->Enable(false, true);
    }
    AnalyticsManager::RecordMenuState(iState);
    if (MenuWindow* shown = window(iState)) {
        shown->SetEnable(true);
        shown->UpdateGuiPositions();
        shown->Update(0.0f);
    }
    StateChange.Raise(iState);
}

void MainMenuGui::SetSplashScreenActive(bool iSplashScreenActive) { mSplashScreenActive = iSplashScreenActive; }

void MainMenuGui::Update(float iDeltaTime) {
    if (mEnable && mState == State::None) SetState(State::Main);
    // Every window, not only the one shown: the others show later at the new size.
    if (mRelayout.TakeRequest()) {
        for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
            if (window) window->UpdateGuiPositions();
        }
    }
    if (MenuWindow* shown = activeWindow()) shown->Update(iDeltaTime);
    mRelayout.CheckScreenResize();
}

void MainMenuGui::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction) {
    if (MenuWindow* shown = activeWindow()) shown->ProcessInput(iTouch, iInterpretedAction);
}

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
