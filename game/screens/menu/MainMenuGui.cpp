/*
 * Builds all menu windows up front and from then on only switches which one is enabled. Every
 * switch goes through SetState, whether it comes from a window's callback, a profile change, a
 * finished run or the first update after enabling. State None stands for nothing chosen yet: while
 * the switcher is enabled, Update turns it into Main. Windows may be missing when the GUI cannot
 * be built, so the methods used later test each pointer.
 */
#include "game/screens/menu/MainMenuGui.h"

#include "engine/core/Engine.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/framework/GameContext.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/framework/states/CommonObjects.h"
#include "game/player/CharacterManagementFacade.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/screens/menu/CharacterWindow.h"
#include "game/screens/menu/DebugChallangesWindow.h"
#include "game/screens/menu/DebugNetworkWindow.h"
#include "game/screens/menu/DebugProfileEditorWindow.h"
#include "game/screens/menu/EndGameWindow.h"
#include "game/screens/menu/MainWindow.h"
#include "game/screens/menu/MonsterWindow.h"
#include "game/screens/menu/NoneWindow.h"
#include "game/screens/menu/OptionsWindow.h"
#include "game/screens/menu/StatsWindow.h"
#include "game/shop/ShopWindow.h"
#include "game/world/MenuEnvironment.h"

namespace grim {

MainMenuGui::MainMenuGui(std::function<void()> iStartSession) : mStartSession(std::move(iStartSession)) {
    // Leaves every slot and the root empty; the object can still be used, but shows nothing.
    if (!GuiScreen::CanBuild()) return;
    mRoot = OwnedSceneObject(Engine::Current().scene().CreateObject("Main Menu Root"));
    mRoot->SetLayer(GuiSpace::Layer);
    // Captures this, which stays valid because the class can be neither copied nor moved and owns
    // the windows that hold the callback.
    const MenuWindow::StateSwitch stateSwitch = [this](State iState) { SetState(iState); };
    SceneObject& root = *mRoot.get();
    // The enum value is the array index, with no range check here.
    auto slot = [this](State iState) -> std::unique_ptr<MenuWindow>& { return mMenuWindows[static_cast<size_t>(iState)]; };
    slot(State::None) = std::make_unique<NoneWindow>(stateSwitch, *this);
    slot(State::Main) = std::make_unique<MainWindow>(root, stateSwitch, mStartSession, *this);
    slot(State::Challenges) = std::make_unique<DebugChallangesWindow>(root, stateSwitch, *this);
    slot(State::Network) = std::make_unique<DebugNetworkWindow>(root, stateSwitch, *this);
    slot(State::ProfileEditor) = std::make_unique<DebugProfileEditorWindow>(root, stateSwitch, *this);
    slot(State::Shop) = std::make_unique<ShopWindow>(root, stateSwitch, *this);
    // Must exist before the next two windows, which take it by reference and share it.
    mCharacterManagement = std::make_unique<CharacterManagementFacade>();
    slot(State::Avatars) = std::make_unique<CharacterWindowUI::CharacterWindow>(root, stateSwitch, *this, *mCharacterManagement);
    slot(State::Monsters) = std::make_unique<CharacterWindowUI::MonsterWindow>(root, stateSwitch, *this, *mCharacterManagement);
    slot(State::EndGameMenu) = std::make_unique<EndGameWindow>(root, stateSwitch, mStartSession, *this);
    slot(State::Options) = std::make_unique<OptionsWindow>(root, stateSwitch, *this);
    slot(State::Stats) = std::make_unique<StatsWindow>(root, stateSwitch, *this);
    // Neither this loop nor the one below tests for null, so a new state needs its own slot filled
    // above.
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) window->UpdateGuiPositions();
    mRelayout.Reset();
    // The callback uses the windows. The subscription member is declared after them, so it is
    // destroyed before they are.
    if (GameContext::Exists()) mProfileChanged = ProfileManager::ProfileChanged().Add([this] { OnProfileChanged(); });
    // Every window starts enabled, so each runs its OnDisable here, before it is first shown.
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) window->SetEnable(false);
    mRoot->SetActive(false);
}

// Defined here because the header only forward-declares MenuWindow and CharacterManagementFacade,
// and deleting them through unique_ptr needs the full types.
MainMenuGui::~MainMenuGui() = default;

MenuWindow* MainMenuGui::window(State iState) const {
    const size_t index = static_cast<size_t>(iState);
    // StateCount itself equals WindowCount and so gives null.
    return index < WindowCount ? mMenuWindows[index].get() : nullptr;
}

void MainMenuGui::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    // Stored before the windows are hidden, so a profile change raised during the hiding no longer
    // opens Main.
    mEnable = iEnable;
    if (iEnable) {
        // Shows no window by itself. The next Update opens Main, unless a caller has chosen
        // another state by then, such as the end-of-run screen.
        if (mRoot) mRoot->SetActive(true);
        return;
    }
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
        if (window) window->SetEnable(false);
    }
    if (mRoot) mRoot->SetActive(false);
    // Listeners of StateChange hear None only after the root is inactive, and hear nothing if the
    // state was None already.
    SetState(State::None);
}

void MainMenuGui::SetState(State iState) {
    if (iState == mState) return;
    // Stored before any window hook runs, so a hook asking for this same state returns at once and
    // one reading state() sees the new value.
    mState = iState;
    // A window switching from its own hook is hidden here while the hook runs on.
    for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
        if (window) window->SetEnable(false);
    }
    if (iState == State::Main) {
        if (MenuEnvironment* environment = CommonObjects::menuEnvironment()) environment->Enable(false, true);
    }
    AnalyticsManager::RecordMenuState(iState);
    if (MenuWindow* shown = window(iState)) {
        // Enabling comes first, so the window's OnEnable has run before the layout; the update
        // with zero time then refreshes it without advancing its animations.
        shown->SetEnable(true);
        shown->UpdateGuiPositions();
        shown->Update(0.0f);
    }
    // Raised last, so listeners find the new window enabled, laid out and updated.
    StateChange.Raise(iState);
}

void MainMenuGui::SetSplashScreenActive(bool iSplashScreenActive) {
    mSplashScreenActive = iSplashScreenActive;
    SplashScreenChangedState.Raise(iSplashScreenActive);
}

void MainMenuGui::OnProfileChanged() {
    // Ignored while disabled, as the next enabling starts from None and leads to Main anyway.
    if (mEnable && mState != State::Main) SetState(State::Main);
}

void MainMenuGui::Update(float iDeltaTime) {
    // Also catches a window that switches to None: Main follows at the next update.
    if (mEnable && mState == State::None) SetState(State::Main);
    // Every window, not only the one shown: the others show later at the new size.
    if (mRelayout.TakeRequest()) {
        for (const std::unique_ptr<MenuWindow>& window : mMenuWindows) {
            if (window) window->UpdateGuiPositions();
        }
    }
    // Looked up after the switch and the relayout above, so a window opened in this call gets its
    // frame time too.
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
    // A dynamic_cast of null gives null, so the test below also covers windows that were not
    // built.
    auto* endGame = dynamic_cast<EndGameWindow*>(window(State::EndGameMenu));
    if (!endGame) {
        Log::Error("Unable to load EndGameWindow: State Window is not initialized");
        return;
    }
    // Before the switch: the window finds them when its OnEnable runs.
    endGame->LoadSessionStats(iSessionStats);
    // If the screen is already open, it gets the new statistics without a second OnEnable. The
    // switcher is not enabled here; that stays with the caller.
    if (mState != State::EndGameMenu) SetState(State::EndGameMenu);
}

}  // namespace grim
