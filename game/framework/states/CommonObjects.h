// The registry of the world's single objects (runner, chased character, road builder, menu scene,
// pick-ups, camera, path designer, challenges, tutorial, effects, ads). Start-up fills it once,
// wiring the objects to each other in a fixed order; every subsystem reads it afterwards. Reached
// statically; its state lives in the game context. Each getter yields null before Initialize.
#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace grim {

class AdController;
class CatchRunner;
class ChallengeController;
class FxManager;
class MenuEnvironment;
class PathDesigner;
class PickUpManager;
class RoadBuilder;
class RoadRunner;
class SceneCamera;
class TileCatalog;
class TutorialController;

class CommonObjects {
public:
    // Creates and wires the world objects; a second call logs an error and changes nothing.
    static void Initialize(TileCatalog& iTileCatalog);

    static RoadRunner* runnerController();
    static CatchRunner* catchRunner();
    static RoadBuilder* pathController();
    static MenuEnvironment* menuEnvironment();
    static PickUpManager* pickupManager();
    static SceneCamera* sceneCamera();
    static PathDesigner* pathDesigner();
    static ChallengeController* challengeController();
    static TutorialController* tutorialController();
    static FxManager* fxManager();
    static AdController* adController();
    static bool isObjectsInitialized();

    static void SetRunnerController(std::unique_ptr<RoadRunner> iRunnerController);
    static void SetCatchRunner(std::unique_ptr<CatchRunner> iCatchRunner);
    static void SetPathController(std::unique_ptr<RoadBuilder> iPathController);
    static void SetMenuEnvironment(std::unique_ptr<MenuEnvironment> iMenuEnvironment);
    static void SetPickupManager(std::unique_ptr<PickUpManager> iPickupManager);
    static void SetSceneCamera(std::unique_ptr<SceneCamera> iSceneCamera);
    static void SetPathDesigner(std::unique_ptr<PathDesigner> iPathDesigner);
    static void SetChallengeController(std::unique_ptr<ChallengeController> iChallengeController);
    static void SetTutorialController(std::unique_ptr<TutorialController> iTutorialController);
    static void SetFxManager(std::unique_ptr<FxManager> iFxManager);
    static void SetAdController(Ref<AdController> iAdController);

    // Members in creation order, so they are destroyed in reverse: nothing outlives what it refers to.
    struct State {
        State();
        ~State();
        std::unique_ptr<ChallengeController> challengeController;
        std::unique_ptr<MenuEnvironment> menuEnvironment;
        std::unique_ptr<SceneCamera> sceneCamera;
        std::unique_ptr<RoadRunner> runnerController;
        std::unique_ptr<PathDesigner> pathDesigner;
        std::unique_ptr<RoadBuilder> pathController;
        std::unique_ptr<PickUpManager> pickupManager;
        std::unique_ptr<CatchRunner> catchRunner;
        std::unique_ptr<TutorialController> tutorialController;
        std::unique_ptr<FxManager> fxManager;
        // A component: the scene owns it.
        Ref<AdController> adController;
        bool isObjectsInitialized = false;
    };
};

}  // namespace grim
