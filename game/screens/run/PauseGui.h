// The pause screen on its own GUI camera: continue and quit buttons, sound switches, the
// monster-charge panel and, in debug builds, the debug controls. Built by the pause substate,
// which shows it with the run's statistics.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
class RoadRunner;
class RunSuperState;
class SessionStats;
struct Touch;

// [placeholder] the pause screen draws no buttons yet: it keeps its camera, its switch and the
// buttons' actions, and the exit asks for confirmation
class PauseGui {
public:
    PauseGui(RoadRunner* iRunner, RunSuperState& iRunState, std::function<void()> iContinue, std::function<void()> iExitToMenu,
             std::function<void()> iDebugMode);

    const std::shared_ptr<SessionStats>& activeSessionStats() const { return mActiveSessionStats; }
    void SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats);
    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch);
    const Ref<Camera>& guiCamera() const { return mGuiCamera; }

    // What taps on the buttons do while the screen shows: continue at once; exit after the
    // confirmation popup's YES.
    void PressContinueButton();
    void PressExitButton();

private:
    std::function<void()> mContinue;
    std::function<void()> mExitToMenu;
    std::function<void()> mDebugMode;
    std::shared_ptr<SessionStats> mActiveSessionStats;
    OwnedSceneObject mCameraObject;
    Ref<Camera> mGuiCamera;
    bool mEnable = false;
};

}  // namespace grim
