/*
 * Makes the star bob, spin steadily and play a sound when it is consumed; the base pick-up's own
 * update and consumption run first in both overrides.
 */
#include "game/gameplay/ScoreBoost.h"

#include <cmath>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {
// Made once, so a collection allocates nothing.
const std::string ScoreBoostSound = "GUI_CollectReward";
}  // namespace

ScoreBoost* ScoreBoost::Create(Transform& iRoot) { return InstantiateKind<ScoreBoost>(iRoot, "ScoreBoost", TemplateLocation); }

void ScoreBoost::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    // The added offset swings between -0.03 and 0.07, because 0.02 lifts the middle of the wave.
    SetPosition(position() + glm::vec3(0.0f, 0.05f * std::sin(6.0f * liveTime) + 0.02f, 0.0f));
    SetSpinAngle(spinAngle() + 200.0f * iDeltaTime);
}

void ScoreBoost::OnConsumed() {
    PickUp::OnConsumed();
    SoundSystem::PlayAudioClipGroup(ScoreBoostSound, 1.0f);
}

}  // namespace grim
