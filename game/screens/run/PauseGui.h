// The pause screen on its own GUI camera: continue and quit buttons, sound switches, the
// monster-charge panel and, in debug builds, the debug controls. Built by the pause substate,
// which shows it with the run's statistics.
#pragma once

#include <functional>
#include <memory>

namespace grim {

class RoadRunner;
class RunSuperState;
class SessionStats;
struct Touch;

// [placeholder] the pause screen is not built yet
class PauseGui {
public:
    PauseGui(RoadRunner& iRunner, RunSuperState& iRunState, std::function<void()> iContinue, std::function<void()> iExitToMenu,
             std::function<void()> iDebugMode);

    void SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats);
    bool enable() const { return mEnable; }
    void SetEnable(bool iEnable);
    void Update(float iDeltaTime);
    void ProcessInput(const Touch& iTouch);

private:
    bool mEnable = false;
};

}  // namespace grim
