// Runs the run's short-lived visual effects (reward bag, transformation and explosion waves, shield
// and magnet effects, debris bursts) from pools, and hands rewards over when an effect ends: an end
// callback runs once, when its effect is released. One of the world's single objects; the run
// substates update it and the resurrection and the end of a run clean it.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "game/gameplay/FxBase.h"
#include "game/gameplay/FxParticleWrapper.h"
#include "game/gameplay/FxWorkParameters.h"

namespace grim {

class CatchRunner;
class RoadRunner;
class SceneCamera;

class FxManager {
public:
    using FxWorkParameters = grim::FxWorkParameters;

    // Builds "Fx Root" and preloads one effect of each type and one burst of each debris kind, so
    // the first of each in a run loads nothing.
    FxManager(SceneCamera& iSceneCamera, RoadRunner& iRunnerController, CatchRunner& iCatchRunner);
    ~FxManager();
    FxManager(const FxManager&) = delete;
    FxManager& operator=(const FxManager&) = delete;

    // Takes an idle effect of the type (a new one when none is idle), enables it, gives it the end
    // callback, updates it once with 0 and returns it; it stays the manager's. Throws
    // ArgumentOutOfRangeError naming "iType" for a value outside the enumeration.
    FxBase* Spawn(FxBase::FxType iType, FxBase::EndCallback iCallBackOnFinish = {},
                  std::initializer_list<FxBase::CustomParameter> iCustomParameters = {});
    // The same for a debris burst at a world position and world Euler angles.
    FxParticleWrapper* SpawnParticle(FxParticleWrapper::ParticleType iParticleType, const glm::vec3& iPosition,
                                     const glm::vec3& iRotation, FxParticleWrapper::EndCallback iCallBackOnFinish = {});

    void Update(float iDeltaTime);
    // Releases every running effect and burst (last first), running their end callbacks.
    void Clean();

    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const FxWorkParameters& workingData() const { return mWorkingData; }
    const std::vector<FxBase*>& activeFx() const { return mActiveFx; }
    const std::vector<FxParticleWrapper*>& activeParticles() const { return mActiveParticles; }
    // Idle effects of a type, for the pool's bookkeeping.
    size_t pooledCount(FxBase::FxType iType) const;
    size_t pooledCount(FxParticleWrapper::ParticleType iType) const;

private:
    void RefreshFxSetup();
    void Release(size_t iActiveIndex);
    void ReleaseParticle(size_t iActiveIndex);

    SceneCamera& mSceneCamera;
    RoadRunner& mRunnerController;
    CatchRunner& mCatchRunner;
    OwnedSceneObject mRoot;
    FxWorkParameters mWorkingData;
    // Every effect and burst made, in creation order; the pools and running lists point into them.
    std::vector<std::unique_ptr<FxBase>> mAllFx;
    std::vector<std::unique_ptr<FxParticleWrapper>> mAllParticleWrappers;
    std::array<std::vector<FxBase*>, static_cast<size_t>(FxBase::FxType::TypeCount)> mPooledFxTypes;
    std::vector<FxBase*> mActiveFx;
    std::array<std::vector<FxParticleWrapper*>, static_cast<size_t>(FxParticleWrapper::ParticleType::TypeCount)> mPooledParticleWrappers;
    std::vector<FxParticleWrapper*> mActiveParticles;
};

}  // namespace grim
