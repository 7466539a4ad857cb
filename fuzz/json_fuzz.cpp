// JSON assets as the game loads them: templates with every component type the game registers,
// materials, sprites, clips, controllers and the game's data records.
#include <cstdint>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ComponentRegistry.h"
#include "fuzz/FuzzSetup.h"
#include "game/framework/GameAssetTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    using namespace grim;
    static ComponentRegistry sComponents;
    static std::unique_ptr<AssetDatabase> sDatabase = [] {
        FuzzSetup::Quiet();
        auto database = std::make_unique<AssetDatabase>(FuzzSetup::Scratch(), &sComponents);
        GameAssetTypes::RegisterAll(sComponents, *database);
        return database;
    }();
    FuzzSetup::WriteFile("Fuzz/Asset.json", iData, iSize);
    sDatabase->Clear();
    sDatabase->Load("Fuzz/Asset");
    return 0;
}
