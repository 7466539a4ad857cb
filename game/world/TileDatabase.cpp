/*
 * Turns the manifest's set assets into numbered tile templates, per-set materials and a catalog.
 * Initialize runs the steps in a fixed order: loading fills the tile map and the materials, and
 * the catalog is then grouped from that map. The set name links the stages, since it pairs a set's
 * data with its container, is stamped on each accepted tile and later keys both the grouping and
 * the material lookup. Problems are logged and the load goes on with the next tile or set.
 */
#include "game/world/TileDatabase.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/ResourceManifestStorage.h"
#include "game/framework/ResourceUtils.h"
#include "game/world/PathDesignerOptions.h"

namespace grim {

void TileDatabase::Initialize(bool iIgnoreValidity) {
    // The options are read only when the caller has not already asked to ignore validity; if they
    // cannot be loaded, validation stays on.
    if (!iIgnoreValidity) {
        const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
        iIgnoreValidity = options && options->ignoreTilsetsValidationErrors();
    }
    Stopwatch watch = Stopwatch::StartNew();
    std::vector<std::shared_ptr<const SetData>> setDatas;
    mTiles = LoadTiles(setDatas, iIgnoreValidity);
    const TimeSpan load = watch.Elapsed();
    watch.Restart();
    BakeTiles(mTiles);
    const TimeSpan bake = watch.Elapsed();
    watch.Restart();
    // Filled in place, so whoever holds the catalog already sees the sets.
    *mCatalog = std::move(*CreateCatalog(mTiles, setDatas, iIgnoreValidity));
    const TimeSpan catalog = watch.Elapsed();
    if (ApplicationUtils::isDebugBuild()) {
        Log::Info("Tile Database Initialization Time\nTotal : " + std::to_string((load + bake + catalog).TotalSeconds()) +
                  " of a second.\nTiles : " + std::to_string(load.TotalSeconds()) + "\nBake : " + std::to_string(bake.TotalSeconds()) +
                  "\nCatalog : " + std::to_string(catalog.TotalSeconds()));
    }
}

// Walks the set datas in manifest order and gives accepted tiles consecutive numbers across all
// sets, so a set of three followed by a set of two fills keys 0 to 4. A rejected tile uses up no
// number.
std::map<int, Tile*> TileDatabase::LoadTiles(std::vector<std::shared_ptr<const SetData>>& outSetDatas, bool iIgnoreValidity) {
    const ResourceManifestStorage& manifest = ResourceUtils::manifest();
    outSetDatas.clear();
    for (const std::shared_ptr<Asset>& asset : manifest.setDatas) {
        if (auto data = std::dynamic_pointer_cast<const SetData>(asset)) {
            outSetDatas.push_back(std::move(data));
        } else {
            Log::Error("TileDatabase: " + asset->path() + " listed among the set datas is no SetData");
        }
    }
    std::map<int, Tile*> tiles;
    int loaded = 0;
    for (const std::shared_ptr<const SetData>& data : outSetDatas) {
        std::shared_ptr<const SetContainer> container;
        for (const std::shared_ptr<Asset>& asset : manifest.setTiles) {
            auto candidate = std::dynamic_pointer_cast<const SetContainer>(asset);
            // The first container with the matching name wins; later ones of the same name are not
            // looked at.
            if (candidate && candidate->setName == data->setName) {
                container = std::move(candidate);
                break;
            }
        }
        if (!container) {
            Log::Error("TileDatabase: Unable to load set " + data->setName + ". The manifest has no tiles for it.");
            // The set's data stays in outSetDatas, but with no tiles carrying its name the set
            // never reaches the catalog.
            continue;
        }
        // The map stores raw tile pointers, so this shared reference has to outlive the local one,
        // which ends with the loop pass.
        mContainers.push_back(container);
        std::vector<Tile*> accepted;
        for (Tile* tile : container->tiles) {
            // Preparation comes before the check, so the tile is judged with its rails already
            // baked.
            tile->InitializeTile();
            std::string message;
            const bool valid = tile->CheckValid(message);
            const std::string& name = tile->sceneObject().name();
            // A valid tile can still carry a message, which is logged as information only. An
            // invalid one is logged as an error even when ignored validity lets it in below.
            if (valid && !message.empty()) {
                Log::Info("TileDatabase: tile " + name + " in set " + data->setName + " has validation problems: " + message);
            } else if (!valid) {
                Log::Error("TileDatabase: Unable to load tile " + name + " in set " + data->setName + ". Validation message: " + message);
            }
            if (valid || iIgnoreValidity) accepted.push_back(tile);
        }
        // Only logged: the set's materials are still generated, and the numbering loop then has
        // nothing to do.
        if (accepted.empty()) Log::Error("TileDatabase: Unable to load set + " + data->setName + ". Set has no valid tiles.");
        GenerateMaterials(*container);
        for (Tile* tile : accepted) {
            if (!tile->mIdAssigned) tile->mId = loaded;
            // Must be set before the catalog is built or a material is asked for, as both go by
            // this name and not by the container.
            tile->Set = data->setName;
            tiles[loaded] = tile;
            ++loaded;
        }
    }
    return tiles;
}

std::unique_ptr<TileCatalog> TileDatabase::CreateCatalog(const std::map<int, Tile*>& iTiles,
                                                         const std::vector<std::shared_ptr<const SetData>>& iSetDatas,
                                                         bool iIgnoreValidity) const {
    // A vector of pairs instead of a map keeps the sets in the order their first tile appears. The
    // tiles are visited by ascending key, so each kind's list keeps the load order too.
    std::vector<std::pair<std::string, TileCatalog::SetCollection::TypeCollection>> grouped;
    for (const auto& [id, tile] : iTiles) {
        auto found = std::find_if(grouped.begin(), grouped.end(), [tile](const auto& iEntry) { return iEntry.first == tile->Set; });
        if (found == grouped.end()) {
            grouped.emplace_back(tile->Set, TileCatalog::SetCollection::TypeCollection{});
            // Appending may move the vector's storage, which would leave the old iterator invalid,
            // so it is taken again from the end. The new entry's lists start out null and are
            // created before the first push.
            found = grouped.end() - 1;
            for (auto& list : found->second) list = std::make_unique<std::vector<Tile*>>();
        }
        found->second[static_cast<size_t>(tile->type())]->push_back(tile);
    }
    auto catalog = std::make_unique<TileCatalog>();
    catalog->TilesDictionary = iTiles;
    for (auto& [name, lists] : grouped) {
        std::shared_ptr<const SetData> data;
        for (const std::shared_ptr<const SetData>& candidate : iSetDatas) {
            if (candidate->setName == name) {
                data = candidate;
                break;
            }
        }
        // An empty list reads as a kind the set does not have.
        for (auto& list : lists) {
            if (list->empty()) list.reset();
        }
        // The collection copies the lists, so the grouped ones can go when this method returns.
        // The data pointer stays null if no set data carries the name.
        auto collection = std::make_unique<TileCatalog::SetCollection>(lists, data);
        std::string message;
        const bool valid = collection->ValidateTileset(message);
        // The message is logged whether or not validity is ignored; ignoring it only decides that
        // the set is added all the same.
        if (!message.empty()) Log::Error("TileDatabase: Unable to validate tileset " + name + ". Validation message: " + message);
        if (valid || iIgnoreValidity) catalog->AddSet(name, std::move(collection));
    }
    return catalog;
}

Tile* TileDatabase::GetTile(int iId) const {
    const auto found = mTiles.find(iId);
    return found == mTiles.end() ? nullptr : found->second;
}

std::shared_ptr<Material> TileDatabase::GetTileMaterial(const Tile& iTile) const {
    // The tile's transition flag picks the map, not its type. The result is also null when the
    // base material could not be loaded, so callers must be ready to keep the material they have.
    const auto& materials = iTile.isSetTransition ? mSetTransitionMaterials : mSetMaterials;
    const auto found = materials.find(iTile.Set);
    return found == materials.end() ? nullptr : found->second;
}

const std::shared_ptr<Texture>& TileDatabase::transitionAtlas() {
    if (!mTransitionAtlasLoaded) {
        // Set before the load, so a failed load is remembered as null and not tried again for
        // every set.
        mTransitionAtlasLoaded = true;
        mTransitionAtlas = AssetDatabase::Current().Load<Texture>(TransitionTextureLocation);
    }
    return mTransitionAtlas;
}

void TileDatabase::GenerateMaterials(const SetContainer& iSetContainer) {
    const std::string& name = iSetContainer.setName;
    // The first container of a name decides its material. A failed creation is not stored, so a
    // later call for the same name tries again.
    if (!mSetMaterials.count(name)) {
        if (auto material = CreateMaterial(iSetContainer.atlas, iSetContainer.lightMap, name + " Set Material")) mSetMaterials[name] = material;
    }
    if (!mSetTransitionMaterials.count(name)) {
        if (auto material = CreateTransitionMaterial(iSetContainer.lightMap, name + " Transition Set Material")) {
            mSetTransitionMaterials[name] = material;
        }
    }
}

std::shared_ptr<Material> TileDatabase::CreateMaterial(const std::shared_ptr<Texture>& iAtlas, const std::shared_ptr<Texture>& iLightMap,
                                                       const std::string& iName) const {
    const std::shared_ptr<Material> base = AssetDatabase::Current().Load<Material>(TileMaterialPath);
    if (!base) {
        Log::Error(std::string("TileDatabase: Unable to load base TileMaterial at ") + TileMaterialPath);
        return nullptr;
    }
    // Works on a copy, because the textures set below differ from set to set and the loaded base
    // has to serve unchanged for the next material.
    auto material = std::make_shared<Material>(*base);
    material->SetName(iName);
    material->SetPath(std::string());
    material->SetTexture("_MainTex", iAtlas);
    material->SetTexture("_LightMap", iLightMap);
    return material;
}

std::shared_ptr<Material> TileDatabase::CreateTransitionMaterial(const std::shared_ptr<Texture>& iLightMap, const std::string& iName) {
    // Sets share one transition atlas, so their transition materials differ only in light map and
    // name. Fetching the atlas may load it, which is why this method is not const.
    return CreateMaterial(transitionAtlas(), iLightMap, iName);
}

}  // namespace grim
