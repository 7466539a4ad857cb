// A trap that swings in step with the runner's approach (axes, logs, wheels), so it is always at the
// same phase when the runner is level with it.
#pragma once

#include "game/gameplay/Obstacle.h"

namespace grim {

// [placeholder] traps do not swing yet: only the type and the impact the tile reads
class SynchronizedObstacle : public ComponentOf<SynchronizedObstacle, Obstacle> {
public:
    enum class ObstacleType { SwingAxe = 0, SwingLog = 1, SatansWheel = 2 };

    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::Synchronized; }
    ImpactType impact() const override { return impactOverride; }
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
        ioVisitor.Field("mType", mType, {ObstacleType::SwingAxe, ObstacleType::SwingLog, ObstacleType::SatansWheel});
    }

    ImpactType impactOverride = ImpactType::Barrier;
    ObstacleType mType = ObstacleType::SwingAxe;
};

}  // namespace grim
