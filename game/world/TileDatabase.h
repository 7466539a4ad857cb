// Reads the tile sets from the resource manifest at start-up, numbers and validates every tile
// template, builds the sets' materials and groups the templates into the catalog. Held by Database
// as its Tiles.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "game/world/SetContainer.h"
#include "game/world/TileCatalog.h"

namespace grim {

class TileDatabase {
public:
    static constexpr const char* TileSetsPath = "Environment/Tile Sets";
    static constexpr const char* TileMaterialPath = "Materials/Enviroment/Tile Material";
    static constexpr const char* TransitionTextureLocation = "Various/Textures/Transition_Atlas";

    // Validity is ignored also when the path designer's options ask for it.
    void Initialize(bool iIgnoreValidity);
    std::map<int, Tile*> LoadTiles(std::vector<std::shared_ptr<const SetData>>& outSetDatas, bool iIgnoreValidity);
    // The pack's templates come prepared at load, so nothing is left to bake here.
    void BakeTiles(const std::map<int, Tile*>&) {}
    std::unique_ptr<TileCatalog> CreateCatalog(const std::map<int, Tile*>& iTiles, const std::vector<std::shared_ptr<const SetData>>& iSetDatas,
                                               bool iIgnoreValidity) const;

    // Null when there is none.
    Tile* GetTile(int iId) const;
    // The set's transition or tile material; null when the set has none.
    std::shared_ptr<Material> GetTileMaterial(const Tile& iTile) const;
    const std::shared_ptr<Texture>& transitionAtlas();
    void GenerateMaterials(const SetContainer& iSetContainer);
    std::shared_ptr<Material> CreateMaterial(const std::shared_ptr<Texture>& iAtlas, const std::shared_ptr<Texture>& iLightMap,
                                             const std::string& iName) const;
    std::shared_ptr<Material> CreateTransitionMaterial(const std::shared_ptr<Texture>& iLightMap, const std::string& iName);

    // Empty before Initialize.
    TileCatalog& catalog() { return *mCatalog; }

private:
    std::map<int, Tile*> mTiles;
    std::map<std::string, std::shared_ptr<Material>> mSetMaterials;
    std::map<std::string, std::shared_ptr<Material>> mSetTransitionMaterials;
    std::unique_ptr<TileCatalog> mCatalog = std::make_unique<TileCatalog>();
    std::shared_ptr<Texture> mTransitionAtlas;
    bool mTransitionAtlasLoaded = false;
    // The manifest's containers, which hold the templates the maps point into.
    std::vector<std::shared_ptr<const SetContainer>> mContainers;
};

}  // namespace grim
