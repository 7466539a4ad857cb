#include "game/gameplay/MonsterComponent.h"

namespace grim {

MonsterComponent::MonsterComponent(RoadRunner&, std::function<void(bool)>) {}

void MonsterComponent::FullPotionRecharge() {}

}  // namespace grim
