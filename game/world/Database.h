// The registry of the three data catalogues (sounds, tiles, characters), loaded once at start-up
// and read by every subsystem. Reached statically; its state lives in the game context.
#pragma once

#include "game/framework/SoundDatabase.h"
#include "game/player/CharacterDatabase.h"
#include "game/world/TileDatabase.h"

namespace grim {

class Database {
public:
    // Loads the characters and the tiles with their validity checks on, and the sounds between them;
    // debug builds log the time each took. Always true.
    static bool Initialize();
    static SoundDatabase& Sound();
    static TileDatabase& Tiles();
    static CharacterDatabase& Characters();

    // Built in this order when the class is first used.
    struct State {
        SoundDatabase Sound;
        TileDatabase Tiles;
        CharacterDatabase Characters;
    };
};

}  // namespace grim
