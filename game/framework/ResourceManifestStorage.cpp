/*
 * Fills the manifest from a parsed data node. Read logs unknown keys, then passes each known field
 * to ReadList or ReadOne, which both resolve paths through LoadEntry. Load errors only reach the
 * log, while malformed data is recorded as a failure on the nodes, and Read's result is taken from
 * that at the end.
 */
#include "game/framework/ResourceManifestStorage.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace grim {

namespace {

// A new field needs its name here as well as a read call below, or Read logs it as unknown. "kind"
// is listed only to be accepted; nothing here reads it.
constexpr std::array<std::string_view, 11> Members = {
    "kind",          "baseAnimationsPlayer",     "baseAnimationsMutant",     "baseAnimationsCatch",
    "characterDatas", "animatorControllerPlayer", "animatorControllerMutant", "animatorControllerCatch",
    "animatorControllerPreview", "setDatas", "setTiles"};

// The asset an entry names, or null after logging; "" and null name nothing and are not logged.
template <typename T>
std::shared_ptr<T> LoadEntry(const DataNode& iEntry, const std::string& iField) {
    const std::string path = iEntry.AsString();
    // Tested after AsString, since the conversion is what can find an entry of the wrong type.
    if (iEntry.failed() || path.empty()) return nullptr;
    std::shared_ptr<T> asset;
    // Fields held as plain Asset load without naming a concrete type, which this code does not
    // know.
    if constexpr (std::is_same_v<T, Asset>) {
        asset = iEntry.database().Load(path);
    } else {
        asset = iEntry.database().Load<T>(path);
    }
    if (!asset) {
        Log::Error("ResourceManifestStorage: \"" + path + "\" of " + iField + " does not load (in " + iEntry.assetPath() + ")");
    }
    return asset;
}

template <typename T>
void ReadOne(const DataNode& iNode, const std::string& iField, std::shared_ptr<T>& outAsset) {
    const DataNode entry = iNode[iField];
    // Assigned even when null, so a repeated Read does not keep an earlier asset.
    outAsset = LoadEntry<T>(entry, iField);
    entry.Locate("field \"" + iField + "\"");
}

template <typename T>
void ReadList(const DataNode& iNode, const std::string& iField, std::vector<std::shared_ptr<T>>& outAssets) {
    // Cleared before any early return, so a null or malformed list ends up empty and a repeated
    // Read does not append.
    outAssets.clear();
    const DataNode list = iNode[iField];
    if (list.IsNull()) return;
    if (!list.IsArray()) {
        list.Fail("\"" + iField + "\" is not a list of asset paths");
        return;
    }
    // Stops at the first failed entry; those already added stay, but the file is rejected as a
    // whole.
    for (size_t i = 0; i < list.Size() && !list.failed(); ++i) {
        // Null results are dropped, so the list holds no nulls and positions can shift: with an
        // empty second path, the third asset lands at index 1.
        if (std::shared_ptr<T> asset = LoadEntry<T>(list.At(i), iField)) outAssets.push_back(std::move(asset));
    }
    list.Locate("field \"" + iField + "\"");
}

}  // namespace

bool ResourceManifestStorage::Read(const DataNode& iNode) {
    // An unknown key is only logged and does not affect the result.
    for (const std::string& key : iNode.Keys()) {
        if (std::find(Members.begin(), Members.end(), key) == Members.end()) {
            Log::Error("ResourceManifestStorage: unknown field \"" + key + "\" in " + iNode.assetPath());
        }
    }
    ReadList(iNode, "baseAnimationsPlayer", baseAnimationsPlayer);
    ReadList(iNode, "baseAnimationsMutant", baseAnimationsMutant);
    ReadList(iNode, "baseAnimationsCatch", baseAnimationsCatch);
    ReadOne(iNode, "animatorControllerPlayer", animatorControllerPlayer);
    ReadOne(iNode, "animatorControllerMutant", animatorControllerMutant);
    ReadOne(iNode, "animatorControllerCatch", animatorControllerCatch);
    ReadOne(iNode, "animatorControllerPreview", animatorControllerPreview);
    ReadList(iNode, "characterDatas", characterDatas);
    ReadList(iNode, "setDatas", setDatas);
    ReadList(iNode, "setTiles", setTiles);
    return !iNode.failed();
}

}  // namespace grim
