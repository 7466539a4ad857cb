/*
 * Builds the world objects in dependency order and keeps them in one state record that the static
 * getters and setters reach through the game context. Initialize passes earlier objects by
 * reference into the constructors of later ones, so its order is a requirement, not a style. The
 * one cycle, between runner and road builder, is closed by a separate call once both exist. Event
 * subscription and the menu scene's own initialization come last, when the slots have been
 * assigned.
 */
#include "game/framework/states/CommonObjects.h"

#include "engine/core/Log.h"
#include "game/framework/GameContext.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/player/ChallengeController.h"
#include "game/player/services/AdController.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/MenuEnvironment.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"

namespace grim {

namespace {
// Looked up in the current game context on each call; no reference to the state is cached here.
CommonObjects::State& Self() { return GameContext::State<CommonObjects::State>(); }
}  // namespace

// Constructor and destructor are defined here because destroying the unique pointers needs the
// complete types, which the header only forward declares.
CommonObjects::State::State() = default;
CommonObjects::State::~State() = default;

void CommonObjects::Initialize(TileCatalog& iTileCatalog) {
    // The flag is raised on the last line of this method, so it still reads false while the
    // objects are being built.
    if (isObjectsInitialized()) {
        Log::Error("CommonObjects Initialization: Attempt to initialize already initialized objects.");
        return;
    }
    SetChallengeController(std::make_unique<ChallengeController>());
    SetMenuEnvironment(std::make_unique<MenuEnvironment>());
    SetSceneCamera(std::make_unique<SceneCamera>());
    // The camera getter is dereferenced here, so its slot must be filled first.
    SetRunnerController(std::make_unique<RoadRunner>(*sceneCamera()));
    SetPathDesigner(std::make_unique<PathDesigner>(iTileCatalog));
    // The release handler below captures this raw pointer instead of asking the registry again.
    // The menu scene must therefore outlive the road builder, which the member order in State
    // ensures.
    MenuEnvironment* menu = menuEnvironment();
    SetPathController(std::make_unique<RoadBuilder>(
        *runnerController(), [menu](Tile* iTile) { menu->EnvironmentReleaseHandler(iTile); }, *pathDesigner()));
    // The builder took the runner in its constructor, so the runner can only learn of the builder
    // afterwards.
    runnerController()->SetPathController(pathController());
    SetPickupManager(std::make_unique<PickUpManager>(*runnerController()));
    SetCatchRunner(std::make_unique<CatchRunner>(*pathController(), *runnerController(), *pickupManager()));
    SetTutorialController(std::make_unique<TutorialController>(*runnerController()));
    SetFxManager(std::make_unique<FxManager>(*sceneCamera(), *runnerController(), *catchRunner()));
    SetAdController(AdController::CreateAdController());
    sceneCamera()->SubscribeToEvents();
    menu->Initialize();
    Self().isObjectsInitialized = true;
}

// The getters lend raw pointers; ownership stays with the state, so a pointer is good only until
// its slot is reassigned or the state goes.
RoadRunner* CommonObjects::runnerController() { return Self().runnerController.get(); }
CatchRunner* CommonObjects::catchRunner() { return Self().catchRunner.get(); }
RoadBuilder* CommonObjects::pathController() { return Self().pathController.get(); }
MenuEnvironment* CommonObjects::menuEnvironment() { return Self().menuEnvironment.get(); }
PickUpManager* CommonObjects::pickupManager() { return Self().pickupManager.get(); }
SceneCamera* CommonObjects::sceneCamera() { return Self().sceneCamera.get(); }
PathDesigner* CommonObjects::pathDesigner() { return Self().pathDesigner.get(); }
ChallengeController* CommonObjects::challengeController() { return Self().challengeController.get(); }
TutorialController* CommonObjects::tutorialController() { return Self().tutorialController.get(); }
FxManager* CommonObjects::fxManager() { return Self().fxManager.get(); }
AdController* CommonObjects::adController() { return Self().adController.get(); }
bool CommonObjects::isObjectsInitialized() { return Self().isObjectsInitialized; }

// Assigning destroys the object held before. Objects already constructed with the old runner may
// still refer to it, so replace them as well.
void CommonObjects::SetRunnerController(std::unique_ptr<RoadRunner> iRunnerController) {
    Self().runnerController = std::move(iRunnerController);
}
void CommonObjects::SetCatchRunner(std::unique_ptr<CatchRunner> iCatchRunner) { Self().catchRunner = std::move(iCatchRunner); }
void CommonObjects::SetPathController(std::unique_ptr<RoadBuilder> iPathController) {
    Self().pathController = std::move(iPathController);
}
void CommonObjects::SetMenuEnvironment(std::unique_ptr<MenuEnvironment> iMenuEnvironment) {
    Self().menuEnvironment = std::move(iMenuEnvironment);
}
void CommonObjects::SetPickupManager(std::unique_ptr<PickUpManager> iPickupManager) {
    Self().pickupManager = std::move(iPickupManager);
}
void CommonObjects::SetSceneCamera(std::unique_ptr<SceneCamera> iSceneCamera) { Self().sceneCamera = std::move(iSceneCamera); }
void CommonObjects::SetPathDesigner(std::unique_ptr<PathDesigner> iPathDesigner) {
    Self().pathDesigner = std::move(iPathDesigner);
}
void CommonObjects::SetChallengeController(std::unique_ptr<ChallengeController> iChallengeController) {
    Self().challengeController = std::move(iChallengeController);
}
void CommonObjects::SetTutorialController(std::unique_ptr<TutorialController> iTutorialController) {
    Self().tutorialController = std::move(iTutorialController);
}
void CommonObjects::SetFxManager(std::unique_ptr<FxManager> iFxManager) { Self().fxManager = std::move(iFxManager); }
// Unlike the other setters this one stores a reference to a component that the scene owns.
void CommonObjects::SetAdController(Ref<AdController> iAdController) { Self().adController = std::move(iAdController); }

}  // namespace grim
