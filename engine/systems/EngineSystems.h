// Every engine system a game runs on, built in one place for the app, the in-process game, the
// benchmarks and the test fixtures: the component types of every engine folder, the asset database
// with its loaders, physics, animation (clips write material floats through the renderer's own
// material) and audio. Made after the engine and destroyed before it.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace grim {

class AnimationSystem;
class AssetDatabase;
class AudioSystem;
class Engine;
class PhysicsWorld;

class EngineSystems {
public:
    // Assets load from iAssetsRoot; a null audio backend is the silent one that records what plays.
    EngineSystems(Engine& iEngine, const std::filesystem::path& iAssetsRoot, std::unique_ptr<AudioBackend> iAudio = nullptr);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    AssetDatabase& assets() { return *mAssets; }
    PhysicsWorld& physics() { return *mPhysics; }
    AnimationSystem& animation() { return *mAnimation; }
    AudioSystem& audio() { return *mAudio; }

private:
    std::unique_ptr<AssetDatabase> mAssets;
    // Owned by the engine's physics stage.
    PhysicsWorld* mPhysics = nullptr;
    std::unique_ptr<AnimationSystem> mAnimation;
    std::unique_ptr<AudioSystem> mAudio;
};

}  // namespace grim
