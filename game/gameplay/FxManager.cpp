/*
 * Keeps effects and debris bursts in pools of idle objects, one pool per type, and moves them
 * between those pools and two running lists. A spawn takes an idle object or makes one, enables it
 * and gives it a zero-length update. Update then advances the running ones and releases those that
 * raised isReadyForRelease, which returns them to their pool and runs their end callback. The
 * owning lists keep each object until the manager dies, so the bare pointers in pools and running
 * lists stay valid. Effects share one set of working data.
 */
#include "game/gameplay/FxManager.h"

#include <utility>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/framework/SceneObjectExtensions.h"

namespace grim {

namespace {
constexpr size_t FxTypeCount = static_cast<size_t>(FxBase::FxType::TypeCount);
// TypeCount is 3 for the debris kinds, so indices 0 to 2 are valid.
constexpr size_t ParticleTypeCount = static_cast<size_t>(FxParticleWrapper::ParticleType::TypeCount);
// Room for the effects of a busy moment, so spawning and releasing never grow the lists.
constexpr size_t ReservedActive = 16;
}  // namespace

FxManager::FxManager(SceneCamera& iSceneCamera, RoadRunner& iRunnerController, CatchRunner& iCatchRunner)
    : mSceneCamera(iSceneCamera), mRunnerController(iRunnerController), mCatchRunner(iCatchRunner) {
    mRoot = OwnedSceneObject(SceneObjectExtensions::CreateChild({}, "Fx Root"));
    // Held by pointer and read during updates, so the camera and both runners must outlive this
    // manager.
    mWorkingData.sceneCamera = &mSceneCamera;
    mWorkingData.runnerController = &mRunnerController;
    mWorkingData.catchRunner = &mCatchRunner;
    mActiveFx.reserve(ReservedActive);
    mActiveParticles.reserve(ReservedActive);
    mAllFx.reserve(FxTypeCount * 2);
    for (size_t type = 0; type < FxTypeCount; ++type) {
        mPooledFxTypes[type].reserve(ReservedActive);
        std::unique_ptr<FxBase> fx = FxBase::Create(mRoot.get(), static_cast<FxBase::FxType>(type));
        // Nothing in the wave's constructor, for one, hides its sphere, so a preloaded effect is
        // disabled before it waits in the pool. Bursts stop themselves in their constructor.
        fx->OnDisable();
        mPooledFxTypes[type].push_back(fx.get());
        mAllFx.push_back(std::move(fx));
    }
    for (size_t type = 0; type < ParticleTypeCount; ++type) {
        mPooledParticleWrappers[type].reserve(ReservedActive);
        auto wrapper = std::make_unique<FxParticleWrapper>(static_cast<FxParticleWrapper::ParticleType>(type), mRoot.get());
        mPooledParticleWrappers[type].push_back(wrapper.get());
        mAllParticleWrappers.push_back(std::move(wrapper));
    }
}

// Members die in reverse order, so the effects go before the root they were built under. End
// callbacks still pending are dropped unrun; call Clean first when they matter.
FxManager::~FxManager() = default;

FxBase* FxManager::Spawn(FxBase::FxType iType, FxBase::EndCallback iCallBackOnFinish,
                         std::initializer_list<FxBase::CustomParameter> iCustomParameters) {
    const auto index = static_cast<size_t>(iType);
    // A negative value cast to size_t becomes huge, so this one comparison catches both ends.
    if (index >= FxTypeCount) throw ArgumentOutOfRangeError("iType", std::to_string(static_cast<int>(iType)));
    std::vector<FxBase*>& pool = mPooledFxTypes[index];
    FxBase* fx = nullptr;
    if (pool.empty()) {
        mAllFx.push_back(FxBase::Create(mRoot.get(), iType));
        fx = mAllFx.back().get();
    } else {
        // Releases append at the back, so the longest idle effect goes first. With one preloaded,
        // two overlapping spawns take that one and make a second; once both end, the pool holds
        // two.
        fx = pool.front();
        pool.erase(pool.begin());
    }
    mActiveFx.push_back(fx);
    // The span points into the caller's initializer list, which does not outlast the call, so an
    // effect must copy what it wants to keep.
    fx->OnEnable(mWorkingData, std::span<const FxBase::CustomParameter>(iCustomParameters.begin(), iCustomParameters.size()));
    fx->endCallback = std::move(iCallBackOnFinish);
    // No time passes, but the effect takes its place now instead of appearing where it last stood.
    fx->Update(0.0f, mWorkingData);
    return fx;
}

FxParticleWrapper* FxManager::SpawnParticle(FxParticleWrapper::ParticleType iParticleType, const glm::vec3& iPosition,
                                            const glm::vec3& iRotation, FxParticleWrapper::EndCallback iCallBackOnFinish) {
    const auto index = static_cast<size_t>(iParticleType);
    if (index >= ParticleTypeCount) throw ArgumentOutOfRangeError("iParticleType", std::to_string(static_cast<int>(iParticleType)));
    std::vector<FxParticleWrapper*>& pool = mPooledParticleWrappers[index];
    FxParticleWrapper* wrapper = nullptr;
    if (pool.empty()) {
        mAllParticleWrappers.push_back(std::make_unique<FxParticleWrapper>(iParticleType, mRoot.get()));
        wrapper = mAllParticleWrappers.back().get();
    } else {
        wrapper = pool.front();
        pool.erase(pool.begin());
    }
    mActiveParticles.push_back(wrapper);
    wrapper->OnEnable(iPosition, iRotation);
    wrapper->endCallback = std::move(iCallBackOnFinish);
    // A burst that is not emitting is flagged here already, yet stays in the running list until
    // the next Update releases it, so the returned pointer is still a running burst.
    wrapper->Update(0.0f);
    return wrapper;
}

// Effects spawned between two updates see the copy made by the last one.
void FxManager::RefreshFxSetup() { mWorkingData.fxSetup = mWorkingData.RunnerFxSetup(); }

void FxManager::Update(float iDeltaTime) {
    RefreshFxSetup();
    // From the end, so a release during the walk moves nothing not yet visited.
    for (size_t i = mActiveFx.size(); i-- > 0;) {
        // An end callback may call Clean and shorten the list, so the index is checked again.
        if (i >= mActiveFx.size()) continue;
        mActiveFx[i]->Update(iDeltaTime, mWorkingData);
        if (mActiveFx[i]->isReadyForRelease) Release(i);
    }
    for (size_t i = mActiveParticles.size(); i-- > 0;) {
        if (i >= mActiveParticles.size()) continue;
        mActiveParticles[i]->Update(iDeltaTime);
        if (mActiveParticles[i]->isReadyForRelease) ReleaseParticle(i);
    }
}

// The effect leaves the running list before its callback runs, so a Clean inside the callback
// cannot release it twice. Releasing index 1 of A, B, C leaves A, C; the walk in Update goes on to
// index 0 and C, already updated, is not visited again.
void FxManager::Release(size_t iActiveIndex) {
    FxBase* fx = mActiveFx[iActiveIndex];
    mActiveFx.erase(mActiveFx.begin() + static_cast<std::ptrdiff_t>(iActiveIndex));
    fx->OnDisable();
    // Cleared before it runs, so a callback that spawns or cleans cannot run it twice.
    FxBase::EndCallback callback = std::move(fx->endCallback);
    fx->endCallback = nullptr;
    // Pooled before the callback, so a callback that spawns the same type can be given this very
    // effect.
    mPooledFxTypes[static_cast<size_t>(fx->type())].push_back(fx);
    if (callback) callback();
}

void FxManager::ReleaseParticle(size_t iActiveIndex) {
    FxParticleWrapper* wrapper = mActiveParticles[iActiveIndex];
    mActiveParticles.erase(mActiveParticles.begin() + static_cast<std::ptrdiff_t>(iActiveIndex));
    wrapper->OnDisable();
    FxParticleWrapper::EndCallback callback = std::move(wrapper->endCallback);
    wrapper->endCallback = nullptr;
    mPooledParticleWrappers[static_cast<size_t>(wrapper->type())].push_back(wrapper);
    if (callback) callback();
}

// The size is read again on each pass, so an effect that an end callback adds to the list being
// emptied is released too. Callbacks must therefore not respawn without end.
void FxManager::Clean() {
    while (!mActiveFx.empty()) Release(mActiveFx.size() - 1);
    while (!mActiveParticles.empty()) ReleaseParticle(mActiveParticles.size() - 1);
}

// Unlike Spawn, answers 0 for a value outside the enumeration instead of throwing.
size_t FxManager::pooledCount(FxBase::FxType iType) const {
    const auto index = static_cast<size_t>(iType);
    return index < FxTypeCount ? mPooledFxTypes[index].size() : 0;
}

size_t FxManager::pooledCount(FxParticleWrapper::ParticleType iType) const {
    const auto index = static_cast<size_t>(iType);
    return index < ParticleTypeCount ? mPooledParticleWrappers[index].size() : 0;
}

}  // namespace grim
