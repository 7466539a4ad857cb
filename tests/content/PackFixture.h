// The engine and asset database the content tests load the built pack with: every registration
// list of the engine and the game, as the app makes them.
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "game/framework/GameAssetTypes.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class PackFixture : public testing::Test {
protected:
    PackFixture() : PackFixture(AssetsRoot()) {}
    explicit PackFixture(const std::filesystem::path& iRoot) : mDatabase(iRoot, &mEngine.components()) {
        GameAssetTypes::RegisterAll(mEngine.components(), mDatabase);
    }

    Engine mEngine;
    AssetDatabase mDatabase;
};

}  // namespace grim::test
