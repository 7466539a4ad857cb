/*
 * Runs start-up as a small step machine driven by the game manager's updates. Initialize puts up
 * the splash camera, and each Update then performs one step or counts one cool-down frame. The
 * data step must precede the class step, which builds the world objects from the tile catalog. The
 * last step has the manager build the other states and requests the menu; Shutdown then passes the
 * splash camera's object to the menu state, which removes it. Step lengths are measured on the way
 * and logged.
 */
#include "game/framework/states/InitializationSuperState.h"
#include "game/framework/states/RootGameScript.h"

#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/framework/ExceptionTracker.h"
#include "game/framework/GameConfig.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/SceneObjectExtensions.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiCameraRig.h"
#include "game/gameplay/CarObstacle.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/player/services/NotificationsController.h"
#include "game/player/services/PlatformGameService.h"
#include "game/world/TileDatabase.h"
#include "game/world/TilePool.h"

namespace grim {

namespace {
// Runs one timed step and returns how long it took.
template <typename F>
TimeSpan Timed(F&& iStep) {
    // A step that throws passes its exception on to the caller and yields no time.
    Stopwatch watch;
    watch.Start();
    iStep();
    watch.Stop();
    return watch.Elapsed();
}
}  // namespace

Ref<Camera> InitializationSuperState::CreateCamera(const std::string& iName) {
    return GuiCameraRig::CreateCamera(iName, GuiCameraRig::Settings{.depth = 10.0f});
}

Ref<Camera> InitializationSuperState::LoadSplashCamera() {
    Ref<Camera> camera = CreateCamera("Intro Window");
    camera->transform().SetPosition({0, 0, 0});
    auto splash = AssetDatabase::Current().Load<SceneTemplate>(SplashPrefabLocation);
    // A missing splash is logged and the bare camera is returned, so start-up goes on without the
    // picture.
    if (!splash) {
        Log::Error(std::string("InitializationSuperState: Unable to load splash at ") + SplashPrefabLocation);
        return camera;
    }
    // The splash becomes a child of the camera, so destroying the camera's object later removes
    // both. The local placement below is relative to that camera.
    Ref<SceneObject> instance = Engine::Current().scene().Instantiate(splash->root(), &camera->transform());
    // The children need the layer too, or the GUI camera would not draw them.
    SceneObjectExtensions::SetHierarchyLayer(*instance, GuiSpace::Layer);
    instance->transform().SetLocalScale(glm::vec3(0.4210496f));
    instance->transform().SetLocalPosition({0.0f, 0.04f, -0.13f});
    instance->transform().SetLocalEulerAngles(GuiSpace::FacingCamera);
    return camera;
}

void InitializationSuperState::Initialize() {
    mSplashCamera = LoadSplashCamera();
    mIniState = IniState::WarmUp;
    mCooldownFrames = 0;
    mState = State::Initialized;
    // Restarted after the splash has loaded, so the total reported in Shutdown leaves that load
    // out.
    mStopwatch.Restart();
}

void InitializationSuperState::InitializeExceptionReporter() {
    Ref<SceneObject> reporter = Engine::Current().scene().CreateObject("Debug Exception Reporter");
    reporter->AddComponent<ExceptionTracker>();
}

void InitializationSuperState::InitializeGuiFPSCounter() {
    // The counter component comes with the debug tools; the object already carries their name.
    Engine::Current().scene().CreateObject("Debug Gui FPS");
}

void InitializationSuperState::InitializeData() {
    // The configuration is loaded outside the timed steps, so the logged total is the sum of the
    // other three only.
    GameConfig::Initialize();
    const TimeSpan database = Timed([] { Database::Initialize(); });
    const TimeSpan tilePool = Timed([] {
        TilePool::Initialize();
        TilePool::ReadyForDesigner();
    });
    const TimeSpan textManager = Timed([] { TextManager::Initialize(); });
    // The state advances after the loads have returned; an exception above leaves it at
    // DataInitialization.
    mIniState = IniState::DataCooldown;
    if (ApplicationUtils::isDebugBuild()) {
        Log::Info("Data Initialization Time\nTotal : " + (database + tilePool + textManager).ToHoursMinutesSeconds() +
                  "\nDatabase : " + database.ToHoursMinutesSeconds() + "\nTilePool : " +
                  tilePool.ToHoursMinutesSeconds() + "\nTextManager : " + textManager.ToHoursMinutesSeconds());
    }
}

void InitializationSuperState::InitializeClasses() {
    const TimeSpan taken = Timed([this] {
        ProfileManager::Initialize(mSplashCamera);
        ProfileManager::ValidateProfile();
        ShopManager::Initialize();
        SoundSystem::Initialize(mGameManager, RootGameScript::SoundSources());
        // The pooled road's cars were made before there was sound: their loops now, not at a placement.
        CarObstacle::CreateMotorLoops();
        // Needs the tile database filled by InitializeData.
        CommonObjects::Initialize(Database::Tiles().catalog());
        // The profile is validated a second time, now with the shop and the world objects in
        // place.
        ProfileManager::ValidateProfile();
        // Only these two services may fail without stopping start-up: their errors are logged and
        // the step completes. An exception from anything above leaves the method before the state
        // advances.
        try {
            AnalyticsManager::Initialize();
            NotificationsController::UpdateNotifications();
        } catch (const GameError& error) {
            // This error brings its own stack trace; the other handlers capture one here, at the
            // point of catching.
            Log::Error(std::string("Initialization Error: ") + error.what() + " " + error.stackTrace());
        } catch (const std::exception& error) {
            Log::Error(std::string("Initialization Error: ") + error.what() + " " + StackTrace::Capture());
        } catch (...) {
            Log::Error("Initialization Error: unknown exception " + StackTrace::Capture());
        }
    });
    mIniState = IniState::Cooldown;
    Log::Info("Class Initialization Time : " + taken.ToHoursMinutesSeconds());
}

// Progress is counted in calls, not in time. Call 1 warms up, call 2 loads data, calls 3 and 4
// cool down, call 5 builds the classes and calls 6 to 10 cool down again, the tenth requesting the
// menu.
void InitializationSuperState::Update(float) {
    mState = State::Running;
    switch (mIniState) {
        case IniState::WarmUp:
            mIniState = IniState::DataInitialization;
            // The tracker enters the scene one update ahead of the data load, so it is there when
            // the heavy steps run.
            InitializeExceptionReporter();
            break;
        case IniState::DataInitialization:
            InitializeData();
            break;
        case IniState::DataCooldown:
            // The counter reaches 2 on the second cool-down call, and is cleared because the later
            // cool-down uses it too.
            if (++mCooldownFrames > 1) {
                mIniState = IniState::ClassInitialization;
                mCooldownFrames = 0;
            }
            break;
        case IniState::ClassInitialization:
            InitializeClasses();
            break;
        case IniState::Cooldown:
            // Equality makes this run once even if further updates follow. The manager has to be
            // initialized before the menu is requested, or the request would log an error.
            if (++mCooldownFrames == 5) {
                mGameManager.Initialize();
                mGameManager.SetNextGameState(GameManager::GameState::Menu);
                PlatformGameService::Initialize();
            }
            break;
    }
}

void InitializationSuperState::ProcessInput(const Touch&, InterpretedAction, float) {}

// Normally runs in the same manager update as the last step, since the manager sees the new
// request as soon as Update returns.
void InitializationSuperState::Shutdown() {
    // What start-up decoded ahead and nothing asked for is not kept for the rest of the game.
    if (AssetDatabase::Exists()) AssetDatabase::Current().FinishPrefetch();
    IntroTransitionParameters parameters;
    // Without a camera the root stays empty, yet the parameters are still sent.
    if (mSplashCamera) parameters.splashScreenRoot = mSplashCamera->sceneObject().ref();
    // The menu receives these before its Initialize, so it already knows of the splash in its
    // first update.
    if (BaseGameSuperState* menu = mGameManager.GameStatesProcessors(GameManager::GameState::Menu)) {
        menu->SetParameters(parameters);
    }
    mStopwatch.Stop();
    // Debug builds log the total; other builds record it through analytics instead.
    if (ApplicationUtils::isDebugBuild()) {
        Log::Info("Total Initialization Time : " + mStopwatch.Elapsed().ToHoursMinutesSeconds());
    } else {
        AnalyticsManager::RecordInitializationTime(static_cast<float>(mStopwatch.Elapsed().TotalSeconds()));
    }
    mState = State::ShutDown;
}

}  // namespace grim
