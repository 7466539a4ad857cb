// A car driving along the road towards the runner; tiles with cars skip the obstacle start-point
// check because cars move.
#pragma once

#include "game/gameplay/Obstacle.h"

namespace grim {

// [placeholder] cars do not drive yet: only the type the tile reads
class CarObstacle : public ComponentOf<CarObstacle, Obstacle> {
public:
    enum class CarType { Small = 0, Truck = 1, Combine = 2 };
    enum class Lane { Left = 0, Right = 1, Both = 2 };

    Obstacle::ObstacleType genericType() const override { return Obstacle::ObstacleType::CarObstacle; }
    ImpactType impact() const override { return mType == CarType::Combine ? ImpactType::Slide : ImpactType::Wall; }
    void VisitFields(FieldVisitor& ioVisitor) override {
        ioVisitor.Field("mType", mType, {CarType::Small, CarType::Truck, CarType::Combine});
    }

    CarType mType = CarType::Small;
};

}  // namespace grim
