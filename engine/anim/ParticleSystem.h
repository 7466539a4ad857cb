// A particle emitter simulated headless each frame by the animation system: it emits at a rate or
// in bursts over a cycle, moves its particles with gravity and fades their size and colour over
// their life. The renderer draws the live particles as camera-facing quads with the system's
// material; effects play and stop it (with its children) and ask whether it still emits or lives.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Particle.h"
#include "engine/anim/ParticleSettings.h"
#include "engine/anim/SystemMembership.h"
#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace grim {

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    ParticleSystem() = default;
    // A copy has the settings and material, no particles, and is stopped.
    ParticleSystem(const ParticleSystem& iOther);

    ParticleSettings& settings() { return mSettings; }
    const ParticleSettings& settings() const { return mSettings; }
    const std::shared_ptr<Material>& material() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> iMaterial) { mMaterial = std::move(iMaterial); }

    // Starts a new cycle unless it is playing already.
    void Play(bool iWithChildren = true);
    // Stops emitting; particles already out live their lives.
    void Stop(bool iWithChildren = true);
    // Removes the live particles.
    void Clear(bool iWithChildren = true);
    // Emits now, whether playing or not (up to the particle limit).
    void Emit(int iCount);

    // From Play until Stop, or until a cycle that does not loop has ended and its particles died.
    bool isPlaying() const { return mPlaying; }
    // While playing within the cycle (always for a looping system).
    bool isEmitting() const { return mEmitting; }
    // Emitting, or particles still alive.
    bool IsAlive(bool iWithChildren = true) const;
    // Seconds since Play.
    float time() const { return mTime; }

    const std::vector<Particle>& particles() const { return mParticles; }
    glm::vec3 WorldPosition(const Particle& iParticle) const;

    // One frame of iDeltaTime seconds; called by the animation system.
    void Step(float iDeltaTime);

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename Action>
    void ForEach(bool iWithChildren, Action iAction);
    // Bursts and rate emission for cycle times [iFrom, iTo).
    void EmitBetween(float iFrom, float iTo);

    ParticleSettings mSettings;
    std::shared_ptr<Material> mMaterial;
    std::vector<Particle> mParticles;
    bool mPlaying = false;
    bool mEmitting = false;
    float mTime = 0.0f;
    SystemMembership mMembership;
};

}  // namespace grim
