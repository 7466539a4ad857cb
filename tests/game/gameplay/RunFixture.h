// The world objects built on the content pack with its tile sets, and a run started on a fresh road
// as the run state starts one after a resurrection (no slow start, no menu blend); a frame steps
// the runner, the chased character, the road, the pick-ups and the effects in the run's order.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/CommonObjects.h"
#include "game/framework/Database.h"
#include "game/framework/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundDatabase.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/CastleManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/TileDatabase.h"
#include "game/world/TilePool.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class RunFixture : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    RunFixture() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Random::Shared().Seed(23);
        DataFolder::SetRoot(MakeTempFolder("data"));
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        ProfileManager::profile()->tutorialState = TutorialController::TutorialState::Completed;
        Database::Sound().Initialize();
        Database::Characters().Initialize(false);
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        CommonObjects::Initialize(Database::Tiles().catalog());
        mCaptureRewards = ShopManager::VezoCaptureRewarded().Add(
            [this](std::vector<CastleManager::PriceConstructor>&) { captureRewardTimes.push_back(mTime); });
        mConfig = std::make_shared<SessionConfig>();
        mStats = std::make_shared<SessionStats>(0, 0, *mConfig);
        Pickups().InitializeSession(mConfig, mStats);
        CommonObjects::pathDesigner()->InitializeSession(mConfig, mStats);
        Road().InitializePath(nullptr);
        Runner().StartRun(mStats, mConfig, false, false);
        // The road's obstacles never end these runs.
        Runner().SetDebugUnkillable(true);
        Runner().SetDebugAutoTurn(true);
        Chased().StartRun(mStats, false);
    }

    RoadRunner& Runner() { return *CommonObjects::runnerController(); }
    CatchRunner& Chased() { return *CommonObjects::catchRunner(); }
    RoadBuilder& Road() { return *CommonObjects::pathController(); }
    PickUpManager& Pickups() { return *CommonObjects::pickupManager(); }
    SessionStats& Stats() { return *mStats; }

    void Frame(float iDeltaTime = Dt) {
        mTime += iDeltaTime;
        Runner().Update(iDeltaTime);
        Chased().Update(iDeltaTime);
        Road().UpdatePath(iDeltaTime);
        Pickups().Update(iDeltaTime);
        CommonObjects::fxManager()->Update(iDeltaTime);
    }
    void Frames(float iSeconds) {
        for (float elapsed = 0.0f; elapsed < iSeconds - 1e-4f; elapsed += Dt) Frame();
    }
    // The point of the road iDistance ahead of the runner, as the road builder samples it.
    glm::vec3 RoadPointAhead(float iDistance, int* outIndex = nullptr) {
        Tile* tile = nullptr;
        BezierCurve* rail = nullptr;
        float length = 0.0f;
        int index = 0;
        bool outOfBounds = false;
        Road().GetTileAtDistanceFrom(Runner().tileIndex(), Runner().activeRail(), Runner().tileLength(), iDistance, tile, rail, length, index,
                                     outOfBounds);
        if (outIndex) *outIndex = index;
        return tile && rail ? tile->TransformRail(*rail, length) : glm::vec3(0.0f);
    }

    Engine mEngine;
    EngineSystems mSystems{mEngine, AssetsRoot()};
    GameContext mContext;
    std::shared_ptr<SessionConfig> mConfig;
    std::shared_ptr<SessionStats> mStats;
    float mTime = 0.0f;
    std::vector<float> captureRewardTimes;
    CallbackListSubscription mCaptureRewards;
};

}  // namespace grim::test
