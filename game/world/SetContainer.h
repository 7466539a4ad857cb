// The tiles of one set in the resource manifest: the tile templates in order, the set's texture
// atlas and its light map. The tile database numbers and catalogues the templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Texture.h"

namespace grim {

class SceneTemplate;
class Tile;

class SetContainer : public DataAsset {
public:
    // {"kind": "SetContainer", "setName", "tiles": [template paths], "atlas", "lightMap"}. A template
    // without a Tile on its root is logged and left out; one that does not load rejects the file.
    bool Read(const DataNode& iNode) override;

    std::string setName;
    // The Tile on each template's root; the templates are held below.
    std::vector<Tile*> tiles;
    std::shared_ptr<Texture> atlas;
    std::shared_ptr<Texture> lightMap;

private:
    std::vector<std::shared_ptr<SceneTemplate>> mTemplates;
};

}  // namespace grim
