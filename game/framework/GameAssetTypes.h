// The registration lists of the game's own asset types: the components its templates carry and the
// kinds of its data assets. The app calls both once at start-up, before anything is loaded, and so
// does every test that loads the game's content.
#pragma once

namespace grim {

class AssetDatabase;
class ComponentRegistry;

class GameAssetTypes {
public:
    // "CurveConfig".
    static void RegisterComponents(ComponentRegistry& ioRegistry);
    // "ResourceManifestStorage", "CharacterData".
    static void RegisterDataKinds(AssetDatabase& ioDatabase);
    // Every list the game's content needs: the engine's component types and loaders, then the
    // game's own. The app and the tests that load the pack call this one.
    static void RegisterAll(ComponentRegistry& ioRegistry, AssetDatabase& ioDatabase);
};

}  // namespace grim
