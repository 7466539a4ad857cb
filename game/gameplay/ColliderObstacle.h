// An invisible box on a tile whose impact kind is set per instance (rail bumps, road ends, falls).
#pragma once

#include "game/gameplay/Obstacle.h"

namespace grim {

// [placeholder] no collider switching yet: only the impact the tile reads
class ColliderObstacle : public ComponentOf<ColliderObstacle, Obstacle> {
public:
    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::ColliderObstacle; }
    ImpactType impact() const override { return impactOverride; }
    void VisitFields(FieldVisitor& ioVisitor) override { ioVisitor.Field("impactOverride", impactOverride, ImpactValues); }

    ImpactType impactOverride = ImpactType::Barrier;
};

}  // namespace grim
