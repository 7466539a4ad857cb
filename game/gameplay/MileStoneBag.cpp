/*
 * Sways the milestone bag, rocks it and drives its glow, after the base pick-up's own update.
 */
#include "game/gameplay/MileStoneBag.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace grim {

MileStoneBag* MileStoneBag::Create(Transform& iRoot) {
    return InstantiateGlowing<MileStoneBag>(iRoot, "MileStoneBag", TemplateLocation, Color::FromBytes(255, 255, 255, 255));
}

void MileStoneBag::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    const float t = liveTime;
    // Sway and UpdateGlow run at the original angle; the rocking, up to 20 either way, goes on
    // last.
    SetSpinAngle(originalSpinAngle);
    Sway(0.03f * std::sin(6.0f * t) + 0.01f, 0.02f * std::cos(6.0f * t) + 0.01f);
    UpdateGlow(iDeltaTime, 1.5f);
    SetSpinAngle(originalSpinAngle + 20.0f * std::sin(4.0f * t));
}

}  // namespace grim
