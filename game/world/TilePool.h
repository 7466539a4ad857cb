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

    // Creates "Enviroment Root" and pre-loads the tiles of the database's catalog.
    static void Initialize();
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
};

}  // namespace grim
