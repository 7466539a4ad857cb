// A car that comes towards the runner: it stands at an anchor on its tile, and as the runner nears,
// the visible car drives along the road ahead so that it reaches the anchor when the runner does,
// waiting in front of tiles that block its lane; after the runner has passed it rolls on and slows.
// Its box collider never leaves the anchor. The tile steps, places and releases it; the collision
// rules, the chased character and the pick-ups read it.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/gameplay/DebrisComponent.h"
#include "game/gameplay/Obstacle.h"

namespace grim {

class Animation;
class BezierCurve;
class BoxCollider;
class MeshRenderer;
class Rigidbody;
class SceneObject;
class SkinnedMeshRenderer;
class SoundLooperSource;
class Transform;

class CarObstacle : public ComponentOf<CarObstacle, Obstacle> {
public:
    enum class CarType { Small = 0, Truck = 1, Combine = 2, TypeCount = 3 };
    enum class Lane { Left = 0, Right = 1, Both = 2 };

    static constexpr const char* ModelPathPrefix = "Environment/Obstacles/Cars/";
    static constexpr const char* MotorSoundGroup = "Enviroment_CarMotor";
    static constexpr const char* RootName = "Car Root";
    // The car reaches its anchor when the runner is this far behind it.
    static constexpr float ArrivalOffset = 0.25f;
    // The sampled distance shrinks this much faster than the runner advances (times 1 + speedModification).
    static constexpr float ApproachFactor = 1.7f;
    // Rail length per second that a slowing car still travels, times its inertia.
    static constexpr float RollSpeed = 5.0f;
    static constexpr float LaneOffset = 0.35f;
    static constexpr float FlattenJumpHeight = 0.3f;
    static constexpr float ExplosionUpwardsModifier = 0.3f;

    CarObstacle();
    CarObstacle(const CarObstacle& iOther);
    ~CarObstacle() override;

    // The cars that are enabled now.
    static const std::vector<CarObstacle*>& liveCars();
    // Gives every car in the scene its motor loop (off) ahead of play, so no placement during a run
    // creates one; the start-up calls it once the sound system is up.
    static void CreateMotorLoops();

    // The enabled cars and every car in the scene, kept in the game context so each context starts
    // with none. The live list holds room for all of them.
    struct Registry {
        Registry() { live.reserve(8); }
        std::vector<CarObstacle*> live;
        std::vector<CarObstacle*> all;
    };

    // The collider's switch; setting it also shows or hides the car and its motor loop.
    bool enabled() const override;
    void SetEnabled(bool iEnabled) override;
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::CarObstacle; }
    // Throw ArgumentOutOfRangeError for a type outside the enumeration.
    ImpactType impact() const override;
    Renderer* obstacleRenderer() const override;
    void ObsticleUpdate(float iDeltaTime) override;
    void OnCollidedByRunner(CollisionRespounce iResponse, const Collision& iCollision) override;
    void onPathPlacement() override;
    void onRelease() override;
    // Smashes the car: glass, the break sound, and the crushed or flattened model.
    void AnimateObstacleBreaking() override;

    CarType type() const { return mType; }
    // A change is logged and replaces the models and the collider bounds.
    void SetType(CarType iType);
    Lane lane() const;
    float sideStepOffset() const;
    float catchRunnerTriggerDistance() const;
    glm::vec3 position() const;
    Transform* carTransform() const;
    bool rigidbodyMode() const { return mRigidBodyMode; }
    void SetRigidbodyMode(bool iRigidbodyMode);
    bool renderingEnabled() const { return mRenderingEnabled; }
    void SetRenderingEnabled(bool iRenderingEnabled);
    bool animateDriving() const { return mDrivingAnimationEnabled; }
    void SetAnimateDriving(bool iAnimateDriving);
    // The collider to the type's centre and size; a type outside the enumeration throws naming "iCarType".
    void SetBounds(CarType iCarType);
    // Pushes the free car away from a point behind the runner.
    void ProcessRigidbodyCollision();

    bool collidedWithRunner() const { return isCollidedWithRunner; }
    bool collidedWithCatchRunner() const { return isCollidedWithCatchRunner; }
    SceneObject* drivingModel() const { return mAnimatedCarGO.get(); }
    SceneObject* crushedModel() const { return mBrokenAnimatedCarGO.get(); }
    SceneObject* flattenedModel() const { return mBrokenPancakeCarGO.get(); }
    SceneObject* debrisModel() const { return mDebrisRootGO.get(); }
    const DebrisComponent& debris() const { return *mDebrisComponent; }
    const std::shared_ptr<SoundLooperSource>& motorLoop() const { return mSoundLooperSource; }

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void Start() override;

    Lane laneOverride = Lane::Left;
    // The anchor's length along the tile's main rail, for placing the car while authoring.
    float railTimePosition = 0.0f;
    float speedModification = 0.0f;

private:
    void LoadCar(CarType iCarType);
    void DestroyModels();
    void ResetCar();
    void PlaceCar(float iDeltaTime);
    void ProcessCarMovemenUnbounded(float iDistance, float iDeltaTime, glm::vec3& outPosition, float& outAngle);
    void ProcessCarMovemenOnLastTile(float iDeltaTime, glm::vec3& outPosition, float& outAngle);
    void ProcessCatchRunner();
    bool BlocksLane(const Tile& iTile) const;

    CarType mType = CarType::Small;
    Ref<SceneObject> mCarRootGO;
    Ref<SceneObject> mAnimatedCarGO;
    Ref<SceneObject> mBrokenAnimatedCarGO;
    Ref<SceneObject> mBrokenPancakeCarGO;
    Ref<SceneObject> mDebrisRootGO;
    std::unique_ptr<DebrisComponent> mDebrisComponent;
    Ref<SkinnedMeshRenderer> mAnimatedRenderer;
    Ref<MeshRenderer> mBrokenRenderer;
    bool mRenderingEnabled = true;
    bool mEnabled = true;
    bool isCollidedWithRunner = false;
    bool isCollidedWithCatchRunner = false;
    float mLastRailPosition = 0.0f;
    Tile* mLastTile = nullptr;
    int mLastTileIndex = 0;
    float mRailAngle = 0.0f;
    float mMovementInerthia = 1.0f;
    float mLastSampleDistance = 0.0f;
    float mLastRunnerActiveRailLength = 0.0f;
    bool mRigidBodyMode = false;
    Ref<Rigidbody> mRigidBody;
    Ref<BoxCollider> mCarCollider;
    bool mDrivingAnimationEnabled = false;
    Ref<Animation> mAnimator;
    // The crushed model's clips.
    Ref<Animation> mBrokenAnimator;
    glm::vec3 mLastCarPosition{0.0f};
    float mTestAngle = 0.0f;
    BezierCurve* mLastRunnerActiveRail = nullptr;
    int mLastRunnerActiveTile = 0;
    bool mBrokenMode = false;
    std::shared_ptr<SoundLooperSource> mSoundLooperSource;
    // A loop made ahead of play draws its clip at the car's first placement.
    bool mMotorClipPending = false;
};

}  // namespace grim
