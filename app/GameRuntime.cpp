#include "app/GameRuntime.h"

#include <algorithm>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/RootGameScript.h"

namespace grim {

GameRuntime::GameRuntime(Engine& iEngine, const AppOptions& iOptions) : mEngine(iEngine) {
    // Headless runs stay silent and record what would have played.
    mSystems = std::make_unique<EngineSystems>(
        iEngine, iOptions.assetsFolder.empty() ? AssetDatabase::DefaultRoot() : std::filesystem::path(iOptions.assetsFolder),
        iOptions.headless ? nullptr : OpenAlAudioBackend::CreateOrSilent());
    GameAssetTypes::Register(iEngine.components(), mSystems->assets());
    mContext = std::make_unique<GameContext>();
    ApplicationUtils::SetMobilePlatform(iOptions.touch);
}

GameRuntime::~GameRuntime() {
    mEngine.SetRootScript(nullptr);
    mContext.reset();
    mSystems.reset();
}

void GameRuntime::Start() {
    // The pack's files are read and decoded beside start-up's own work, on up to eight workers with a
    // core left to the game; initialization's end drops the rest.
    const unsigned cores = std::thread::hardware_concurrency();
    mSystems->assets().StartPrefetch(std::clamp(cores, 2u, 9u) - 1);
    auto root = std::make_unique<RootGameScript>();
    mRoot = root.get();
    mEngine.SetRootScript(std::move(root));
}

const GameManager* GameRuntime::gameManager() const { return mRoot ? mRoot->gameManager() : nullptr; }

}  // namespace grim
