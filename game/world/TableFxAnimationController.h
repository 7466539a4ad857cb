// The table lightning of the menu scene: the lightning meshes follow an animation value from 0 to 1,
// and every rise from 0 bursts plasma and smoke particles with a thunder sound. The menu scene owns
// it and writes the value from its awakening curve.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/world/LightningFx.h"

namespace grim {

class SceneObject;

class TableFxAnimationController {
public:
    static constexpr const char* PlasmaLocation = "Various/Fx Props/Particles/Particle PlasmaExplosionEffect";
    static constexpr const char* SmokeLocation = "Various/Fx Props/Particles/Smoke";
    static constexpr const char* LightningSoundGroup = "Menu_LightningSFX";
    static constexpr float LightningSoundVolume = 0.6f;

    // Builds "Table Fx Animation" under iRoot with the lightning and the particles.
    explicit TableFxAnimationController(SceneObject& iRoot);

    glm::vec3 postion() const;
    void SetPostion(const glm::vec3& iPosition);
    float animation() const { return mAnimation; }
    void SetAnimation(float iValue);
    // Plays both particle systems with their children.
    void BurstParticles();

    const LightningFx& lightningFx() const { return *mLightningFx; }
    ParticleSystem* particlesPlasma() const { return mParticlesPlasma.get(); }
    ParticleSystem* particlesSmoke() const { return mParticlesSmoke.get(); }

private:
    OwnedSceneObject mObject;
    std::unique_ptr<LightningFx> mLightningFx;
    Ref<ParticleSystem> mParticlesPlasma;
    Ref<ParticleSystem> mParticlesSmoke;
    // -1, so the first value set always takes effect.
    float mAnimation = -1.0f;
    bool mParticleCharge = false;
};

}  // namespace grim
