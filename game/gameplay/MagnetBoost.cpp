/*
 * Rocks the magnet about its original angle, bobs it and drives its glow, after the base pick-up's
 * own update.
 */
#include "game/gameplay/MagnetBoost.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace grim {

MagnetBoost* MagnetBoost::Create(Transform& iRoot) {
    return InstantiateGlowing<MagnetBoost>(iRoot, "MagnetBoost", TemplateLocation, Color::FromBytes(255, 255, 0, 255));
}

void MagnetBoost::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    const float t = liveTime;
    // Set from the original angle, so the rocking never drifts.
    SetSpinAngle(originalSpinAngle + 30.0f * std::sin(6.0f * t));
    SetPosition(position() + glm::vec3(0.0f, 0.03f * std::sin(5.0f * t) + 0.01f, 0.0f));
    UpdateGlow(iDeltaTime, 1.0f);
}

}  // namespace grim
