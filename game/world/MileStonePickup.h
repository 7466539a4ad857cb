// The pick-up designer plans the milestone bag on a tile that carries it; the chased character stops
// there.
#pragma once

#include "game/world/Instruction.h"

namespace grim {

class MileStonePickup : public Instruction {
public:
    Type type() const override { return Type::MileStonePickup; }
};

}  // namespace grim
