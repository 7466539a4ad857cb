/*
 * Turns a manifest node into a list of Tile pointers taken from template roots. Each pointer is
 * stored together with its template, because the raw pointer is good only while the template is
 * held. Load failures gather on the node and decide the result.
 */
#include "game/world/SetContainer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/SceneTemplate.h"
#include "engine/core/Log.h"
#include "game/world/Tile.h"

namespace grim {

namespace {
constexpr std::array<std::string_view, 5> Members = {"kind", "setName", "tiles", "atlas", "lightMap"};
}  // namespace

bool SetContainer::Read(const DataNode& iNode) {
    for (const std::string& key : iNode.Keys()) {
        // An unknown key is only logged; it does not reject the file.
        if (std::find(Members.begin(), Members.end(), key) == Members.end()) {
            Log::Error("SetContainer: unknown field \"" + key + "\" in " + iNode.assetPath());
        }
    }
    setName = iNode["setName"].AsString();
    atlas = iNode["atlas"].AsAsset<Texture>();
    lightMap = iNode["lightMap"].AsAsset<Texture>();
    const DataNode list = iNode["tiles"];
    if (!list.IsNull() && !list.IsArray()) list.Fail("\"tiles\" is not a list of template paths");
    for (size_t i = 0; i < list.Size() && !iNode.failed(); ++i) {
        std::shared_ptr<SceneTemplate> tileTemplate = list.At(i).AsAsset<SceneTemplate>();
        // A null entry that did not fail the node is passed over.
        if (!tileTemplate) continue;
        Ref<Tile> tile = tileTemplate->root().GetComponent<Tile>();
        if (!tile) {
            Log::Error("SetContainer: " + tileTemplate->path() + " carries no Tile on its root (in " + iNode.assetPath() + ")");
            continue;
        }
        tiles.push_back(tile.get());
        mTemplates.push_back(std::move(tileTemplate));
    }
    return !iNode.failed();
}

}  // namespace grim
