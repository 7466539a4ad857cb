// An engine with a seeded random generator and a fresh game context with a new active profile, for
// the tests of the player's data.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "game/framework/GameContext.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class ProfileFixture : public testing::Test {
protected:
    ProfileFixture() {
        Random::Shared().Seed(1234);
        // Saves go into a folder of the test's own.
        DataFolder::SetRoot(test::MakeTempFolder("data"));
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    }
    PlayerProfile& Profile() { return *ProfileManager::profile(); }

    Engine mEngine;
    GameContext mContext;
};

}  // namespace grim::test
