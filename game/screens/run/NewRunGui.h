// The in-run HUD on its own GUI camera: the statistics bar with the pause button, the monster-mode
// button, the run notifications, the tutorial overlay and the run-start panel. Built by the run
// substate, which enables, updates and resets it.
#pragma once

#include <functional>

namespace grim {

class RoadRunner;
class RunSuperState;
struct Touch;

// [placeholder] the HUD is not built yet
class NewRunGui {
public:
    // iRequestPause is the pause button's action.
    NewRunGui(RoadRunner& iRunner, RunSuperState& iRunState, std::function<void()> iRequestPause);

    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch);
    // Sets the first distance-milestone notification from the run's abilities.
    void OnRunStart();
    // Without iResurrectionReset the milestone count starts again.
    void Reset(bool iResurrectionReset);
    void RunStartPanelAnimation();

private:
    bool mEnable = false;
};

}  // namespace grim
