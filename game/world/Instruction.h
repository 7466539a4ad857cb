// A marker on one placement of a tile, telling whoever handles the tile later what is special about
// this stretch of road. The path designer and the tutorial attach them when they queue a tile, the
// road builder hands them to the placed tile, and the tile drops them at its release.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace grim {

class Instruction {
public:
    enum class Type { ChangeTilesetInstruction = 0, NoPickups = 1, MileStonePickup = 2, BroadcastTrigger = 3, ForcePickups = 4 };

    virtual ~Instruction() = default;
    virtual Type type() const = 0;
};

// The instructions of one placement; null means none. Nothing changes them once made.
using InstructionArray = std::shared_ptr<const std::vector<std::shared_ptr<const Instruction>>>;

inline InstructionArray MakeInstructions(std::initializer_list<std::shared_ptr<const Instruction>> iInstructions) {
    return std::make_shared<const std::vector<std::shared_ptr<const Instruction>>>(iInstructions);
}

// The first instruction of the type, or null; readers look for the first of the type they handle.
inline const Instruction* FindInstruction(const InstructionArray& iInstructions, Instruction::Type iType) {
    if (!iInstructions) return nullptr;
    for (const auto& instruction : *iInstructions) {
        if (instruction && instruction->type() == iType) return instruction.get();
    }
    return nullptr;
}

}  // namespace grim
