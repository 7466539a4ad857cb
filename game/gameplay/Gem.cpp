#include "game/gameplay/Gem.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundSystem.h"

namespace grim {

Gem* Gem::Create(Transform& iRoot) { return InstantiateKind<Gem>(iRoot, "Gem", TemplateLocation); }

void Gem::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    SetSpinAngle(spinAngle() + 200.0f * iDeltaTime);
    SetPosition(position() + glm::vec3(0.0f, 0.03f * std::sin(5.0f * liveTime) + 0.01f, 0.0f));
}

void Gem::OnConsumed() {
    PickUp::OnConsumed();
    SoundSystem::PlayAudioClip("menu-unlock-character", 1.0f);
}

}  // namespace grim
