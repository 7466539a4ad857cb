/*
 * Loads three catalogues one after the other and hands out references to them, all kept in one
 * State object that the game context holds. The accessors do not call the catalogues' own
 * Initialize, so Database::Initialize has to run before their loaded content is read.
 */
#include "game/world/Database.h"

#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameContext.h"

namespace grim {

namespace {
Database::State& Self() { return GameContext::State<Database::State>(); }
}  // namespace

bool Database::Initialize() {
    State& self = Self();
    Stopwatch watch = Stopwatch::StartNew();
    self.Characters.Initialize(false);
    const TimeSpan characters = watch.Elapsed();
    // Restarting gives the next load its own reading, so the logged total is the sum of the three.
    watch.Restart();
    self.Sound.Initialize();
    const TimeSpan sound = watch.Elapsed();
    watch.Restart();
    self.Tiles.Initialize(false);
    const TimeSpan tiles = watch.Elapsed();
    if (ApplicationUtils::isDebugBuild()) {
        Log::Info("Database Initialization Time\nTotal : " + (characters + sound + tiles).ToHoursMinutesSeconds() +
                  "\nCharacters : " + characters.ToHoursMinutesSeconds() + "\nSound : " + sound.ToHoursMinutesSeconds() +
                  "\nTiles : " + tiles.ToHoursMinutesSeconds());
    }
    return true;
}

SoundDatabase& Database::Sound() { return Self().Sound; }

TileDatabase& Database::Tiles() { return Self().Tiles; }

CharacterDatabase& Database::Characters() { return Self().Characters; }

}  // namespace grim
