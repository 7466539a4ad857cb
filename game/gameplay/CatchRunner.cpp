#include "game/gameplay/CatchRunner.h"

namespace grim {

CatchRunner::CatchRunner(RoadBuilder& iPathController, RoadRunner& iRunnerController, PickUpManager& iPickupManager)
    : mPathController(iPathController), mRunnerController(iRunnerController), mPickUpManager(iPickupManager) {}

CatchRunner::~CatchRunner() = default;

glm::vec3 CatchRunner::avatarPosition() const { return mRailPosition; }

void CatchRunner::SetStatus(Status iStatus) { mStatus = iStatus; }

void CatchRunner::AnimateMenuIdle() {
    if (mStatus != Status::MenuIdle) SetStatus(Status::MenuIdle);
}

void CatchRunner::StartRun(const std::shared_ptr<SessionStats>&, bool) {}

void CatchRunner::Reset() {}

void CatchRunner::Update(float) {}

void CatchRunner::ProcessCarCollision(CarObstacle::CarType, CarObstacle::Lane) {}

}  // namespace grim
