// JSON assets as the game loads them: templates with every component type the engine and the game
// register, materials, sprites, clips, controllers and the game's data records.
#include <cstdint>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "fuzz/FuzzSetup.h"
#include "game/framework/GameAssetTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    using namespace grim;
    static Engine sEngine;
    static EngineSystems& sSystems = [] () -> EngineSystems& {
        FuzzSetup::Quiet();
        static EngineSystems systems(sEngine, FuzzSetup::Scratch());
        GameAssetTypes::Register(sEngine.components(), systems.assets());
        return systems;
    }();
    FuzzSetup::WriteFile("Fuzz/Asset.json", iData, iSize);
    sSystems.assets().Clear();
    sSystems.assets().Load("Fuzz/Asset");
    return 0;
}
