/*
 * Builds the engine's systems around one Engine in dependency order. Component types are
 * registered first, then the asset database is made over that registry and given its audio
 * loaders, then physics, animation and audio join the engine. Physics is only pointed to, while
 * the other three are owned here.
 */
#include "engine/systems/EngineSystems.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Material.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"

namespace grim {

EngineSystems::EngineSystems(Engine& iEngine, const std::filesystem::path& iAssetsRoot, std::unique_ptr<AudioBackend> iAudio) {
    ComponentRegistry& components = iEngine.components();
    AssetComponents::Register(components);
    RenderComponents::Register(components);
    RegisterAnimComponents(components);
    RegisterAudioComponents(components);
    RegisterPhysicsComponents(components);
    mAssets = std::make_unique<AssetDatabase>(iAssetsRoot, &components);
    AudioClipReader::RegisterLoaders(*mAssets);

    mPhysics = &PhysicsWorld::Install(iEngine);
    mAnimation = std::make_unique<AnimationSystem>();
    mAnimation->SetMaterialFloatWriter([](SceneObject& iObject, int iProperty, float iValue) {
        // An object without a Renderer, or a renderer without a material, ignores the write.
        if (Ref<Renderer> renderer = iObject.GetComponent<Renderer>()) {
            if (const auto& material = renderer->material()) material->SetFloat(iProperty, iValue);
        }
    });
    mAnimation->AttachTo(iEngine);
    mAudio = std::make_unique<AudioSystem>(std::move(iAudio));
    mAudio->AttachTo(iEngine);
}

// Defined here because the owning pointers need the complete types, which the header only
// declares. Audio and animation go before the assets.
EngineSystems::~EngineSystems() {
    mAudio.reset();
    mAnimation.reset();
    mAssets.reset();
}

}  // namespace grim
