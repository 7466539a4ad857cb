// A modelled, breakable block on a tile (boxes, logs, rocks, walls), of one of fourteen types.
#pragma once

#include "game/gameplay/Obstacle.h"

namespace grim {

// [placeholder] no model, debris or collision yet: only the type and the impact the tile reads
class StaticObstacle : public ComponentOf<StaticObstacle, Obstacle> {
public:
    enum class ObstacleType {
        SideBox = 0,
        WideBox = 1,
        MineUnderpass = 2,
        FallenLog = 3,
        SideLog = 4,
        SidePipes = 5,
        SideRocks = 6,
        FallenLog_Gray = 7,
        Rock = 8,
        WoodenWall = 9,
        FaceRock1 = 10,
        FaceRock2 = 11,
        SandMound = 12,
        SlideBoomBarrier = 13
    };

    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::Static; }
    ImpactType impact() const override { return impactOverride; }
    void VisitFields(FieldVisitor& ioVisitor) override;

    ImpactType impactOverride = ImpactType::Barrier;
    ObstacleType mType = ObstacleType::SideBox;
};

}  // namespace grim
