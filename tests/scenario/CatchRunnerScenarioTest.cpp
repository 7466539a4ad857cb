#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSubstatePause.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/framework/states/RunSuperState.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/LocalLoader.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ProfileSerializer.h"
#include "game/player/ShopManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/run/NewRunGui.h"
#include "game/screens/run/PauseGui.h"
#include "engine/render/Camera.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/MenuGameFixture.h"

namespace grim {
namespace {

using Resources = std::map<Resource, int>;

// The whole game at the menu with the tutorial done; the runner cannot die and takes the turns, so
// the run lasts as long as the test plays it.
class CatchRunnerScenarioTest : public test::MenuGameFixture {
public:
    void SetUp() override {
        MenuGameFixture::SetUp();
        if (HasFatalFailure()) return;
        Platform::Current().preferences().SetInt("Debug Gui UnKillable", 1);
        Platform::Current().preferences().SetInt("Debug Gui Autoturn", 1);
        // A road on which the hunting monster meets no pit: the switch above spares the runner its
        // crashes, not a monster its falls.
        Random::Shared().Seed(2);
        // A player who has upgraded the character's boosts, so the road carries them.
        for (auto boost : {CharacterWindowUI::BoostType::Magnet, CharacterWindowUI::BoostType::Shield,
                           CharacterWindowUI::BoostType::PotionEnchanter, CharacterWindowUI::BoostType::ScoreBoost}) {
            ASSERT_TRUE(ProfileManager::UpgradeCharacter(runner().characterAvatar(), boost));
        }
    }

    // A frame in which the player tilts towards the most valuable pick-up a few steps ahead: a
    // boost or a gem before a coin, the nearest first.
    void SteeredFrame() {
        const PickUp* best = nullptr;
        int bestRank = 0;
        float bestAhead = 0.0f;
        for (const PickUp* pickUp : CommonObjects::pickupManager()->activePickUps()) {
            const glm::vec3 local = runner().InverseTransformPoint(pickUp->position());
            if (local.x < 0.2f || local.x > 6.0f) continue;
            const int rank = pickUp->type() == PickUp::Type::Coin || pickUp->type() == PickUp::Type::SuperCoin ? 1 : 2;
            if (rank > bestRank || (rank == bestRank && local.x < bestAhead)) {
                best = pickUp;
                bestRank = rank;
                bestAhead = local.x;
            }
        }
        float tilt = 0.0f;
        if (best) tilt = std::clamp(runner().InverseTransformPoint(best->position()).z / RoadRunner::RoadWidth, -1.0f, 1.0f);
        runner().ProcessSideStepMovementInput(tilt);
        mGame.Step();
    }
    void Tap(float iX, float iY) {
        runner().ProcessTouchInput(Touch{0, {iX, iY}, TouchPhase::Began});
        SteeredFrame();
        runner().ProcessTouchInput(Touch{0, {iX, iY}, TouchPhase::Ended});
        SteeredFrame();
    }
    static int BoostsTaken(const SessionStats& iStats) {
        return iStats.pickUpCoinEnchanter + iStats.pickUpCoinMagnet + iStats.pickUpShield + iStats.pickUpScoreBoost;
    }
    static Resources Held(PlayerProfile& iProfile) {
        Resources held;
        for (Resource resource : {Resource::Coins, Resource::Gems, Resource::Magnet, Resource::PotionEnchanter, Resource::Shield,
                                  Resource::ScoreBoost, Resource::Eye, Resource::Brain}) {
            held[resource] = *iProfile.ResourceCounter(resource);
        }
        return held;
    }

};

TEST_F(CatchRunnerScenarioTest, ARunCollectsCoinsAndABoostCatchesTheChasedCharacterAndThePlayerKeepsItAll) {
    const Resources before = Held(*ProfileManager::profile());
    std::vector<CastleManager::PriceConstructor> captureReward;
    auto captured = ShopManager::VezoCaptureRewarded().Add(
        [&](std::vector<CastleManager::PriceConstructor>& iReward) { captureReward.insert(captureReward.end(), iReward.begin(), iReward.end()); });
    ASSERT_NO_FATAL_FAILURE(StartRun());
    const std::shared_ptr<SessionStats> stats = run().sessionStats();

    // Coins and at least one boost, steering for them: boosts lie at the ends of the coin arcs over
    // obstacles, so some roads take minutes to bring one.
    for (int frame = 0; frame < 60 * 240 && (BoostsTaken(*stats) == 0 || frame < 60 * 15); ++frame) SteeredFrame();
    ASSERT_GT(BoostsTaken(*stats), 0);
    ASSERT_GT(stats->coins, 0);

    // The monster, from a stored charge by three presses of the transform key, then tapping the
    // screen to close in until the chased character is caught; a road rebuilt at a junction hides
    // him for the rest of that monster's time, so the player transforms again.
    for (int attempt = 0; attempt < 4 && stats->vezoCatch == 0; ++attempt) {
        for (int press = 0; press < 3 && !runner().isInMonsterMode(); ++press) {
            runner().ProcessMovementActionInput(InterpretedAction::MutantTrtansform);
            SteeredFrame();
        }
        ASSERT_TRUE(runner().isInMonsterMode());
        while (stats->vezoCatch == 0 && runner().isInMonsterMode()) Tap(200.0f, 300.0f);
    }
    ASSERT_EQ(stats->vezoCatch, 1);
    EXPECT_EQ(CommonObjects::catchRunner()->status(), CatchRunner::Status::PunchFlying);
    // The run ends while the reward bag is still in the air.
    ASSERT_TRUE(captureReward.empty());
    run().runSubstate().runGui().PressPauseButton();
    mGame.Step();
    dynamic_cast<RunSubstatePause&>(*run().substate(RunSuperState::SubState::Pause)).pauseGui().PressExitButton();
    mGame.Step();
    auto* popup = dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup());
    ASSERT_NE(popup, nullptr);
    const Ref<Camera> camera = popup->guiCamera();
    popup->OnInputClick(camera->ScreenPointToRay(camera->WorldToScreenPoint(popup->acceptButton()->position())));
    for (int frame = 0; frame < 10 && manager().currentGameState() != GameManager::GameState::Menu; ++frame) mGame.Step();
    ASSERT_EQ(manager().currentGameState(), GameManager::GameState::Menu);
    ASSERT_EQ(captureReward.size(), 3u);

    // The file holds the run's coins (capped by those spawned), its gems and every reward of the
    // run, the capture's three boost resources among them.
    const std::optional<std::string> saved = LocalLoader().Load(LocalLoader::LoadingType::Normal);
    ASSERT_TRUE(saved);
    std::unique_ptr<PlayerProfile> readBack;
    ASSERT_TRUE(ProfileSerializer().DeserializeProfile(*saved, readBack));
    Resources expected = before;
    expected[Resource::Coins] += stats->coins;
    expected[Resource::Gems] += stats->gems;
    for (const CastleManager::PriceConstructor& reward : stats->resources) expected[reward.resourceType] += reward.value;
    // The capture's rewards (doubled by an ability, if the run has it) are among the run's.
    for (const CastleManager::PriceConstructor& reward : captureReward) {
        EXPECT_TRUE(std::any_of(stats->resources.begin(), stats->resources.end(),
                                [&](const CastleManager::PriceConstructor& iRecorded) { return iRecorded.resourceType == reward.resourceType; }));
        EXPECT_GT(expected[reward.resourceType], before.at(reward.resourceType));
    }
    EXPECT_EQ(Held(*readBack), expected);
    EXPECT_LE(stats->coins, CommonObjects::pickupManager()->totalCoinsSpawned());
}

}  // namespace
}  // namespace grim
