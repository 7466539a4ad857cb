// The chased character who runs ahead of the runner and drops the planned pick-ups, dodges
// obstacles, waits at milestones and can be caught by the monster. One of the world's single
// objects; the menu state idles him and the run state starts and steps him.
#pragma once

#include <memory>

namespace grim {

class PickUpManager;
class RoadBuilder;
class RoadRunner;
class SessionStats;

// [placeholder] the chased character does not run or drop pick-ups yet: only his status is kept
class CatchRunner {
public:
    enum class Status { Running = 0, Hidden = 1, Waiting = 2, MenuIdle = 3, PunchFlying = 4, RunnerMocking = 5 };

    CatchRunner(RoadBuilder& iPathController, RoadRunner& iRunnerController, PickUpManager& iPickupManager);

    Status status() const { return mStatus; }
    void SetStatus(Status iStatus);
    void StartRun(const std::shared_ptr<SessionStats>& iSessionStats, bool iBlendMenuPositionStart);
    void Update(float iDeltaTime);

private:
    Status mStatus = Status::Hidden;
};

}  // namespace grim
