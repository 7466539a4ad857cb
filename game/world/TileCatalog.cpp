/*
 * Answers lookups over tile templates held as raw pointers, which it never owns or frees. Each
 * set's collection copies the lists it is built from, counts their tiles once and then serves them
 * by kind, by random draw or to its own validation. The catalog keeps the sets in a plain vector
 * searched by name, so they stay in insertion order and both the totals and the text dump walk
 * them that way.
 */
#include "game/world/TileCatalog.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace grim {

namespace {
// Indexed by the numeric value of the tile type, so the order must follow that enum and a new kind
// needs its name here, or ToString reads past the end.
const char* const KindNames[] = {"Clean", "Obsticle", "Turn", "MenuEnviroment", "Transition"};
}  // namespace

TileCatalog::SetCollection::SetCollection(const TypeCollection& iTypeCollection, std::shared_ptr<const SetData> iSetData)
    : data(std::move(iSetData)) {
    // A list that is present but empty still marks its kind as had; only a null one leaves it out.
    // Lists of 3 and 2 tiles with the other three null give a tileCount of 5.
    for (size_t kind = 0; kind < KindCount; ++kind) {
        if (!iTypeCollection[kind]) continue;
        mIdCollections[kind] = *iTypeCollection[kind];
        mHasKind[kind] = true;
        tileCount += static_cast<int>(mIdCollections[kind].size());
    }
}

const std::vector<Tile*>* TileCatalog::SetCollection::operator[](size_t iIndex) const {
    if (iIndex >= KindCount || !mHasKind[iIndex]) return nullptr;
    return &mIdCollections[iIndex];
}

Tile* TileCatalog::SetCollection::Random(Tile::TileType iType) const {
    const std::vector<Tile*>* tiles = (*this)[iType];
    if (!tiles || tiles->empty()) return nullptr;
    // The upper bound has to be exclusive for the index to stay valid: three tiles draw 0, 1 or 2.
    // The namespace is spelled out because this method's own name hides the generator class.
    return (*tiles)[static_cast<size_t>(grim::Random::Shared().Range(0, static_cast<int>(tiles->size())))];
}

bool TileCatalog::SetCollection::ValidateTileset(std::string& outValidMsg) const {
    auto has = [this](Tile::TileType iType) {
        const std::vector<Tile*>* tiles = (*this)[iType];
        return tiles && !tiles->empty();
    };
    outValidMsg.clear();
    // The rules form one chain, so only the first failure is reported: a set with neither Obsticle
    // nor Turn tiles gets the Obsticle message alone. Without set data the ordinary rules apply,
    // not the menu one.
    if (tileCount == 0) {
        outValidMsg = "Set is empty.";
    } else if (data && data->setName == Tile::MenuSetName) {
        if (!has(Tile::TileType::MenuEnviroment)) outValidMsg = "Menu Set doesn't have MenuEnvironment tiles.";
    } else if (!has(Tile::TileType::Transition)) {
        outValidMsg = "Set doesn't have Transitional tiles.";
    } else if (!has(Tile::TileType::Obsticle)) {
        outValidMsg = "Set doesn't have Obsticle tiles.";
    } else if (!has(Tile::TileType::Clean)) {
        outValidMsg = "Set doesn't have Clean tiles.";
    } else if (!has(Tile::TileType::Turn)) {
        outValidMsg = "Set doesn't have Turn tiles.";
    }
    return outValidMsg.empty();
}

const TileCatalog::SetCollection* TileCatalog::FindSet(const std::string& iSetName) const {
    for (const auto& [name, collection] : mSets) {
        if (name == iSetName) return collection.get();
    }
    return nullptr;
}

void TileCatalog::AddSet(const std::string& iSetName, std::unique_ptr<SetCollection> iCollection) {
    for (auto& [name, collection] : mSets) {
        if (name == iSetName) {
            // Replacing keeps the set's place in the order but destroys the old collection, so
            // pointers got earlier from FindSet for that name dangle. Adding a new name leaves the
            // other collections where they are.
            collection = std::move(iCollection);
            return;
        }
    }
    mSets.emplace_back(iSetName, std::move(iCollection));
}

int TileCatalog::tilesCount() const {
    int count = 0;
    for (const auto& entry : mSets) count += entry.second->tileCount;
    return count;
}

std::string TileCatalog::ToString() const {
    std::string text = "**Tile Catalog**\n\nTotal Sets: " + std::to_string(mSets.size()) + "\nTotal Tiles: " + std::to_string(tilesCount()) + "\n\n";
    for (const auto& [name, collection] : mSets) {
        text += "Set (" + name + ")\n";
        for (size_t kind = 0; kind < SetCollection::KindCount; ++kind) {
            text += std::string(" Type ") + KindNames[kind] + "\n";
            const std::vector<Tile*>* tiles = (*collection)[kind];
            if (!tiles) {
                text += "  Empty.\n";
                continue;
            }
            for (const Tile* tile : *tiles) text += "  " + std::to_string(tile->Id()) + " " + tile->sceneObject().name() + "\n";
        }
    }
    return text;
}

}  // namespace grim
