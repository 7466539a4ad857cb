/*
 * Runs the real start-up states through the root script, one engine step per frame, and checks
 * what each frame leaves in the scene, the game manager and the log until the menu is reached on
 * frame ten. The fixture sets the data folder and registers the asset types before it creates the
 * root script, so the tests only have to step the engine. The last test puts an empty asset folder
 * in place to show that start-up does not depend on the splash.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/states/RootGameScript.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

class InitializationSuperStateTest : public testing::Test {
protected:
    InitializationSuperStateTest() : mSystems(mEngine, test::AssetsRoot()) {
        // Start-up loads the profile: from a data folder of the test's own.
        DataFolder::SetRoot(test::MakeTempFolder("data"));
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        auto root = std::make_unique<RootGameScript>();
        mRoot = root.get();
        mEngine.SetRootScript(std::move(root));
    }
    // Takes the root script out while the systems and the context still exist. Members are
    // destroyed in reverse order after this body, the engine last, so a script left in it would
    // outlive both.
    ~InitializationSuperStateTest() override { mEngine.SetRootScript(nullptr); }

    Engine mEngine;
    EngineSystems mSystems;
    GameContext mContext;
    RootGameScript* mRoot = nullptr;
};

TEST_F(InitializationSuperStateTest, StepsOneStagePerFrameAndReachesTheMenuOnFrameTen) {
    using IniState = InitializationSuperState::IniState;
    LogCapture log;
    const GameManager& manager = *mRoot->gameManager();
    // The cast gives null if another class sits in this slot, and the assertion then stops the
    // test before the pointer is used.
    auto* startUp = dynamic_cast<InitializationSuperState*>(manager.GameStatesProcessors(GameManager::GameState::Initialization));
    ASSERT_NE(startUp, nullptr);
    // The stage each frame leaves behind; the world objects appear in frame 5.
    const IniState stages[] = {IniState::DataInitialization, IniState::DataCooldown, IniState::DataCooldown,
                               IniState::ClassInitialization, IniState::Cooldown};
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        mEngine.Step(1.0f / 60.0f);
        // Frames count from 1 and the array from 0. Frames 2 and 3 both end in DataCooldown, and
        // frame 4 ends in ClassInitialization, so the class step does its work in frame 5, where
        // the world objects are first seen.
        EXPECT_EQ(startUp->iniState(), stages[frame - 1]);
        EXPECT_EQ(CommonObjects::isObjectsInitialized(), frame == 5);
        EXPECT_EQ(CommonObjects::runnerController() != nullptr, frame == 5);
    }
    EXPECT_TRUE(mEngine.scene().FindRoot("Debug Exception Reporter"));
    // The stages of these frames are not checked one by one; the two checks that follow show that
    // the switch has not come by the end of frame 9.
    for (int frame = 6; frame <= 9; ++frame) mEngine.Step(1.0f / 60.0f);
    EXPECT_EQ(manager.currentGameState(), GameManager::GameState::Initialization);
    EXPECT_FALSE(manager.initialized());
    mEngine.Step(1.0f / 60.0f);
    EXPECT_EQ(manager.currentGameState(), GameManager::GameState::Menu);
    EXPECT_EQ(manager.stateEnteredFrame(GameManager::GameState::Menu), 10);
    EXPECT_EQ(startUp->state(), BaseGameSuperState::State::ShutDown);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Class Initialization Time : 00:00:"));
    // The capture was opened before the first step, so this covers all ten frames.
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);

    // The class step's time is logged in every build; the other times only in debug builds (the
    // total goes to analytics instead).
    std::vector<std::string> timings;
    for (const LogEntry& entry : log.entries()) {
        const std::string& message = entry.message;
        if (entry.level == LogLevel::Info && message.find("Time") != std::string::npos) {
            // Cutting at the first colon drops the measured time, which differs from run to run.
            // "Class Initialization Time : 00:00:" leaves "Class Initialization Time " with its
            // trailing space, as the expected texts have it.
            timings.push_back(message.substr(0, message.find(':')));
        }
    }
    const std::vector<std::string> expected =
        ApplicationUtils::isDebugBuild()
            ? std::vector<std::string>{"Character Database Initialization Time\nTotal ",
                                       "Tile Database Initialization Time\nTotal ",
                                       "Database Initialization Time\nTotal ", "Data Initialization Time\nTotal ",
                                       "Class Initialization Time ", "Total Initialization Time "}
            : std::vector<std::string>{"Class Initialization Time "};
    // The order counts too: the character and tile databases are reported before the database
    // total that follows them, and the overall total comes last.
    EXPECT_EQ(timings, expected);
}

TEST_F(InitializationSuperStateTest, TheSplashHangsUnderAGuiCameraFromTheFirstFrame) {
    mEngine.Step(1.0f / 60.0f);
    Ref<SceneObject> intro = mEngine.scene().FindRoot("Intro Window");
    ASSERT_TRUE(intro);
    Ref<Camera> camera = intro->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.0f);
    // 32 is 1 << 5, the bit of layer 5, on which the splash is checked below. The two have to
    // agree, or this camera would not draw it.
    EXPECT_EQ(camera->cullingMask, 32);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, -1.0f);
    EXPECT_FLOAT_EQ(camera->depth, 10.0f);
    // Asserted, not just expected, because GetChild(0) needs a child to be there.
    ASSERT_EQ(intro->transform().childCount(), 1u);
    const Transform& splash = intro->transform().GetChild(0);
    EXPECT_EQ(splash.sceneObject().layer(), 5);
    EXPECT_FLOAT_EQ(splash.localScale().x, 0.4210496f);
    EXPECT_FLOAT_EQ(splash.localPosition().z, -0.13f);
    EXPECT_EQ(splash.localEulerAngles(), glm::vec3(90, 180, 0));
}

TEST_F(InitializationSuperStateTest, AMissingSplashIsLoggedAndStartUpGoesOn) {
    LogCapture log;
    // This database is handed to nobody: constructing it is enough to make asset loads go to its
    // empty folder. It has to exist before the first step, in which the splash is loaded.
    AssetDatabase empty(test::MakeTempFolder("noassets"), &mEngine.components());
    for (int frame = 1; frame <= 10; ++frame) mEngine.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Gui/Prorotype/Splash/Splash_Prefab"));
    EXPECT_EQ(mRoot->gameManager()->currentGameState(), GameManager::GameState::Menu);
}

}  // namespace
}  // namespace grim
