// An invisible box on a tile whose impact kind is set per instance (rail bumps, road ends, holes).
// A hole's box narrows while the runner is a monster, whose wider body would otherwise touch it.
#pragma once

#include <glm/glm.hpp>

#include "game/gameplay/Obstacle.h"

namespace grim {

class ColliderObstacle : public ComponentOf<ColliderObstacle, Obstacle> {
public:
    // Along the box's local z axis.
    static constexpr float MonsterModeColliderWidthDecrease = 0.5f;

    // The collider's enabled flag.
    bool enabled() const override;
    void SetEnabled(bool iEnabled) override;
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::ColliderObstacle; }
    ImpactType impact() const override { return impactOverride; }
    void ObsticleUpdate(float iDeltaTime) override;
    void OnCollidedByRunner(CollisionRespounce iResponse, const Collision& iCollision) override;
    void onPathPlacement() override { SetEnabled(true); }
    void onRelease() override { SetEnabled(false); }
    // A hole is never broken.
    void AnimateObstacleBreaking() override;

    bool monsterModeAdaptation() const { return mMonsterModeAdaptation; }
    // Only on a change: narrows the box or gives it back its size.
    void SetMonsterModeAdaptation(bool iAdaptation);

    void VisitFields(FieldVisitor& ioVisitor) override;
    // Takes the box collider and remembers its size.
    void Awake() override;

    ImpactType impactOverride = ImpactType::Barrier;
    // A hole met beyond this distance along the rail stops the runner instead of carrying it on;
    // 0.01 or less: never.
    float maxTileLengthAllowedInertia = 0.0f;

private:
    glm::vec3 mOriginalColliderSize{1.0f};
    bool mMonsterModeAdaptation = false;
};

}  // namespace grim
