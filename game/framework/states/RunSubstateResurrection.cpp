/*
 * Keeps the world moving behind the offer and turns the screen's callbacks into requests to
 * RunSuperState, either to end the session or to resurrect the runner. Price and potion refill are
 * worked out from the session's resurrection count at each use, not stored. The gem and free paths
 * resurrect at once, whereas the video path only sets a token that a later Update redeems. If the
 * gems cannot be paid, a suggestion popup opens and the payment can be tried again from there.
 */
#include "game/framework/states/RunSubstateResurrection.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/RunSuperState.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/gui/PopupManager.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/player/services/AdController.h"
#include "game/screens/run/ResurrectionGui.h"
#include "game/shop/ProcessSuggestion.h"
#include "game/shop/SuggestionPopup.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/RoadBuilder.h"

namespace grim {

RunSubstateResurrection::RunSubstateResurrection(RunSuperState& iStateManager)
    : RunSubstate(iStateManager), mResurrectionGui(std::make_unique<ResurrectionGui>()) {
    // The subscriptions are declared after the screen, so they are destroyed before it and no
    // callback can reach a half-destroyed substate through them.
    mReturnToMenu = mResurrectionGui->ReturnToMenu.Add([this] { mStateManager.EndSession(); });
    mResurrectRunner = mResurrectionGui->ResurrectRunner.Add([this] { TryResurrect(); });
    mResurrectWithRV = mResurrectionGui->ResurrectWithRV.Add([this] { TryResurrectWithRV(); });
    mFreeResurrect = mResurrectionGui->FreeResurrect.Add([this] { FreeResurrect(); });
    mResurrectionGui->Update(0.0f);
}

RunSubstateResurrection::~RunSubstateResurrection() = default;

void RunSubstateResurrection::Initialize() { mState = State::Initialized; }

std::shared_ptr<SessionConfig> RunSubstateResurrection::sessionConfig() const { return mStateManager.sessionConfig(); }

// Missing statistics count as no resurrections. The price is 2 gems at a count of 0, 4 at 1 and 8
// at 3; from 1073741822 on it stays at the largest int.
int RunSubstateResurrection::GetResurrectionPrice() const {
    const auto& stats = mStateManager.sessionStats();
    const int resurrections = stats ? stats->resurrections : 0;
    // Saturates instead of wrapping after an absurd number of resurrections.
    return resurrections >= (std::numeric_limits<int>::max() - 2) / 2 ? std::numeric_limits<int>::max() : 2 + 2 * resurrections;
}

bool RunSubstateResurrection::GetRewardWithCharge() const {
    const auto& stats = mStateManager.sessionStats();
    return !stats || stats->resurrections == 0;
}

void RunSubstateResurrection::AwakeAfterSuspension() {
    const std::shared_ptr<SessionConfig> config = sessionConfig();
    // The free resurrection is offered only when a session configuration exists and still holds
    // its token.
    mResurrectionGui->Start(GetResurrectionPrice(), GetRewardWithCharge(), config && config->freeResurrectionToken);
    mState = State::Initialized;
    const TutorialController* tutorial = CommonObjects::tutorialController();
    // With this override the tutorial resurrects the runner straight away, without payment or a
    // choice by the player.
    if (tutorial && tutorial->resurrectionOverride() == TutorialController::ResurrectionOverride::InstantBlink) {
        mStateManager.ResurrectRunner(GetRewardWithCharge(), false);
    }
    // In this tutorial step the player must be able to pay, so whatever the price check reports as
    // missing goes to ProfileManager::SaveResources. The zero-length Update then steps the screen
    // once after that change without advancing time.
    if (ProfileManager::tutorialState() == TutorialController::TutorialState::Resurrection) {
        CastleManager::Price price;
        price.gems = GetResurrectionPrice();
        std::vector<CastleManager::PriceConstructor> missing;
        if (!ShopManager::CheckCanAffordPrice(price, missing, ShopManager::PriceCheck::AllValues)) {
            ProfileManager::SaveResources(missing);
            Update(0.0f);
        }
    }
    // A token still set at this point would make the next Update resurrect the runner without a
    // video watched for this offer.
    mRVResurrectionToken = false;
}

// Each world object is optional, so the offer also works when some of them do not exist. The
// screen is stepped after the world, and the video token is redeemed last.
void RunSubstateResurrection::Update(float iDeltaTime) {
    mState = State::Running;
    if (SceneCamera* camera = CommonObjects::sceneCamera()) camera->Update(iDeltaTime);
    if (RoadRunner* runner = CommonObjects::runnerController()) runner->Update(iDeltaTime);
    if (CatchRunner* catchRunner = CommonObjects::catchRunner()) catchRunner->Update(iDeltaTime);
    if (RoadBuilder* road = CommonObjects::pathController()) road->UpdatePath(iDeltaTime);
    if (PickUpManager* pickups = CommonObjects::pickupManager()) pickups->Update(iDeltaTime);
    if (FxManager* effects = CommonObjects::fxManager()) effects->Update(iDeltaTime);
    mResurrectionGui->Update(iDeltaTime);
    if (mRVResurrectionToken) {
        // Cleared before the call, so one watched video gives one resurrection.
        mRVResurrectionToken = false;
        mStateManager.ResurrectRunner(GetRewardWithCharge(), true);
    }
}

void RunSubstateResurrection::TryResurrect() {
    const int price = GetResurrectionPrice();
    if (ShopManager::TryResurrect(price)) {
        mStateManager.ResurrectRunner(GetRewardWithCharge(), false);
        return;
    }
    CastleManager::Price missing;
    // The popup receives the full price, not the difference from what the player owns.
    missing.gems = price;
    const Ref<Camera> camera = mResurrectionGui->guiCamera();
    // The retry computes the price again and pays through the shop as the first attempt did. If
    // that fails too, nothing happens and the offer stays open.
    auto retry = [this] {
        if (ShopManager::TryResurrect(GetResurrectionPrice())) mStateManager.ResurrectRunner(GetRewardWithCharge(), false);
    };
    // The handler runs after this method has returned, so it holds the camera handle and the retry
    // by value.
    PopupManager::Open<SuggestionPopup>(
        camera, missing,
        [camera, retry](const std::shared_ptr<SuggestionAction>& iAction) { ProcessSuggestion(camera, iAction, retry); },
        SuggestionPopup::Context::Resurrection);
}

void RunSubstateResurrection::TryResurrectWithRV() {
    Log::Info("RV Hunt: TryResurrectWithRV call");
    AdController* ads = CommonObjects::adController();
    if (!ads || !ads->isRewardedVideoAvailable()) {
        Log::Warning("Resurrection for RV Button was pressed while there is no reward video loaded");
        return;
    }
    // The callback only records the result. The resurrection waits for Update, so it happens
    // within the substate's own step whenever the video ends; an unwatched one changes nothing.
    ads->ShowRewardedVideo(AdController::Placement::Resurrection, [this](bool iWatched) {
        if (iWatched) mRVResurrectionToken = true;
    });
}

void RunSubstateResurrection::FreeResurrect() {
    // The token is spent before the resurrection, so a later offer in this session does not find
    // it again. The first false below means that a free resurrection does not refill the potion.
    if (const std::shared_ptr<SessionConfig> config = sessionConfig()) config->freeResurrectionToken = false;
    mStateManager.ResurrectRunner(false, false);
}

void RunSubstateResurrection::ProcessInput(const Touch& iTouch, InterpretedAction, float) { mResurrectionGui->ProcessInput(iTouch); }

void RunSubstateResurrection::Suspend() {
    mResurrectionGui->SetEnable(false);
    mState = State::Suspended;
}

const GuiScreen* RunSubstateResurrection::screen() const { return mResurrectionGui.get(); }

}  // namespace grim
