#include "app/GameRuntime.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Material.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/RootGameScript.h"

namespace grim {

GameRuntime::GameRuntime(Engine& iEngine, const AppOptions& iOptions) : mEngine(iEngine) {
    mAssets = std::make_unique<AssetDatabase>(
        iOptions.assetsFolder.empty() ? AssetDatabase::DefaultRoot() : std::filesystem::path(iOptions.assetsFolder),
        &iEngine.components());
    GameAssetTypes::RegisterAll(iEngine.components(), *mAssets);

    PhysicsWorld::Install(iEngine);
    mAnimation = std::make_unique<AnimationSystem>();
    // Clips animate material properties through the renderer's own material copy.
    mAnimation->SetMaterialFloatWriter([](SceneObject& iObject, int iProperty, float iValue) {
        if (Ref<Renderer> renderer = iObject.GetComponent<Renderer>()) {
            if (const auto& material = renderer->material()) material->SetFloat(iProperty, iValue);
        }
    });
    mAnimation->AttachTo(iEngine);
    // Headless runs stay silent and record what would have played.
    mAudio = iOptions.headless ? std::make_unique<AudioSystem>() : std::make_unique<AudioSystem>(OpenAlAudioBackend::CreateOrSilent());
    mAudio->AttachTo(iEngine);

    mContext = std::make_unique<GameContext>();
    ApplicationUtils::SetMobilePlatform(iOptions.touch);
}

GameRuntime::~GameRuntime() {
    mEngine.SetRootScript(nullptr);
    mContext.reset();
    mAudio.reset();
    mAnimation.reset();
    mAssets.reset();
}

void GameRuntime::Start() {
    auto root = std::make_unique<RootGameScript>();
    mRoot = root.get();
    mEngine.SetRootScript(std::move(root));
}

const GameManager* GameRuntime::gameManager() const { return mRoot ? mRoot->gameManager() : nullptr; }

}  // namespace grim
