// The tile templates grouped by tile set and by kind, built by the tile database at start-up. The
// path designer draws the road from it and the tutorial picks its scripted tiles from it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/world/SetData.h"
#include "game/world/Tile.h"

namespace grim {

class TileCatalog {
public:
    // The templates of one set, by kind.
    class SetCollection {
    public:
        static constexpr size_t KindCount = static_cast<size_t>(Tile::TileType::TypeCount);
        using TypeCollection = std::array<std::unique_ptr<std::vector<Tile*>>, KindCount>;

        // A null list leaves its kind without tiles.
        SetCollection(const TypeCollection& iTypeCollection, std::shared_ptr<const SetData> iSetData);

        // Null when the set has no tile of the kind.
        const std::vector<Tile*>* operator[](Tile::TileType iType) const { return (*this)[static_cast<size_t>(iType)]; }
        const std::vector<Tile*>* operator[](size_t iIndex) const;
        size_t length() const { return KindCount; }
        // A uniformly drawn tile of the kind; null when there is none.
        Tile* Random(Tile::TileType iType) const;
        // The first failing rule's message in outValidMsg (empty when valid).
        bool ValidateTileset(std::string& outValidMsg) const;

        std::shared_ptr<const SetData> data;
        int tileCount = 0;

    private:
        std::array<std::vector<Tile*>, KindCount> mIdCollections;
        std::array<bool, KindCount> mHasKind{};
    };

    TileCatalog() = default;

    // The sets that passed validation (or all, when validity is ignored), in order of first appearance.
    const std::vector<std::pair<std::string, std::unique_ptr<SetCollection>>>& sets() const { return mSets; }
    const SetCollection* FindSet(const std::string& iSetName) const;
    void AddSet(const std::string& iSetName, std::unique_ptr<SetCollection> iCollection);
    // Every template by id, also those of sets left out of sets().
    std::map<int, Tile*> TilesDictionary;
    int tilesCount() const;
    std::string ToString() const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<SetCollection>>> mSets;
};

}  // namespace grim
