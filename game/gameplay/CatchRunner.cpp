#include "game/gameplay/CatchRunner.h"

namespace grim {

CatchRunner::CatchRunner(RoadBuilder&, RoadRunner&, PickUpManager&) {}

void CatchRunner::SetStatus(Status iStatus) { mStatus = iStatus; }

void CatchRunner::StartRun(const std::shared_ptr<SessionStats>&, bool) {}

void CatchRunner::Update(float) {}

}  // namespace grim
