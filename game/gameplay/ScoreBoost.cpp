#include "game/gameplay/ScoreBoost.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundSystem.h"

namespace grim {

ScoreBoost* ScoreBoost::Create(Transform& iRoot) { return InstantiateKind<ScoreBoost>(iRoot, "ScoreBoost", TemplateLocation); }

void ScoreBoost::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    SetPosition(position() + glm::vec3(0.0f, 0.05f * std::sin(6.0f * liveTime) + 0.02f, 0.0f));
    SetSpinAngle(spinAngle() + 200.0f * iDeltaTime);
}

void ScoreBoost::OnConsumed() {
    PickUp::OnConsumed();
    SoundSystem::PlayAudioClipGroup("GUI_CollectReward", 1.0f);
}

}  // namespace grim
