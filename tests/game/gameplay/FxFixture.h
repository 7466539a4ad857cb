// The world objects built on the content pack, as start-up builds them, with the effects manager
// among them; effect tests spawn from it and step it by hand, the engine's frame stepping the
// clips and particles in between when a test asks for it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/framework/SoundDatabase.h"
#include "game/player/CharacterDatabase.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/FxManager.h"
#include "game/world/TileCatalog.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class FxFixture : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    FxFixture() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Database::Sound().Initialize();
        // The runner wears the pack's characters, whose bones the boost effects follow.
        Database::Characters().Initialize(false);
        CommonObjects::Initialize(mCatalog);
    }

    FxManager& Fx() { return *CommonObjects::fxManager(); }
    // One frame: the engine's step (clips, particles), then the manager's update.
    void Frame(float iDeltaTime = Dt) {
        mEngine.Step(iDeltaTime);
        Fx().Update(iDeltaTime);
    }
    // Frames until iDone holds; the seconds it took, or a negative number after iMaxSeconds.
    template <typename Done>
    float FramesUntil(Done iDone, float iMaxSeconds = 5.0f) {
        float elapsed = 0.0f;
        while (!iDone()) {
            if (elapsed > iMaxSeconds) return -1.0f;
            Fx().Update(Dt);
            elapsed += Dt;
        }
        return elapsed;
    }

    Engine mEngine;
    EngineSystems mSystems{mEngine, AssetsRoot()};
    GameContext mContext;
    TileCatalog mCatalog;
};

}  // namespace grim::test
