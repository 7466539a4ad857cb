/*
 * Turns the gem at a constant rate and bobs it while it lives, and adds a sound to the base
 * class's handling of its collection.
 */
#include "game/gameplay/Gem.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {
// Made once, so a collection allocates nothing.
const std::string GemSound = "menu-unlock-character";
}  // namespace

Gem* Gem::Create(Transform& iRoot) { return InstantiateKind<Gem>(iRoot, "Gem", TemplateLocation); }

void Gem::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    SetSpinAngle(spinAngle() + 200.0f * iDeltaTime);
    // The offset is added to the current position and runs from -0.02 to 0.04.
    SetPosition(position() + glm::vec3(0.0f, 0.03f * std::sin(5.0f * liveTime) + 0.01f, 0.0f));
}

void Gem::OnConsumed() {
    PickUp::OnConsumed();
    SoundSystem::PlayAudioClip(GemSound, 1.0f);
}

}  // namespace grim
