/*
 * Plays one particle template again and again for a single debris kind. The constructor
 * instantiates it and collects its particle systems stopped; OnEnable places and plays them,
 * Update watches for the end of emission, and OnDisable stops them for the next use. A wrapper
 * whose template failed to load goes through the same calls with an empty list.
 */
#include "game/gameplay/FxParticleWrapper.h"

#include "engine/assets/SceneTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace grim {

// Returns literals, so the pointer stays valid; a value outside the enumeration falls through to
// the empty string.
const char* FxParticleWrapper::ParticleTypeName(ParticleType iType) {
    switch (iType) {
        case ParticleType::WoodDebris: return "WoodDebris";
        case ParticleType::StoneDebris: return "StoneDebris";
        case ParticleType::GlassDebris: return "GlassDebris";
        case ParticleType::TypeCount: return "TypeCount";
    }
    return "";
}

std::string FxParticleWrapper::GetParticlePrefabLocation(ParticleType iType) {
    switch (iType) {
        case ParticleType::WoodDebris: return "Various/Fx Props/Particles/Particle Wood Debris";
        case ParticleType::StoneDebris: return "Various/Fx Props/Particles/Particle Stone Debris";
        case ParticleType::GlassDebris: return "Various/Fx Props/Particles/Particle Glass Debris";
        case ParticleType::TypeCount: break;
    }
    const std::string name = ParticleTypeName(iType);
    // An unnamed value is logged by its number, so 7 reads as 7, while TypeCount is logged by
    // name.
    Log::Info("Particle prefab location for " + (name.empty() ? std::to_string(static_cast<int>(iType)) : name) + " is unspecified");
    return {};
}

FxParticleWrapper::FxParticleWrapper(ParticleType iType, const Ref<SceneObject>& iRoot) : mType(iType) {
    const std::string location = GetParticlePrefabLocation(iType);
    if (!location.empty()) mParticleSystemRoot = SceneTemplate::InstantiateTemplate(location, iRoot ? &iRoot->transform() : nullptr);
    // Catches both an empty location and a failed instantiation. Returning here leaves the system
    // list empty, so later Play and Stop loops do nothing.
    if (!mParticleSystemRoot) {
        Log::Error(std::string("FxParticleWrapper: Unable to load particle prefab for ") + ParticleTypeName(iType));
        return;
    }
    mParticleSystem = mParticleSystemRoot->GetComponentInChildren<ParticleSystem>(true);
    if (!mParticleSystem) {
        Log::Error(std::string("FxParticleWrapper: Particle prefab for ") + ParticleTypeName(iType) + " root does not have particle system.");
        return;
    }
    mSystems = mParticleSystemRoot->GetComponentsInChildren<ParticleSystem>(true);
    for (Ref<ParticleSystem>& system : mSystems) system->Stop(false);
}

// The flag is still true from the last run and must be cleared, or the manager would release the
// burst at its next update. The root is moved before playing so that particles start at the new
// place.
void FxParticleWrapper::OnEnable(const glm::vec3& iPosition, const glm::vec3& iRotation) {
    mLiveTime = 0.0f;
    isReadyForRelease = false;
    if (mParticleSystemRoot) {
        mParticleSystemRoot->transform().SetPosition(iPosition);
        mParticleSystemRoot->transform().SetEulerAngles(iRotation);
    }
    for (Ref<ParticleSystem>& system : mSystems) system->Play(false);
}

void FxParticleWrapper::Update(float iDeltaTime) {
    mLiveTime += iDeltaTime;
    // The first system found decides for the whole burst; the others are not asked. Once raised,
    // the flag stays up until the next OnEnable.
    if (!mParticleSystem || !mParticleSystem->isEmitting()) isReadyForRelease = true;
}

void FxParticleWrapper::OnDisable() {
    for (Ref<ParticleSystem>& system : mSystems) system->Stop(false);
}

}  // namespace grim
