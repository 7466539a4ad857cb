/*
 * Binds the game's component classes and data classes to the names they are registered under.
 * Components go to the component registry and data kinds to the asset database, both supplied by
 * the caller, and nothing is kept here. The two lists do not depend on each other, so a caller may
 * register either one alone or both through Register.
 */
#include "game/framework/states/GameAssetTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ComponentRegistry.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/ResourceManifestStorage.h"
#include "game/player/CharacterData.h"
#include "game/gameplay/CameraPreset.h"
#include "game/gameplay/CarObstacle.h"
#include "game/gameplay/ColliderObstacle.h"
#include "game/gameplay/ElectricArcObstacle.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/gameplay/SynchronizedObstacle.h"
#include "game/gameplay/TriggeredObstacle.h"
#include "game/world/BezierCurve.h"
#include "game/world/BezierPoint.h"
#include "game/world/FireFx.h"
#include "game/world/MenuSetData.h"
#include "game/world/MeshHolder.h"
#include "game/world/PathDesignerOptions.h"
#include "game/world/SetContainer.h"
#include "game/world/SetData.h"
#include "game/world/TextureSequence.h"
#include "game/world/Tile.h"

namespace grim {

// The name is a separate string, not derived from the type: renaming a class leaves its registered
// name as it was, and a new component needs its own line here.
void GameAssetTypes::RegisterComponents(ComponentRegistry& ioRegistry) {
    ioRegistry.Register<CurveConfig>("CurveConfig");
    ioRegistry.Register<Tile>("Tile");
    ioRegistry.Register<BezierCurve>("BezierCurve");
    ioRegistry.Register<BezierPoint>("BezierPoint");
    ioRegistry.Register<StaticObstacle>("StaticObstacle");
    ioRegistry.Register<ColliderObstacle>("ColliderObstacle");
    ioRegistry.Register<CarObstacle>("CarObstacle");
    ioRegistry.Register<TriggeredObstacle>("TriggeredObstacle");
    ioRegistry.Register<SynchronizedObstacle>("SynchronizedObstacle");
    ioRegistry.Register<ElectricArcObstacle>("ElectricArcObstacle");
    ioRegistry.Register<MeshHolder>("MeshHolder");
    ioRegistry.Register<TextureSequence>("TextureSequence");
    ioRegistry.Register<FireFx>("FireFx");
}

// Whole data records go to the database rather than the component registry, so a type added to the
// wrong list is not known to the other.
void GameAssetTypes::RegisterDataKinds(AssetDatabase& ioDatabase) {
    ioDatabase.RegisterDataKind<ResourceManifestStorage>("ResourceManifestStorage");
    ioDatabase.RegisterDataKind<CharacterData>("CharacterData");
    ioDatabase.RegisterDataKind<SetData>("SetData");
    ioDatabase.RegisterDataKind<MenuSetData>("MenuSetData");
    ioDatabase.RegisterDataKind<SetContainer>("SetContainer");
    ioDatabase.RegisterDataKind<PathDesignerOptions>("PathDesignerOptions");
    ioDatabase.RegisterDataKind<CameraPreset>("CameraPreset");
}

void GameAssetTypes::Register(ComponentRegistry& ioRegistry, AssetDatabase& ioDatabase) {
    RegisterComponents(ioRegistry);
    RegisterDataKinds(ioDatabase);
}

}  // namespace grim
