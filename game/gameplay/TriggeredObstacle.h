// An animated trap that springs once per placement when the runner comes near, the chased character
// passes it or the runner touches it: spring traps, presses, thorns, doors. The tile steps, places
// and releases it; the collision rules read its type and tell it how it was hit.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/gameplay/DebrisComponent.h"
#include "game/gameplay/FxParticleWrapper.h"
#include "game/gameplay/Obstacle.h"

namespace grim {

class Animation;
class AnimationState;
class SceneObject;
class SkinnedMeshRenderer;

class TriggeredObstacle : public ComponentOf<TriggeredObstacle, Obstacle> {
public:
    enum class ObstacleType { SRTrap = 0, Press = 1, Thorns = 2, Thorns2 = 3, Door = 4, TypeCount = 5 };
    enum class TriggerType { OnCollision = 0, Distance = 1, TypeCount = 2 };

    static constexpr const char* ModelPathPrefix = "Environment/Obstacles/Animated/Obstacles_AnimatedTrap_";
    // The chased character springs the trap while he is this far behind or ahead of it (exclusive).
    static constexpr float CatchTriggerBehind = -0.4f;
    static constexpr float CatchTriggerAhead = 0.3f;
    static constexpr float ExplosionUpwardsModifier = 0.1f;

    TriggeredObstacle();
    TriggeredObstacle(const TriggeredObstacle& iOther);
    ~TriggeredObstacle() override;

    // A type outside the enumeration throws ArgumentOutOfRangeError naming "iType".
    static const char* ModelName(ObstacleType iType);

    bool enabled() const override { return mEnabled; }
    void SetEnabled(bool iEnabled) override;
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::TriggeredObstacle; }
    ImpactType impact() const override { return impactOverride; }
    CrushSoundGroup crushSoundGroup() const override;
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
    // The clip played as the trap springs.
    const char* onTriggerSound() const;
    // Springs the trap: its clip plays from the start with the type's sound.
    void OnTrigger();
    bool triggered() const { return mTriggered; }
    SceneObject* model() const { return mObstacleGO.get(); }
    SceneObject* mainPart() const { return mMainPart.get(); }
    Animation* animation() const;
    const DebrisComponent& debris() const { return *mDebrisComponent; }

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void Start() override;

    ImpactType impactOverride = ImpactType::Barrier;
    TriggerType mTriggerType = TriggerType::OnCollision;
    // Compared with the squared distance between the runner's avatar and the trap.
    float triggerDistance = 0.0f;
    bool mTriggeredByCatch = false;

private:
    Ref<SceneObject> LoadObstacle(ObstacleType iType);
    // The model's clip animation, with automatic play off.
    void TakeAnimation(SceneObject& iModel);
    void ResetObstacle();

    Ref<SceneObject> mObstacleGO;
    ObstacleType mType = ObstacleType::SRTrap;
    std::unique_ptr<DebrisComponent> mDebrisComponent;
    Ref<SceneObject> mMainPart;
    Ref<Animation> mAnimator;
    bool mTriggered = false;
    bool mEnabled = true;
    Ref<SkinnedMeshRenderer> mRenderer;
    // The default clip's state, found once so a reset looks no name up.
    AnimationState* mDefaultState = nullptr;
};

}  // namespace grim
