#include "game/world/RoadBuilder.h"

namespace grim {

RoadBuilder::RoadBuilder(RoadRunner&, ReleaseMenuEnviromentHandler, PathDesigner&) {}

void RoadBuilder::InitializePath(Tile*) {}

void RoadBuilder::ClearPath() {}

void RoadBuilder::UpdatePath(float) {}

void RoadBuilder::Update(float iDeltaTime) { UpdatePath(iDeltaTime); }

}  // namespace grim
