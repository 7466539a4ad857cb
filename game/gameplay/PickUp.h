// A pick-up on the road (coins, gems, boosts, the milestone bag): a component on its own scene object
// with a small state machine (fly in, wait, fly to the runner). The engine never calls it: the pick-up
// manager creates, spawns, updates, consumes and releases it, reusing each object many times.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace grim {

class MeshRenderer;
class RoadRunner;
class Transform;

class PickUp : public AbstractComponentOf<PickUp> {
public:
    enum class Type {
        Coin = 0,
        SuperCoin = 1,
        Gem = 2,
        CoinEnchanter = 3,
        Magnet = 4,
        Shield = 5,
        ScoreBoost = 6,
        MilestoneBag = 7,
        TypeCount = 8
    };
    enum class State { Disabled = 0, AnimateInSpawnPosition = 1, Spawned = 2, AnimateConsume = 3 };
    using ConsumptionCallback = std::function<void(PickUp& iPickUp)>;

    static constexpr float SpawnStateDuration = 0.3f;
    static constexpr float ConsumeStateDuration = 0.2f;
    static constexpr glm::vec3 RunnerPointOffset{0.0f, 0.1f, 0.0f};
    static constexpr const char* MovementInLocation = "Coins/Animation/PickUp_MovementIn";

    // The kind's object under iRoot; null when its template does not load. A type outside the
    // enumeration throws ArgumentOutOfRangeError naming "iSpawnType".
    static PickUp* Create(Transform& iRoot, Type iSpawnType);

    virtual Type type() const = 0;
    // Coins stretch towards the runner when the magnet pulls them.
    virtual bool animateMagnetDeformation() const { return false; }
    virtual void UpdatePickUp(float iDeltaTime);
    // The manager spreads these over the frames (coins test the cars here).
    virtual void PartialUpdate() {}
    // Harmless to call every frame: the flight time restarts only on the first call.
    virtual void AnimateConsume(RoadRunner& iRunner, ConsumptionCallback iConsumptionCallback, bool iConsumedWithMagnet);
    virtual void OnSpawn(const glm::vec3& iInitialPosition, const glm::vec3& iSpawnPosition, float iSpinAngle,
                         bool iAnimateToTargetPosition, bool iTryAnimateAsVapor);
    virtual float GetPickUpScale() const;
    virtual void OnRelease();
    virtual void OnConsumed();

    State state() const { return mState; }
    // A different value restarts stateTime.
    void SetState(State iState);
    bool isSpawning() const { return mState == State::AnimateInSpawnPosition; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    // Yaw in degrees.
    float spinAngle() const { return mSpinAngle; }
    void SetSpinAngle(float iSpinAngle);
    float scale() const;
    void SetScale(float iScale);

    float stateTime = 0.0f;
    float liveTime = 0.0f;
    glm::vec3 initialPosition{0.0f};
    glm::vec3 spawnPosition{0.0f};
    float originalSpinAngle = 0.0f;
    float originalSpawnedScale = 1.0f;
    float spawnedScale = 1.0f;
    bool consumedWithMagnet = false;

    // What every pick-up shares, taken on the first Create.
    struct SharedState {
        bool loaded = false;
        AnimationCurve movementInAnimation;
        Ref<Transform> cameraTransform;
    };

protected:
    static SharedState& shared();
    // The run camera the glows face; null without one.
    static Transform* cameraTransform();
    // The template's copy under iRoot; empty after iClassName + ": Unable to load prefab at " + path.
    static Ref<SceneObject> InstantiateTemplate(Transform& iRoot, const char* iClassName, const char* iLocation);
    // The kind's component on the template's copy, holding its first mesh renderer.
    template <typename T>
    static T* InstantiateKind(Transform& iRoot, const char* iClassName, const char* iLocation) {
        Ref<SceneObject> object = InstantiateTemplate(iRoot, iClassName, iLocation);
        if (!object) return nullptr;
        T* kind = object->template AddComponent<T>().get();
        kind->mRenderer = kind->template GetComponentInChildren<MeshRenderer>(true).get();
        return kind;
    }

    MeshRenderer* mRenderer = nullptr;
    ConsumptionCallback mConsumptionCallback;
    RoadRunner* mRunner = nullptr;
    State mState = State::Disabled;
    float mSpinAngle = 0.0f;
};

}  // namespace grim
