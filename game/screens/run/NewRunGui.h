// The in-run HUD on its own GUI camera: the statistics bar with the pause button, the monster-mode
// button, the run notifications, the tutorial overlay and the run-start panel. Built by the run
// substate, which enables, updates and resets it.
#pragma once

#include <functional>

namespace grim {

class RoadRunner;
class RunSuperState;
struct Touch;

// [placeholder] the HUD draws nothing yet: it keeps its switch and the pause button's action
class NewRunGui {
public:
    // iRequestPause is the pause button's action; iRunner is null before the world objects exist.
    NewRunGui(RoadRunner* iRunner, RunSuperState& iRunState, std::function<void()> iRequestPause);

    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch);
    // Sets the first distance-milestone notification from the run's abilities.
    void OnRunStart();
    // Without iResurrectionReset the milestone count starts again.
    void Reset(bool iResurrectionReset);
    void RunStartPanelAnimation();
    // What a tap on the pause button does: asks for the pause while the HUD shows.
    void PressPauseButton();

private:
    std::function<void()> mRequestPause;
    bool mEnable = false;
};

}  // namespace grim
