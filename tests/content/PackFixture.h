// The engine and asset database the content tests load the built pack with: every registration
// list of the engine and the game, as the app makes them.
#pragma once

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/assets/AssetComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/framework/GameAssetTypes.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class PackFixture : public testing::Test {
protected:
    PackFixture() : PackFixture(AssetsRoot()) {}
    explicit PackFixture(const std::filesystem::path& iRoot) : mDatabase(iRoot, &mEngine.components()) {
        AssetComponents::Register(mEngine.components());
        RenderComponents::Register(mEngine.components());
        RegisterAnimComponents(mEngine.components());
        RegisterPhysicsComponents(mEngine.components());
        GameAssetTypes::RegisterComponents(mEngine.components());
        AudioClipReader::RegisterLoaders(mDatabase);
        GameAssetTypes::RegisterDataKinds(mDatabase);
    }

    Engine mEngine;
    AssetDatabase mDatabase;
};

}  // namespace grim::test
