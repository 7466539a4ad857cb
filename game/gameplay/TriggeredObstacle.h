// An animated trap that springs when the runner (or the chased character) comes near or touches it:
// spring traps, presses, thorns, doors.
#pragma once

#include "game/gameplay/Obstacle.h"

namespace grim {

// [placeholder] traps do not spring yet: only the type and the impact the tile reads
class TriggeredObstacle : public ComponentOf<TriggeredObstacle, Obstacle> {
public:
    enum class ObstacleType { SRTrap = 0, Press = 1, Thorns = 2, Thorns2 = 3, Door = 4 };

    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::TriggeredObstacle; }
    ImpactType impact() const override { return impactOverride; }
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
        ioVisitor.Field("mType", mType, {ObstacleType::SRTrap, ObstacleType::Press, ObstacleType::Thorns, ObstacleType::Thorns2, ObstacleType::Door});
    }

    ImpactType impactOverride = ImpactType::Barrier;
    ObstacleType mType = ObstacleType::SRTrap;
};

}  // namespace grim
