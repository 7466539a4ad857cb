// Keeps idle instances of every tile template under "Enviroment Root", so the road is built during
// a run without creating objects: two of each ordinary template are made ready at start-up, and
// instances come back in the order they were returned. Reached statically; initialized by the
// start-up after the databases; its state lives in the game context.
#pragma once

#include <map>

#include "engine/core/OwnedSceneObject.h"
#include "game/world/RingQueue.h"

namespace grim {

class Tile;
class TileCatalog;
class TileDatabase;

class TilePool {
public:
    static constexpr size_t PoolListSize = 4;
    // Idle copies of every ordinary template after the pre-load.
    static constexpr size_t PreLoadedCopies = 2;

    // A Clean template's copies out at once: the milestone's two plain draws and the block after them
    // may take one template three times running, and the basic block's every other tile once more
    // within the road's reach.
    static constexpr size_t DesignerCleanCopies = 4;
    // A transition tile is out once at a time: sets change only every 150 units of road.
    static constexpr size_t DesignerTransitionCopies = 1;

    // Creates "Enviroment Root" and pre-loads the tiles of the database's catalog.
    static void Initialize();
    // Beyond the pre-load, the copies the path designer's draws can have out at once, so a run never
    // creates a tile: transition tiles and the Clean tiles it may repeat.
    static void ReadyForDesigner();
    // The longest idle instance of the id, else a new one (not released); null for an id the
    // database does not know (logged).
    static Tile* GetTile(int iTileId);
    static void ReturnTile(Tile& iTile);
    static Tile* InstantiateTile(int iTileId);
    static size_t IdleCount(int iTileId);

    struct State {
        std::map<int, RingQueue<Ref<Tile>>> mPoolDictionary;
        OwnedSceneObject mEnviromentRoot;
        TileDatabase* mDatabase = nullptr;
    };

    // The same with another database (tests build their own).
    static void Initialize(TileDatabase& iDatabase);

private:
    static void PreLoadTiles(const TileCatalog& iCatalog);
    // Idle copies of the tile, made (and released) until there are iCopies.
    static void Ready(int iTileId, size_t iCopies);
};

}  // namespace grim
