// A trap that swings or turns in step with the runner's approach (axes, logs, wheels): its pose is a
// function of where the runner is, so every approach looks the same. The tile steps, places and
// releases it; the collision rules read its type and swing direction.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/gameplay/DebrisComponent.h"
#include "game/gameplay/FxParticleWrapper.h"
#include "game/gameplay/Obstacle.h"

namespace grim {

class Animation;
class AnimationState;
class SceneObject;
class SkinnedMeshRenderer;

class SynchronizedObstacle : public ComponentOf<SynchronizedObstacle, Obstacle> {
public:
    enum class ObstacleType { SwingAxe = 0, SwingLog = 1, SatansWheel = 2, TypeCount = 3 };

    static constexpr const char* ModelPathPrefix = "Environment/Obstacles/Animated/Obstacles_AnimatedTrap_";
    static constexpr float ExplosionUpwardsModifier = 0.1f;

    SynchronizedObstacle();
    SynchronizedObstacle(const SynchronizedObstacle& iOther);
    ~SynchronizedObstacle() override;

    // A type outside the enumeration throws ArgumentOutOfRangeError naming "iType".
    static const char* ModelName(ObstacleType iType);

    bool enabled() const override { return mEnabled; }
    void SetEnabled(bool iEnabled) override;
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::Synchronized; }
    ImpactType impact() const override { return impactOverride; }
    Renderer* obstacleRenderer() const override;
    void ObsticleUpdate(float iDeltaTime) override;
    void OnCollidedByRunner(CollisionRespounce iResponse, const Collision& iCollision) override;
    void onPathPlacement() override;
    void onRelease() override;
    void AnimateObstacleBreaking() override;

    ObstacleType type() const { return mType; }
    // A change while a model exists is logged and replaces the model.
    void SetType(ObstacleType iType);
    FxParticleWrapper::ParticleType particleType() const;
    // Poses the looping clip at iValue clip lengths; nothing without a clip.
    void SampleAnimation(float iValue);
    float lastSampleValue() const { return mLastSampleValue; }
    SceneObject* model() const { return mObstacleGO.get(); }
    SceneObject* mainPart() const { return mMainPart.get(); }
    const std::string& activeAnimationName() const { return mActiveAnimationName; }
    // Seconds.
    float activeAnimationTime() const { return mActiveAnimationTime; }
    const DebrisComponent& debris() const { return *mDebrisComponent; }

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void Start() override;

    ImpactType impactOverride = ImpactType::Barrier;
    // The phase, in clip lengths, when the runner is level with the trap.
    float syncTime = 0.0f;
    // Phase change per unit of the runner's distance along the trap's x axis.
    float oscillationMulty = 0.0f;
    // Which way the collision rules twist a runner that the swing hits.
    bool axeSwingDirection = false;

private:
    Ref<SceneObject> LoadObstacle(ObstacleType iType);
    // The model's clip animation with automatic play off; its default clip loops.
    void TakeAnimation(SceneObject& iModel);

    Ref<SceneObject> mObstacleGO;
    ObstacleType mType = ObstacleType::SwingAxe;
    std::string mActiveAnimationName;
    std::unique_ptr<DebrisComponent> mDebrisComponent;
    Ref<SceneObject> mMainPart;
    Ref<Animation> mAnimator;
    float mActiveAnimationTime = 0.0f;
    float mLastAnimationStep = 0.0f;
    bool mEnabled = true;
    Ref<SkinnedMeshRenderer> mRenderer;
    float mLastSampleValue = 0.0f;
    // The clip's state, found once so the per-frame pose looks no name up.
    AnimationState* mActiveState = nullptr;
};

}  // namespace grim
