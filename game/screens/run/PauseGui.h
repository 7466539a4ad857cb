// The pause screen on its own GUI camera: continue and quit buttons, sound switches, the
// monster-charge panel and, in debug builds, the debug controls. Built by the pause substate,
// which shows it with the run's statistics.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/framework/gui/GestureDetector.h"
#include "game/framework/gui/GuiScreen.h"

namespace grim {

class Camera;
class RoadRunner;
class RunSuperState;
class SessionStats;
struct Touch;

// [placeholder] the pause screen draws no buttons yet: it keeps its camera, its switch and the
// buttons' actions, and the exit asks for confirmation
class PauseGui : public GuiScreen {
public:
    static constexpr int Layer = 5;
    // Viewport units between press and release of a tap (not the HUD's wider tolerance).
    static constexpr float InputMapClickPositionTolerance = GestureDetector::MenuTolerance;

    PauseGui(RoadRunner* iRunner, RunSuperState& iRunState, std::function<void()> iContinue, std::function<void()> iExitToMenu,
             std::function<void()> iDebugMode);

    const std::shared_ptr<SessionStats>& activeSessionStats() const { return mActiveSessionStats; }
    void SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats);
    // The frame's touch (the pause reads no interpreted action).
    void ProcessInput(const Touch& iTouch);

    // What taps on the buttons do while the screen shows: continue at once; exit after the
    // confirmation popup's YES.
    void PressContinueButton();
    void PressExitButton();

private:
    std::function<void()> mContinue;
    std::function<void()> mExitToMenu;
    std::function<void()> mDebugMode;
    std::shared_ptr<SessionStats> mActiveSessionStats;
};

}  // namespace grim
