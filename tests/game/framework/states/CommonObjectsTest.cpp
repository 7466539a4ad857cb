/*
 * Checks the life of the shared world objects: the accessors asked here give null before
 * Initialize, one call fills them, and a second call logs an error and leaves the first runner in
 * place. The fixture gives each test its own engine, systems, context and tile catalog, and
 * registers the game's asset types before the test body runs, so Initialize can be called at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/systems/EngineSystems.h"
#include "engine/core/LogCapture.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/RoadRunner.h"
#include "game/world/TileCatalog.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

// The world objects load their options and curves from the pack.
class CommonObjectsTest : public testing::Test {
protected:
    CommonObjectsTest() { GameAssetTypes::Register(mEngine.components(), mSystems.assets()); }

    // The order of these members matters: mSystems is constructed from mEngine, so the engine has
    // to be declared first and is destroyed after it.
    Engine mEngine;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    GameContext mContext;
    TileCatalog mCatalog;
};

TEST_F(CommonObjectsTest, NothingExistsBeforeInitialize) {
    EXPECT_FALSE(CommonObjects::isObjectsInitialized());
    EXPECT_EQ(CommonObjects::runnerController(), nullptr);
    EXPECT_EQ(CommonObjects::adController(), nullptr);
}

TEST_F(CommonObjectsTest, InitializeCreatesEveryObjectAndMakesTheRoadBuilderTheRunnersPathController) {
    CommonObjects::Initialize(mCatalog);
    EXPECT_TRUE(CommonObjects::isObjectsInitialized());
    EXPECT_NE(CommonObjects::challengeController(), nullptr);
    EXPECT_NE(CommonObjects::menuEnvironment(), nullptr);
    EXPECT_NE(CommonObjects::sceneCamera(), nullptr);
    EXPECT_NE(CommonObjects::pathDesigner(), nullptr);
    EXPECT_NE(CommonObjects::pickupManager(), nullptr);
    EXPECT_NE(CommonObjects::catchRunner(), nullptr);
    EXPECT_NE(CommonObjects::tutorialController(), nullptr);
    EXPECT_NE(CommonObjects::fxManager(), nullptr);
    ASSERT_NE(CommonObjects::runnerController(), nullptr);
    ASSERT_NE(CommonObjects::pathController(), nullptr);
    // The assertions above end the test on a null pointer, because this check calls through the
    // runner.
    EXPECT_EQ(CommonObjects::runnerController()->pathController(), CommonObjects::pathController());
    ASSERT_NE(CommonObjects::adController(), nullptr);
    EXPECT_TRUE(mEngine.scene().FindRoot("AdController"));
}

TEST_F(CommonObjectsTest, ASecondInitializeLogsAndKeepsTheFirstObjects) {
    CommonObjects::Initialize(mCatalog);
    // Kept to compare identity: if the second call built a new runner, its address would differ
    // from this one while both are alive.
    RoadRunner* runner = CommonObjects::runnerController();
    LogCapture capture;
    CommonObjects::Initialize(mCatalog);
    EXPECT_EQ(CommonObjects::runnerController(), runner);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "CommonObjects Initialization: Attempt to initialize already initialized objects."));
}

}  // namespace
}  // namespace grim
