// A coin line forced along one lane of the tile (the tutorial's tilt-control block), whatever the
// coin bank and the previous line.
#pragma once

#include "game/world/Instruction.h"

namespace grim {

class ForcePickups : public Instruction {
public:
    enum class Lane { Left = 0, Center = 1, Right = 2 };

    explicit ForcePickups(Lane iLane) : lane(iLane) {}
    Type type() const override { return Type::ForcePickups; }

    const Lane lane;
};

}  // namespace grim
