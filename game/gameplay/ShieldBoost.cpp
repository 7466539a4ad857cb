/*
 * Moves the shield pick-up in a small circle while its angle swings 20 to either side of the
 * original, and updates its glow.
 */
#include "game/gameplay/ShieldBoost.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace grim {

ShieldBoost* ShieldBoost::Create(Transform& iRoot) {
    return InstantiateGlowing<ShieldBoost>(iRoot, "ShieldBoost", TemplateLocation, Color::FromBytes(20, 150, 255, 255));
}

void ShieldBoost::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    const float t = liveTime;
    // Removes the previous frame's swing, so Sway runs at the original angle.
    SetSpinAngle(originalSpinAngle);
    Sway(0.04f * std::sin(6.0f * t) + 0.01f, 0.04f * std::cos(6.0f * t) + 0.02f);
    SetSpinAngle(originalSpinAngle + 20.0f * std::sin(4.0f * t));
    UpdateGlow(iDeltaTime, 1.0f);
}

}  // namespace grim
