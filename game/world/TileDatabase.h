// Reads the tile sets from the resource manifest at start-up, numbers and validates every tile
// template, builds the sets' materials and groups the templates into the catalog. Held by Database
// as its Tiles.
#pragma once

#include "game/world/TileCatalog.h"

namespace grim {

// [placeholder] the manifest's tile sets are not read yet: the catalog stays empty
class TileDatabase {
public:
    void Initialize(bool iIgnoreValidity);
    TileCatalog& catalog() { return mCatalog; }

private:
    TileCatalog mCatalog;
};

}  // namespace grim
