#include "game/gameplay/MagnetBoost.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace grim {

MagnetBoost* MagnetBoost::Create(Transform& iRoot) {
    MagnetBoost* boost = InstantiateKind<MagnetBoost>(iRoot, "MagnetBoost", TemplateLocation);
    if (boost) boost->InitializeGlowObject(Color::FromBytes(255, 255, 0, 255));
    return boost;
}

void MagnetBoost::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    const float t = liveTime;
    SetSpinAngle(originalSpinAngle + 30.0f * std::sin(6.0f * t));
    SetPosition(position() + glm::vec3(0.0f, 0.03f * std::sin(5.0f * t) + 0.01f, 0.0f));
    FaceGlowToCamera();
    UpdateGlow(iDeltaTime, 1.0f);
}

}  // namespace grim
