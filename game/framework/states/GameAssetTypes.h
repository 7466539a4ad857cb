// The registration lists of the game's own asset types: the components its templates carry and the
// kinds of its data assets. Registered on top of the engine's systems (EngineSystems) once at
// start-up, before anything is loaded, by the app and by every test that loads the game's content.
#pragma once

namespace grim {

class AssetDatabase;
class ComponentRegistry;

class GameAssetTypes {
public:
    // "CurveConfig", the tile, its rails and points, and the obstacles tiles carry.
    static void RegisterComponents(ComponentRegistry& ioRegistry);
    // "ResourceManifestStorage", "CharacterData", the tile sets' records and the path designer's options.
    static void RegisterDataKinds(AssetDatabase& ioDatabase);
    // Both lists.
    static void Register(ComponentRegistry& ioRegistry, AssetDatabase& ioDatabase);
};

}  // namespace grim
