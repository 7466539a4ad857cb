#include "game/framework/GameAssetTypes.h"

#include "engine/anim/AnimComponents.h"
#include "engine/assets/AssetComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceManifestStorage.h"
#include "game/player/CharacterData.h"

namespace grim {

void GameAssetTypes::RegisterComponents(ComponentRegistry& ioRegistry) { ioRegistry.Register<CurveConfig>("CurveConfig"); }

void GameAssetTypes::RegisterDataKinds(AssetDatabase& ioDatabase) {
    ioDatabase.RegisterDataKind<ResourceManifestStorage>("ResourceManifestStorage");
    ioDatabase.RegisterDataKind<CharacterData>("CharacterData");
}

}  // namespace grim

namespace grim {

void GameAssetTypes::RegisterAll(ComponentRegistry& ioRegistry, AssetDatabase& ioDatabase) {
    AssetComponents::Register(ioRegistry);
    RenderComponents::Register(ioRegistry);
    RegisterAnimComponents(ioRegistry);
    RegisterAudioComponents(ioRegistry);
    RegisterPhysicsComponents(ioRegistry);
    RegisterComponents(ioRegistry);
    AudioClipReader::RegisterLoaders(ioDatabase);
    RegisterDataKinds(ioDatabase);
}

}  // namespace grim
