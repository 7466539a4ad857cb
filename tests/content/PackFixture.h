// The engine and asset database the content tests load the built pack with: the engine's systems
// and the game's own asset types, as the app makes them.
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/GameAssetTypes.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class PackFixture : public testing::Test {
protected:
    PackFixture() : PackFixture(AssetsRoot()) {}
    explicit PackFixture(const std::filesystem::path& iRoot) : mSystems(mEngine, iRoot), mDatabase(mSystems.assets()) {
        GameAssetTypes::Register(mEngine.components(), mDatabase);
    }

    Engine mEngine;
    EngineSystems mSystems;
    AssetDatabase& mDatabase;
};

}  // namespace grim::test
