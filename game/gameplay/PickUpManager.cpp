#include "game/gameplay/PickUpManager.h"

namespace grim {

PickUpManager::PickUpManager(RoadRunner&) {}

void PickUpManager::InitializeSession(const std::shared_ptr<SessionConfig>&, const std::shared_ptr<SessionStats>&) {}

void PickUpManager::Clean() {}

void PickUpManager::Update(float) {}

}  // namespace grim
