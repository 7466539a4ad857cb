#include "game/gameplay/StaticObstacle.h"

namespace grim {

void StaticObstacle::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("impactOverride", impactOverride, ImpactValues);
    ioVisitor.Field("mType", mType,
                    {ObstacleType::SideBox, ObstacleType::WideBox, ObstacleType::MineUnderpass, ObstacleType::FallenLog,
                     ObstacleType::SideLog, ObstacleType::SidePipes, ObstacleType::SideRocks, ObstacleType::FallenLog_Gray,
                     ObstacleType::Rock, ObstacleType::WoodenWall, ObstacleType::FaceRock1, ObstacleType::FaceRock2,
                     ObstacleType::SandMound, ObstacleType::SlideBoomBarrier});
}

}  // namespace grim
