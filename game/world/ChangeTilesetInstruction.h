// On a transition tile: the tile set that follows it. The road builder records it when it builds
// the tile; the runner switches the fog to that set when it enters the tile.
#pragma once

#include <string>

#include "game/world/Instruction.h"

namespace grim {

class ChangeTilesetInstruction : public Instruction {
public:
    explicit ChangeTilesetInstruction(std::string iTilesetName) : TilesetName(std::move(iTilesetName)) {}
    Type type() const override { return Type::ChangeTilesetInstruction; }

    const std::string TilesetName;
};

}  // namespace grim
