// JSON assets as the engine loads them: templates with every engine component type, materials,
// sprites, clips and controllers.
#include <cstdint>
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    using namespace grim;
    static Engine sEngine;
    static const bool sQuiet = (FuzzSetup::Quiet(), true);
    (void)sQuiet;
    static EngineSystems sSystems(sEngine, FuzzSetup::Scratch());
    FuzzSetup::WriteFile("Fuzz/Asset.json", iData, iSize);
    sSystems.assets().Clear();
    sSystems.assets().Load("Fuzz/Asset");
    return 0;
}
