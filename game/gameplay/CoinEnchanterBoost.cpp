/*
 * Creates the glowing bolt from its template, sways it on every update and plays a clip when it is
 * consumed.
 */
#include "game/gameplay/CoinEnchanterBoost.h"

#include <cmath>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {
// Made once, so a collection allocates nothing.
const std::string EnchanterSound = "menu-unlock-character";
}  // namespace

CoinEnchanterBoost* CoinEnchanterBoost::Create(Transform& iRoot) {
    return InstantiateGlowing<CoinEnchanterBoost>(iRoot, "CoinEnchanterBoost", TemplateLocation, Color::FromBytes(151, 250, 255, 255));
}

void CoinEnchanterBoost::UpdatePickUp(float iDeltaTime) {
    PickUp::UpdatePickUp(iDeltaTime);
    const float t = liveTime;
    // Both waves repeat about every 0.52 of liveTime, the second running 0.3 ahead. The offsets
    // shift their ranges to -0.02..0.04 and -0.015..0.045.
    Sway(0.03f * std::sin(12.0f * t) + 0.01f, 0.03f * std::sin(12.0f * (t + 0.3f)) + 0.015f);
    UpdateGlow(iDeltaTime, 1.0f);
}

void CoinEnchanterBoost::OnConsumed() {
    PickUp::OnConsumed();
    SoundSystem::PlayAudioClip(EnchanterSound, 1.0f);
}

}  // namespace grim
