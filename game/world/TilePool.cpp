/*
 * Lends out tile instances by template id and takes them back into one queue per id, creating a
 * new copy only when a queue has none to give. Initialize must come first, since it records the
 * database, makes the root and fills the queues for ordinary tiles; ReadyForDesigner then tops
 * them up. Both go through Ready, which creates, releases and queues copies by the same calls that
 * serve a running game.
 */
#include "game/world/TilePool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/world/Database.h"
#include "game/framework/GameContext.h"
#include "game/world/Tile.h"
#include "game/world/TileDatabase.h"

namespace grim {

namespace {

TilePool::State& Self() { return GameContext::State<TilePool::State>(); }

RingQueue<Ref<Tile>>& ListOf(int iTileId) {
    auto& lists = Self().mPoolDictionary;
    auto found = lists.find(iTileId);
    // The queue is made on first use. Map nodes do not move, so the returned reference stays valid
    // while queues for other ids are added.
    if (found == lists.end()) found = lists.emplace(iTileId, RingQueue<Ref<Tile>>(TilePool::PoolListSize)).first;
    return found->second;
}

}  // namespace

void TilePool::Initialize() { Initialize(Database::Tiles()); }

void TilePool::Initialize(TileDatabase& iDatabase) {
    State& self = Self();
    // The database and the root have to be in place before the pre-load, because InstantiateTile
    // reads both. The old queues are emptied first, so no copy from an earlier set-up is handed
    // out again.
    self.mDatabase = &iDatabase;
    self.mPoolDictionary.clear();
    self.mEnviromentRoot = OwnedSceneObject(Engine::Current().scene().CreateObject("Enviroment Root"));
    PreLoadTiles(iDatabase.catalog());
}

void TilePool::PreLoadTiles(const TileCatalog& iCatalog) {
    for (const auto& [name, collection] : iCatalog.sets()) {
        if (name == Tile::MenuSetName) continue;
        for (size_t kind = 0; kind < collection->length(); ++kind) {
            const std::vector<Tile*>* tiles = (*collection)[kind];
            if (!tiles) continue;
            for (const Tile* tile : *tiles) {
                // Transition tiles are left out here and get their idle copies in
                // ReadyForDesigner.
                if (tile->type() != Tile::TileType::Transition) Ready(tile->Id(), PreLoadedCopies);
            }
        }
    }
}

void TilePool::ReadyForDesigner() {
    TileDatabase* database = Self().mDatabase;
    if (!database) return;
    // What the copies draw (their effects' first frames) leaves the roads of a seed as they were.
    const Random::StateGuard untouched(Random::Shared());
    for (const auto& [name, collection] : database->catalog().sets()) {
        if (name == Tile::MenuSetName) continue;
        if (const std::vector<Tile*>* cleans = (*collection)[Tile::TileType::Clean]) {
            // The number is a target, not an addition: with two copies idle from the pre-load, a
            // target of four creates two more.
            for (const Tile* tile : *cleans) Ready(tile->Id(), DesignerCleanCopies);
        }
        if (const std::vector<Tile*>* transitions = (*collection)[Tile::TileType::Transition]) {
            for (const Tile* tile : *transitions) Ready(tile->Id(), DesignerTransitionCopies);
        }
    }
}

void TilePool::Ready(int iTileId, size_t iCopies) {
    while (IdleCount(iTileId) < iCopies) {
        Tile* instance = InstantiateTile(iTileId);
        // Without this exit an unknown id would keep the loop running, as its idle count would
        // never rise.
        if (!instance) return;
        // A fresh copy counts as placed on the path, so it is released before it goes into the
        // queue and waits there in the same state as a returned one.
        instance->onRelease();
        ReturnTile(*instance);
    }
}

Tile* TilePool::GetTile(int iTileId) {
    RingQueue<Ref<Tile>>& list = ListOf(iTileId);
    while (!list.empty()) {
        // An entry whose reference has become null is dropped, and the next one is tried.
        if (Ref<Tile> tile = list.pop()) return tile.get();
    }
    return InstantiateTile(iTileId);
}

// Queues the tile without releasing it, so the caller runs onRelease first, as Ready does. Return
// a tile once per use: a second entry would let the same instance be handed out twice.
void TilePool::ReturnTile(Tile& iTile) { ListOf(iTile.Id()).push(Ref<Tile>(&iTile)); }

Tile* TilePool::InstantiateTile(int iTileId) {
    State& self = Self();
    // A pool without a database takes the same path as an unknown id: the error is logged and null
    // returned.
    const Tile* tile = self.mDatabase ? self.mDatabase->GetTile(iTileId) : nullptr;
    if (!tile) {
        Log::Error("TilePool: no tile with id " + std::to_string(iTileId) + " to instantiate.");
        return nullptr;
    }
    Transform* root = self.mEnviromentRoot ? &self.mEnviromentRoot->transform() : nullptr;
    Tile& instance = tile->Instantiate(root);
    // Without a set material the copy keeps the template's own.
    if (std::shared_ptr<Material> material = self.mDatabase->GetTileMaterial(*tile)) instance.SetMaterial(material);
    instance.ApplyObstacleMaterial();
    return &instance;
}

size_t TilePool::IdleCount(int iTileId) {
    // Searches the map directly instead of calling ListOf, so that asking for a count does not
    // create an empty queue.
    const auto& lists = Self().mPoolDictionary;
    const auto found = lists.find(iTileId);
    return found == lists.end() ? 0 : found->second.size();
}

}  // namespace grim
