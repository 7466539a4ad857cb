// The world objects built on the content pack with its tile sets, as start-up builds them, with a
// run's settings and statistics handed to the pick-up manager; the runner stands still where it was
// built, so pick-ups are placed relative to its avatar and its forward axis (+x at rest).
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/CommonObjects.h"
#include "game/world/Database.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundDatabase.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/CastleManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/world/TileDatabase.h"
#include "game/world/TilePool.h"
#include "tests/support/TestEnvironment.h"

namespace grim::test {

class PickUpFixture : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    PickUpFixture() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        Random::Shared().Seed(17);
        DataFolder::SetRoot(MakeTempFolder("data"));
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        ProfileManager::profile()->tutorialState = TutorialController::TutorialState::Completed;
        Database::Sound().Initialize();
        Database::Characters().Initialize(false);
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        CommonObjects::Initialize(Database::Tiles().catalog());
        mMilestoneRewards = ShopManager::MilestoneRewarded().Add(
            [this](std::vector<CastleManager::PriceConstructor>&) { milestoneRewardTimes.push_back(mTime); });
        mCaptureRewards = ShopManager::VezoCaptureRewarded().Add(
            [this](std::vector<CastleManager::PriceConstructor>&) { captureRewardTimes.push_back(mTime); });
        StartSession(1);
    }

    PickUpManager& Manager() { return *CommonObjects::pickupManager(); }
    RoadRunner& Runner() { return *CommonObjects::runnerController(); }
    SessionStats& Stats() { return *mStats; }

    // A new run whose four boosts have iBoostLevel.
    void StartSession(int iBoostLevel) {
        mConfig = std::make_shared<SessionConfig>();
        mConfig->magnetBoostLevel = mConfig->enchanterBoostLevel = mConfig->shieldBoostLevel = mConfig->scoreBoost = iBoostLevel;
        mStats = std::make_shared<SessionStats>(0, 0, *mConfig);
        Manager().InitializeSession(mConfig, mStats);
    }
    // A world point at (forward, up, left) from the runner's avatar.
    glm::vec3 Near(float iForward, float iUp, float iLeft = 0.0f) {
        return Runner().avatarPosition() + glm::vec3(iForward, iUp, iLeft);
    }
    static PickupSpawn Planned(PickUp::Type iType) { return PickupSpawn(iType, PickupSpawn::Lane::Middle, 0.0f, 0.0f, 0.0f); }
    void Place(PickUp::Type iType, const glm::vec3& iPosition) { Manager().Spawn(Planned(iType), iPosition); }
    virtual ~PickUpFixture() = default;
    // The manager and the effects stepped together, as the run substate steps them.
    virtual void Frame(float iDeltaTime = Dt) {
        mTime += iDeltaTime;
        Manager().Update(iDeltaTime);
        CommonObjects::fxManager()->Update(iDeltaTime);
    }
    void Frames(float iSeconds) {
        for (float elapsed = 0.0f; elapsed < iSeconds - 1e-4f; elapsed += Dt) Frame();
    }
    size_t ActiveOfType(PickUp::Type iType) const {
        size_t count = 0;
        for (const PickUp* pickUp : CommonObjects::pickupManager()->activePickUps()) count += pickUp->type() == iType ? 1 : 0;
        return count;
    }

    Engine mEngine;
    EngineSystems mSystems{mEngine, AssetsRoot()};
    GameContext mContext;
    std::shared_ptr<SessionConfig> mConfig;
    std::shared_ptr<SessionStats> mStats;
    float mTime = 0.0f;
    std::vector<float> milestoneRewardTimes;
    std::vector<float> captureRewardTimes;
    CallbackListSubscription mMilestoneRewards;
    CallbackListSubscription mCaptureRewards;
};

}  // namespace grim::test
