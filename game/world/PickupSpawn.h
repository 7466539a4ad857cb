// One planned pick-up of a path entry: its kind, lane, distance along the entry's rail, height and
// sideways offset. The pick-up designer plans them; the chased character drops each one when it
// passes the planned length.
#pragma once

#include <memory>
#include <vector>

#include "game/gameplay/PickUp.h"

namespace grim {

class PickupSpawn {
public:
    enum class Lane { Left = 0, Middle = 1, Right = 2 };

    PickupSpawn() = default;
    PickupSpawn(PickUp::Type iType, Lane iLane, float iLength, float iYPosition, float iXOffset)
        : type(iType), lane(iLane), pathLength(iLength), yPosition(iYPosition), xOffset(iXOffset) {}

    PickUp::Type type = PickUp::Type::Coin;
    Lane lane = Lane::Left;
    float pathLength = 0.0f;
    float yPosition = 0.0f;
    float xOffset = 0.0f;
    // Written by the chased character when it drops the pick-up.
    float railAngle = 0.0f;
};

// The spawns of one entry, new on each design; null when nothing was planned.
using PickupSpawnArray = std::shared_ptr<std::vector<PickupSpawn>>;

}  // namespace grim
