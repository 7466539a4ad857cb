// What the obstacle tests share: the world objects the obstacles read (the runner on a road built
// from the pack's tiles in an order the test chooses), registered as start-up registers them, a
// frame step that runs them as the run substate does, an obstacle copied as a tile copies it, and
// the count of an obstacle's allocations.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "game/framework/states/CommonObjects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/Database.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/states/RootGameScript.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/TilePool.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim::test {

class RunRoadFixture : public WorldFixture {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    RunRoadFixture() {
        Database::Sound().Initialize();
        Database::Characters().Initialize(false);
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        ProfileManager::Initialize({});
        SoundSystem::Initialize(mManager, RootGameScript::SoundSources());
        CommonObjects::SetSceneCamera(std::make_unique<SceneCamera>());
        CommonObjects::SetRunnerController(std::make_unique<RoadRunner>(*CommonObjects::sceneCamera()));
        CommonObjects::SetPathDesigner(std::make_unique<PathDesigner>(Database::Tiles().catalog()));
        CommonObjects::SetPathController(std::make_unique<RoadBuilder>(runner(), RoadBuilder::ReleaseMenuEnviromentHandler(), designer()));
        runner().SetPathController(CommonObjects::pathController());
        // The pool's copies start (and the cars among them switch themselves off) before any is placed.
        mEngine.Step(0.0f);
    }

    static RoadRunner& runner() { return *CommonObjects::runnerController(); }
    static RoadBuilder& road() { return *CommonObjects::pathController(); }
    static PathDesigner& designer() { return *CommonObjects::pathDesigner(); }

    static Tile* Named(const std::string& iName) {
        for (const auto& [id, tile] : Database::Tiles().catalog().TilesDictionary) {
            if (tile->sceneObject().name() == iName) return tile;
        }
        return nullptr;
    }
    // A run on a road that begins with the named tiles (at most six), in the middle lane.
    void StartRun(std::initializer_list<const char*> iTiles) {
        designer().InitializeSession(mConfig, nullptr);
        designer().ResurrectionReset(false);
        for (const char* name : iTiles) designer().EnqueueTile(Named(name), nullptr);
        road().InitializePath(nullptr);
        // Up to a junction: nothing is built beyond one before the runner commits.
        for (size_t built = 1; built < iTiles.size() && !road().turnPending; ++built) road().BuildTile();
        runner().StartRun(std::make_shared<SessionStats>(1, 0, *mConfig), mConfig, false, false);
    }
    // The path entry holding the named tile; -1 when none is built.
    static int IndexOf(const std::string& iName) {
        for (int index = 0; index <= road().pathHeadIndex(); ++index) {
            if (Tile* tile = TileAt(index); tile && tile->sceneObject().name() == iName) return index;
        }
        return -1;
    }
    static Tile* TileAt(int iIndex) {
        BezierCurve* rail = nullptr;
        Tile* tile = nullptr;
        road().GetTile(iIndex, rail, tile);
        return tile;
    }
    // The first obstacle of kind T on a built entry.
    template <typename T>
    static T* ObstacleOn(int iIndex) {
        Tile* tile = TileAt(iIndex);
        if (!tile) return nullptr;
        for (const Ref<Obstacle>& obstacle : tile->obstacles) {
            if (T* found = obstacle ? obstacle->template As<T>() : nullptr) return found;
        }
        return nullptr;
    }
    // An obstacle as a tile copies it: an inert source with a box collider, readied by iReady, made
    // live at iPosition, started and placed.
    template <typename T, typename Ready>
    T& PlaceCopy(const char* iName, const glm::vec3& iPosition, Ready&& iReady) {
        SceneObject source(iName);
        source.AddComponent<BoxCollider>();
        iReady(*source.AddComponent<T>());
        Ref<SceneObject> placed = mEngine.scene().Instantiate(source);
        placed->transform().SetPosition(iPosition);
        mEngine.Step(0.0f);
        T& obstacle = *placed->template GetComponent<T>();
        obstacle.onPathPlacement();
        return obstacle;
    }
    // What iObstacle's own frames allocate over iFrames engine frames.
    long ObstacleFrameAllocations(Obstacle& iObstacle, int iFrames) {
        long allocations = 0;
        for (int frame = 0; frame < iFrames; ++frame) {
            mEngine.Step(FrameTime);
            const long before = AllocationCount();
            iObstacle.ObsticleUpdate(FrameTime);
            allocations += AllocationCount() - before;
        }
        return allocations;
    }
    // One frame of the run: physics and hooks, then the runner, then the road with its obstacles.
    void Step() {
        mEngine.Step(FrameTime);
        runner().Update(FrameTime);
        road().Update(FrameTime);
    }

    // What played on the recording audio backend.
    NullAudioBackend& sounds() { return static_cast<NullAudioBackend&>(mSystems.audio().backend()); }
    bool Played(const std::string& iClip) {
        for (const AudioPlayRecord& play : sounds().plays()) {
            if (play.clip == iClip) return true;
        }
        return false;
    }

    GameManager mManager;
    std::shared_ptr<SessionConfig> mConfig = std::make_shared<SessionConfig>();
};

}  // namespace grim::test
