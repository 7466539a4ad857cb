// The fire of the menu props: a texture sequence over the fire frames, started by the engine.
#pragma once

#include "game/world/TextureSequence.h"

namespace grim {

class FireFx : public ComponentOf<FireFx, TextureSequence> {
public:
    static constexpr const char* FireSequenceLocation = "Environment/FX/Fire/Sequence/";

    void Start() override;
};

}  // namespace grim
