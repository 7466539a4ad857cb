// The pick-up designer plans nothing on a tile that carries it (a milestone's first tile, the
// tutorial's scripted tiles).
#pragma once

#include "game/world/Instruction.h"

namespace grim {

class NoPickups : public Instruction {
public:
    Type type() const override { return Type::NoPickups; }
};

}  // namespace grim
