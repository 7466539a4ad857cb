#include "game/framework/Database.h"

#include "game/framework/GameContext.h"

namespace grim {

namespace {
Database::State& Self() { return GameContext::State<Database::State>(); }
}  // namespace

bool Database::Initialize() {
    // [placeholder] the debug build's loading times are not logged yet
    State& self = Self();
    self.Characters.Initialize(false);
    self.Sound.Initialize();
    self.Tiles.Initialize(false);
    return true;
}

SoundDatabase& Database::Sound() { return Self().Sound; }

TileDatabase& Database::Tiles() { return Self().Tiles; }

CharacterDatabase& Database::Characters() { return Self().Characters; }

}  // namespace grim
