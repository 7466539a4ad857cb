/*
 * Ties the game's own component and data classes to the names under which the component registry
 * and the asset database know them.
 */
#include "game/framework/GameAssetTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ComponentRegistry.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceManifestStorage.h"
#include "game/player/CharacterData.h"

namespace grim {

void GameAssetTypes::RegisterComponents(ComponentRegistry& ioRegistry) { ioRegistry.Register<CurveConfig>("CurveConfig"); }

void GameAssetTypes::RegisterDataKinds(AssetDatabase& ioDatabase) {
    // The name is a separate string, so renaming the class does not change it.
    ioDatabase.RegisterDataKind<ResourceManifestStorage>("ResourceManifestStorage");
    ioDatabase.RegisterDataKind<CharacterData>("CharacterData");
}

void GameAssetTypes::Register(ComponentRegistry& ioRegistry, AssetDatabase& ioDatabase) {
    RegisterComponents(ioRegistry);
    RegisterDataKinds(ioDatabase);
}

}  // namespace grim
