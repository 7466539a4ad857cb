// The window switcher of the menu: one window per state, of which exactly one shows; it forwards
// the frame's update and input to the shown window and lays every window out again after a resize.
// The menu state builds one for the program's life, enables it on entering the menu and hands it a
// finished run's statistics.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/CallbackListSubscription.h"
#include "engine/core/OwnedSceneObject.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/DeferredRelayout.h"
#include "game/screens/menu/MainMenuState.h"

namespace grim {

class CharacterManagementFacade;
class MenuWindow;
class SessionStats;
struct Touch;

class MainMenuGui {
public:
    using State = MainMenuState;

    // iStartSession starts a run (the main window's and the end-of-run screen's start buttons).
    // Builds every window, then leaves the switcher disabled in state None with every window hidden.
    explicit MainMenuGui(std::function<void()> iStartSession);
    ~MainMenuGui();
    MainMenuGui(const MainMenuGui&) = delete;
    MainMenuGui& operator=(const MainMenuGui&) = delete;

    bool enable() const { return mEnable; }
    // Disabling hides every window and returns the state to None.
    void SetEnable(bool iEnable);
    State state() const { return mState; }
    // A new state hides every window, shows the new one and raises StateChange; the same does nothing.
    void SetState(State iState);
    // The window of the current state (NoneWindow in state None); null only without a running engine.
    MenuWindow* activeWindow() const { return window(mState); }
    // The window built for a state; null outside the states.
    MenuWindow* window(State iState) const;
    const std::function<void()>& startSession() const { return mStartSession; }
    bool splashScreenActive() const { return mSplashScreenActive; }
    // Raises SplashScreenChangedState on every write, an unchanged value too.
    void SetSplashScreenActive(bool iSplashScreenActive);
    // Called with the unscaled frame time.
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction);
    // Opens the end-of-run screen with a finished run's statistics.
    void DisplayEndGameMenu(const std::shared_ptr<SessionStats>& iSessionStats);

    CallbackList<State> StateChange;
    CallbackList<bool> SplashScreenChangedState;

private:
    static constexpr size_t WindowCount = static_cast<size_t>(State::StateCount);

    void OnProfileChanged();

    std::function<void()> mStartSession;
    // "Main Menu Root" on the GUI layer; active while the switcher is enabled.
    OwnedSceneObject mRoot;
    // Shared by the character and monster windows; declared first, so it outlives them.
    std::unique_ptr<CharacterManagementFacade> mCharacterManagement;
    std::array<std::unique_ptr<MenuWindow>, WindowCount> mMenuWindows;
    // Compared at the end of each update; a change lays every window out at the start of the next.
    DeferredRelayout mRelayout;
    CallbackListSubscription mProfileChanged;
    bool mEnable = false;
    State mState = State::None;
    bool mSplashScreenActive = false;
};

}  // namespace grim
