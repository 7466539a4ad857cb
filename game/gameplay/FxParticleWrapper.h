// One pooled debris burst: a particle template instantiated once under the effects root, placed
// and played on spawn, released by the effects manager once it no longer emits. Broken obstacles
// and cars spawn them through FxManager::SpawnParticle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace grim {

class FxParticleWrapper {
public:
    enum class ParticleType { WoodDebris = 0, StoneDebris = 1, GlassDebris = 2, TypeCount = 3 };
    using EndCallback = std::function<void()>;

    // The template's path; empty (after an information line) for a value outside the kinds.
    static std::string GetParticlePrefabLocation(ParticleType iType);
    static const char* ParticleTypeName(ParticleType iType);

    // Instantiates its type's template under iRoot and stops it; a missing template or particle
    // system is logged and leaves the wrapper empty (it is then released at its first update).
    FxParticleWrapper(ParticleType iType, const Ref<SceneObject>& iRoot);
    FxParticleWrapper(const FxParticleWrapper&) = delete;
    FxParticleWrapper& operator=(const FxParticleWrapper&) = delete;

    ParticleType type() const { return mType; }
    // iRotation: world Euler angles in degrees.
    void OnEnable(const glm::vec3& iPosition, const glm::vec3& iRotation);
    void Update(float iDeltaTime);
    void OnDisable();

    float liveTime() const { return mLiveTime; }
    const Ref<SceneObject>& particleSystemRoot() const { return mParticleSystemRoot; }
    const Ref<ParticleSystem>& particleSystem() const { return mParticleSystem; }
    bool isReadyForRelease = false;
    EndCallback endCallback;

private:
    ParticleType mType;
    Ref<SceneObject> mParticleSystemRoot;
    Ref<ParticleSystem> mParticleSystem;
    // The system and those below it, found once, so playing and stopping look nothing up.
    std::vector<Ref<ParticleSystem>> mSystems;
    float mLiveTime = 0.0f;
};

}  // namespace grim
