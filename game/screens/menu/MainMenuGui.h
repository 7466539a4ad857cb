// The window switcher of the menu: one window per state, of which exactly one shows; it forwards
// the frame's update and input to the shown window. The menu state builds one for the program's
// life, enables it on entering the menu and hands it a finished run's statistics.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/InterpretedAction.h"
#include "game/framework/gui/DeferredRelayout.h"
#include "game/screens/menu/MainMenuState.h"

namespace grim {

class Camera;
class MenuWindow;
class SessionStats;
struct Touch;

// [placeholder] of the windows only the debug ones are built: the switcher keeps its switch, the shown
// window's state and the end-of-run screen's statistics, and the main window's start button is PressStartButton
class MainMenuGui {
public:
    using State = MainMenuState;

    // iStartSession starts a run (the main window's and the end-of-run screen's start buttons).
    explicit MainMenuGui(std::function<void()> iStartSession);
    ~MainMenuGui();
    MainMenuGui(const MainMenuGui&) = delete;
    MainMenuGui& operator=(const MainMenuGui&) = delete;

    bool enable() const { return mEnable; }
    // Disabling hides every window and returns the state to None.
    void SetEnable(bool iEnable);
    State state() const { return mState; }
    // Raises StateChange when the window changes.
    void SetState(State iState);
    // The window of the current state (null for a state whose window is not built yet).
    MenuWindow* activeWindow() const;
    // The window built for a state; null while it is not built.
    MenuWindow* window(State iState) const;
    // The GUI camera on which the menu's popups open (the cloud-save conflict's among them); until
    // the windows are built, the switcher's own, shown while it is enabled.
    const Ref<Camera>& activeGuiCamera() const { return mGuiCamera; }
    bool splashScreenActive() const { return mSplashScreenActive; }
    void SetSplashScreenActive(bool iSplashScreenActive);
    // Called with the unscaled frame time.
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction);
    // Opens the end-of-run screen with a finished run's statistics.
    void DisplayEndGameMenu(const std::shared_ptr<SessionStats>& iSessionStats);
    // The statistics the end-of-run screen shows; null until a run ended.
    const std::shared_ptr<SessionStats>& endGameSessionStats() const { return mEndGameSessionStats; }
    // What a tap on the start button of the main window or the end-of-run screen does.
    void PressStartButton();

    CallbackList<State> StateChange;

private:
    static constexpr size_t WindowCount = static_cast<size_t>(State::StateCount);

    std::function<void()> mStartSession;
    // "Main Menu Root" on the GUI layer; active while the switcher is enabled.
    OwnedSceneObject mRoot;
    std::array<std::unique_ptr<MenuWindow>, WindowCount> mMenuWindows;
    OwnedSceneObject mCameraObject;
    Ref<Camera> mGuiCamera;
    std::shared_ptr<SessionStats> mEndGameSessionStats;
    // Compared at the end of each update; a change lays every window out at the start of the next.
    DeferredRelayout mRelayout;
    bool mEnable = false;
    State mState = State::None;
    bool mSplashScreenActive = false;
};

}  // namespace grim
