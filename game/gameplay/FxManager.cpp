#include "game/gameplay/FxManager.h"

namespace grim {

FxManager::FxManager(SceneCamera&, RoadRunner&, CatchRunner&) {}

void FxManager::Update(float) {}

void FxManager::Clean() {}

}  // namespace grim
