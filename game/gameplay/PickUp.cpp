/*
 * Moves one pick-up through its life on the road with a state machine that UpdatePickUp steps.
 * OnSpawn sets the end points, size and first state; AnimateConsume stores the runner and a
 * callback and starts the flight to the runner. When the flight ends, OnConsumed hands the pick-up
 * to that callback, and OnRelease hides it for reuse. Create passes the work to the concrete kinds
 * and, on its first call, fills the state they share.
 */
#include "game/gameplay/PickUp.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinEnchanterBoost.h"
#include "game/gameplay/Gem.h"
#include "game/gameplay/MagnetBoost.h"
#include "game/gameplay/MileStoneBag.h"
#include "game/gameplay/ScoreBoost.h"
#include "game/gameplay/ShieldBoost.h"
#include "game/gameplay/SuperCoin.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"

namespace grim {

PickUp::SharedState& PickUp::shared() { return GameContext::State<SharedState>(); }

PickUp* PickUp::Create(Transform& iRoot, Type iSpawnType) {
    SharedState& state = shared();
    // The flag goes up before the loads, so they are tried once: a curve or scene camera that is
    // not there at the first Create is not looked up again by later ones.
    if (!state.loaded) {
        state.loaded = true;
        if (auto curve = CurveConfig::LoadCurveConfig(MovementInLocation)) state.movementInAnimation = *curve;
        if (SceneCamera* camera = CommonObjects::sceneCamera()) state.cameraTransform = Ref<Transform>(&camera->cameraTransform());
    }
    switch (iSpawnType) {
        case Type::Coin: return Coin::Create(iRoot);
        case Type::SuperCoin: return SuperCoin::Create(iRoot);
        case Type::Gem: return Gem::Create(iRoot);
        case Type::CoinEnchanter: return CoinEnchanterBoost::Create(iRoot);
        case Type::Magnet: return MagnetBoost::Create(iRoot);
        case Type::Shield: return ShieldBoost::Create(iRoot);
        case Type::ScoreBoost: return ScoreBoost::Create(iRoot);
        case Type::MilestoneBag: return MileStoneBag::Create(iRoot);
        case Type::TypeCount: break;
    }
    throw ArgumentOutOfRangeError("iSpawnType", std::to_string(static_cast<int>(iSpawnType)));
}

Transform* PickUp::cameraTransform() { return shared().cameraTransform.get(); }

Ref<SceneObject> PickUp::InstantiateTemplate(Transform& iRoot, const char* iClassName, const char* iLocation) {
    std::shared_ptr<SceneTemplate> found = AssetDatabase::Current().Load<SceneTemplate>(iLocation);
    if (!found) {
        Log::Info(std::string(iClassName) + ": Unable to load prefab at " + iLocation);
        return {};
    }
    return Engine::Current().scene().Instantiate(found->root(), &iRoot, false);
}

void PickUp::SetState(State iState) {
    if (iState == mState) return;
    mState = iState;
    stateTime = 0.0f;
}

glm::vec3 PickUp::position() const { return transform().position(); }

void PickUp::SetPosition(const glm::vec3& iPosition) { transform().SetPosition(iPosition); }

void PickUp::SetSpinAngle(float iSpinAngle) {
    mSpinAngle = iSpinAngle;
    // Writing all three angles also clears the tilt that LookAt leaves on a coin stretched by the
    // magnet, so a reused object stands upright again.
    transform().SetEulerAngles({0.0f, iSpinAngle, 0.0f});
}

float PickUp::scale() const { return transform().localScale().x; }

void PickUp::SetScale(float iScale) { transform().SetLocalScale(glm::vec3(iScale)); }

void PickUp::UpdatePickUp(float iDeltaTime) {
    switch (mState) {
        case State::Disabled:
            return;
        case State::AnimateInSpawnPosition: {
            stateTime += iDeltaTime;
            liveTime += iDeltaTime;
            // The curve is read at the elapsed share of 0.3 s, so 0.15 s asks for 0.5. The exact
            // resting place and size are set by the Spawned case on the next update.
            const float a = shared().movementInAnimation.Evaluate(stateTime / SpawnStateDuration);
            SetPosition(Mathf::Lerp(initialPosition, spawnPosition, a));
            SetScale(Mathf::Lerp(0.1f, spawnedScale, a));
            if (stateTime >= SpawnStateDuration) SetState(State::Spawned);
            return;
        }
        case State::AnimateConsume:
            if (mRunner) {
                stateTime += iDeltaTime;
                liveTime += iDeltaTime;
                const float t = Mathf::Clamp01(stateTime / ConsumeStateDuration);
                // Taken afresh on each update, so the target follows the moving avatar while the
                // start stays at spawnPosition. The flight lasts 0.2 s, so after 0.05 s the
                // pick-up is a quarter of the way.
                const glm::vec3 runnerPoint = mRunner->avatarPosition() + RunnerPointOffset;
                SetPosition(Mathf::Lerp(spawnPosition, runnerPoint, t));
                if (consumedWithMagnet && animateMagnetDeformation()) {
                    transform().LookAt(runnerPoint);
                    const glm::vec3 current = transform().localScale();
                    // The weight reaches 1 at t = 1/3, about 0.067 s into the flight. It blends
                    // from the scale the last update left, not from spawnedScale, and z is the
                    // long axis.
                    transform().SetLocalScale(Mathf::Lerp(current, glm::vec3(0.4f, 0.4f, 2.0f), 3.0f * t));
                }
                const glm::vec3 gap = position() - mRunner->avatarPosition();
                // A squared distance: 0.1 means about 0.32 units from the avatar itself, without
                // RunnerPointOffset, so the flight can end before its 0.2 s are up.
                if (glm::dot(gap, gap) < 0.1f || stateTime >= ConsumeStateDuration) {
                    OnConsumed();
                    // The callback may have released it already.
                    SetState(State::Disabled);
                }
                return;
            }
            Log::Error("PickUp: Active consume state while mRunner is null");
            // Written directly, not through SetState, so stateTime carries on, and the
            // fall-through puts the pick-up at rest in this same update.
            mState = State::Spawned;
            [[fallthrough]];
        case State::Spawned:
            stateTime += iDeltaTime;
            liveTime += iDeltaTime;
            SetPosition(spawnPosition);
            SetScale(spawnedScale);
            return;
    }
}

void PickUp::AnimateConsume(RoadRunner& iRunner, ConsumptionCallback iConsumptionCallback, bool iConsumedWithMagnet) {
    mRunner = &iRunner;
    mConsumptionCallback = std::move(iConsumptionCallback);
    consumedWithMagnet = iConsumedWithMagnet;
    SetState(State::AnimateConsume);
}

void PickUp::OnSpawn(const glm::vec3& iInitialPosition, const glm::vec3& iSpawnPosition, float iSpinAngle, bool iAnimateToTargetPosition,
                     bool) {
    initialPosition = iInitialPosition;
    spawnPosition = iSpawnPosition;
    SetSpinAngle(iSpinAngle);
    originalSpinAngle = iSpinAngle;
    liveTime = 0.0f;
    SetState(iAnimateToTargetPosition ? State::AnimateInSpawnPosition : State::Spawned);
    spawnedScale = originalSpawnedScale = GetPickUpScale();
    if (mRenderer) mRenderer->SetEnabled(true);
    // A step of zero seconds places and sizes the object at once, so it does not appear in the
    // pose of its last use. It needs the state, both points and spawnedScale set above.
    UpdatePickUp(0.0f);
}

float PickUp::GetPickUpScale() const { return Random::Shared().Range(0.8f, 1.1f); }

void PickUp::OnRelease() {
    SetState(State::Disabled);
    if (mRenderer) mRenderer->SetEnabled(false);
    liveTime = 0.0f;
    mConsumptionCallback = nullptr;
    mRunner = nullptr;
}

void PickUp::OnConsumed() {
    // Moved out first: the callback releases the pick-up, which clears the stored one.
    ConsumptionCallback callback = std::move(mConsumptionCallback);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    mConsumptionCallback = nullptr;
    if (callback) callback(*this);
}

}  // namespace grim
