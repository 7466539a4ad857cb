// The tutorial's tile trigger: the runner raises its trigger callbacks with the id when it enters the
// tile.
#pragma once

#include "game/world/Instruction.h"

namespace grim {

class InstructionBroadcastTrigger : public Instruction {
public:
    explicit InstructionBroadcastTrigger(int iTriggerId) : triggerId(iTriggerId) {}
    Type type() const override { return Type::BroadcastTrigger; }

    const int triggerId;
};

}  // namespace grim
