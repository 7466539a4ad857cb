/*
 * Drives one run as a small state machine: callbacks and substates set mNextSubState, and Update
 * carries out the switch by suspending the old substate and awakening the new one. Initialize
 * makes the settings and statistics before it starts the world objects that share them, then
 * subscribes to the shop's reward callbacks. Rewards arriving there are doubled where an ability
 * applies and added to the statistics. EndSession credits the statistics to the profile and
 * requests the menu; Shutdown clears the world and drops the subscriptions and the statistics.
 */
#include "game/framework/states/RunSuperState.h"

#include <exception>
#include <limits>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/debug/DebugGui_RunnerControls.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/world/Database.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RunSubstatePause.h"
#include "game/framework/states/RunSubstateResurrection.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundSystem.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SceneCamera.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterDatabase.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/Resource.h"
#include "game/player/ShopManager.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/player/services/NotificationsController.h"
#include "game/player/services/PlatformGameService.h"
#include "game/screens/run/ResurrectionGui.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/MenuEnvironment.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"

namespace grim {

namespace {
size_t Index(RunSuperState::SubState iSubState) { return static_cast<size_t>(iSubState); }

// Initialized counts as active too, so a substate that has not yet reached Running still gets
// updates and input. A null substate is inactive, which lets callers pass the result of substate()
// unchecked.
bool IsActive(const RunSubstate* iSubstate) {
    return iSubstate && (iSubstate->state() == RunSubstate::State::Initialized || iSubstate->state() == RunSubstate::State::Running);
}

// A name the character database does not know yields None, so the run simply gets no ability from
// it.
DefaultStats::Ability AbilityOf(const std::string& iName) {
    const CharacterData* data = Database::Characters().GetCharacterData(iName);
    return data ? data->defaultStats().ability : DefaultStats::Ability::None;
}

// Doubles every entry of iResource; every entry when iResource is empty.
void DoubleEntries(std::vector<CastleManager::PriceConstructor>& ioRewards, std::optional<Resource> iResource) {
    for (CastleManager::PriceConstructor& reward : ioRewards) {
        if (iResource && reward.resourceType != *iResource) continue;
        // Tests against half the maximum before multiplying, because signed overflow is undefined.
        // 1073741823 still doubles to 2147483646, while 1073741824 is held at 2147483647.
        reward.value = reward.value > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : reward.value * 2;
    }
}
}  // namespace

const char* RunSuperState::SubStateName(SubState iSubState) {
    switch (iSubState) {
        case SubState::None: return "None";
        case SubState::Run: return "Run";
        case SubState::Pause: return "Pause";
        case SubState::Resurrection: return "Resurrection";
        case SubState::GameStatesCount: return "GameStatesCount";
    }
    // Reached for a value cast from outside the enumeration. The switch has no default, so a
    // compiler can warn when a new member lacks its name.
    return "";
}

RunSuperState::RunSuperState(GameManager& iGameManager) : BaseGameSuperState(iGameManager) {
    // The enumerator's value is the array slot. Slot 0 (None) stays empty, so
    // substate(SubState::None) returns null, and Update relies on that for the first switch of a
    // run.
    mGameStatesProcessors[Index(SubState::Run)] = std::make_unique<RunSubstateRun>(*this);
    mGameStatesProcessors[Index(SubState::Pause)] = std::make_unique<RunSubstatePause>(*this);
    mGameStatesProcessors[Index(SubState::Resurrection)] = std::make_unique<RunSubstateResurrection>(*this);
    for (const std::unique_ptr<RunSubstate>& substate : mGameStatesProcessors) {
        if (substate && substate->state() == RunSubstate::State::None) substate->Initialize();
    }
}

// Defined here because the header only forward-declares RunSubstate, and unique_ptr needs the
// complete type to delete it.
RunSuperState::~RunSuperState() = default;

// Null for None, whose slot is never filled, and for GameStatesCount, whose index 4 lies just past
// the four slots.
RunSubstate* RunSuperState::substate(SubState iSubState) const {
    const size_t index = Index(iSubState);
    return index < mGameStatesProcessors.size() ? mGameStatesProcessors[index].get() : nullptr;
}

// Dereferences the slot without a check. The constructor fills it and nothing here empties it, and
// the cast holds because the constructor puts a RunSubstateRun there.
RunSubstateRun& RunSuperState::runSubstate() const { return static_cast<RunSubstateRun&>(*mGameStatesProcessors[Index(SubState::Run)]); }

void RunSuperState::SetParameters(const std::any& iParameters) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing. An empty
    // or foreign value is then logged, and parameters stored earlier stay as they were.
    if (const auto* parameters = std::any_cast<RunInitializationParameters>(&iParameters)) {
        mInitializationParameters = *parameters;
    } else {
        Log::Error("RunSupperState: Unable to process received parameters.");
    }
}

void RunSuperState::Initialize() {
    RoadRunner* runner = CommonObjects::runnerController();
    const std::string characterName = runner ? runner->characterAvatar() : std::string(RoadRunner::DefaultCharacterAvatar);
    const std::string monsterName = runner ? runner->monsterAvatar() : std::string(RoadRunner::DefaultMonsterAvatar);
    // The settings are made afresh for each run and before the statistics, whose constructor reads
    // them. Without a runner the default avatars chosen above supply the progressions and
    // abilities.
    mSessionConfig = std::make_shared<SessionConfig>(ProfileManager::scoreMultiplier(), ProfileManager::GetCharacterProgression(characterName),
                                                     ProfileManager::GetCharacterProgression(monsterName), AbilityOf(characterName),
                                                     AbilityOf(monsterName));
    const PlayerProfile* profile = ProfileManager::profile();
    mSessionStats = std::make_shared<SessionStats>(mSessionConfig->scoreMultiplier, profile ? profile->scoreRecord : 0, *mSessionConfig);
    // Rearms EndSession, which otherwise returns at once after the previous run's end.
    mSessionEnded = false;

    if (MenuEnvironment* environment = CommonObjects::menuEnvironment()) environment->OnRunStart();
    if (SceneCamera* camera = CommonObjects::sceneCamera()) {
        camera->SetState(SceneCamera::State::MenuRunBlending);
        camera->SetEnabled(true);
    }
    if (PickUpManager* pickups = CommonObjects::pickupManager()) pickups->InitializeSession(mSessionConfig, mSessionStats);
    TutorialController* tutorial = CommonObjects::tutorialController();
    if (tutorial) tutorial->InitializeSession();
    if (PathDesigner* designer = CommonObjects::pathDesigner()) designer->InitializeSession(mSessionConfig, mSessionStats);
    if (RoadBuilder* road = CommonObjects::pathController()) {
        MenuEnvironment* environment = CommonObjects::menuEnvironment();
        road->InitializePath(environment ? environment->environmentTile() : nullptr);
    }
    if (runner) {
        // The subscriptions are kept in members so that Shutdown can end them; the callback
        // captures this. It is added before StartRun, so a death is heard from the run's first
        // moment.
        mRunnerDied = runner->runnerDied.Add([this] { OnRunnerDied(); });
        mObstacleDestroyed = runner->obstacleDestroyed.Add([] { ShopManager::RewardObstacleDestruction(); });
        runner->StartRun(mSessionStats, mSessionConfig, true, true);
    }
    if (CatchRunner* catchRunner = CommonObjects::catchRunner()) catchRunner->StartRun(mSessionStats, true);
    mVezoCaptureRewarded = ShopManager::VezoCaptureRewarded().Add([this](auto& ioRewards) { OnVezoCaptureRewarded(ioRewards); });
    mMilestoneRewarded = ShopManager::MilestoneRewarded().Add([this](auto& ioRewards) { OnMilestoneRewarded(ioRewards); });
    mObstacleDestructionRewarded =
        ShopManager::ObstacleDestructionRewarded().Add([this](auto& ioRewards) { OnObstacleDestructionRewarded(ioRewards); });
    // Read after the tutorial's InitializeSession above, so it records the tutorial's state for
    // this run.
    mSessionStats->isTutorialRun = tutorial && tutorial->enabled();
    // The offer's challenge rows are made now, so that a death builds none.
    static_cast<RunSubstateResurrection&>(*substate(SubState::Resurrection)).resurrectionGui().PrepareChallengeDisplays();
    // Hands the start type on once and clears it, so a later run that receives no parameters does
    // not reuse this one.
    if (mInitializationParameters) {
        runSubstate().SetInitializationParameters(*mInitializationParameters);
        mInitializationParameters.reset();
    }
    AnalyticsManager::RecordSessionStart();
    // mCurrentSubState is still None here, both on the first run and after Shutdown, so the first
    // Update sees a difference and awakens the run substate.
    mNextSubState = SubState::Run;
    mState = State::Initialized;
    LoadDebugOptions();
}

void RunSuperState::LoadDebugOptions() {
    RoadRunner* runner = CommonObjects::runnerController();
    if (!runner || !Platform::Exists()) return;
    Preferences& preferences = Platform::Current().preferences();
    // A switch is on only when exactly 1 is stored; a missing key reads as 0. Each switch is
    // written either way, so one turned off since the last run is also cleared on the runner.
    runner->SetDebugAutoTurn(preferences.GetInt(DebugGui_RunnerControls::AutoTurnKey, 0) == 1);
    runner->SetDebugUnkillable(preferences.GetInt(DebugGui_RunnerControls::UnKillableKey, 0) == 1);
    runner->monsterComponent().SetDebugFreeTransform(preferences.GetInt(DebugGui_RunnerControls::FreeMonsterModeKey, 0) == 1);
}

// Updates the current substate, or switches to the requested one. In the first frame of a run
// current is None and next is Run: there is nothing to suspend, and Run awakens and gets its first
// update in the same call.
void RunSuperState::Update(float iDeltaTime) {
    mState = State::Running;
    if (mNextSubState == SubState::None) mNextSubState = SubState::Run;
    RunSubstate* current = substate(mCurrentSubState);
    if (mNextSubState == mCurrentSubState) {
        if (!IsActive(current)) return;
        current->Update(iDeltaTime);
        // The substate's own update may have requested another one, and then the switch below
        // happens in this frame. It also returns here when ResurrectRunner was called inside that
        // update: its nested Update has already made Run both current and next.
        if (mNextSubState == mCurrentSubState) return;
    }
    if (current) {
        if (IsActive(current)) current->Suspend();
        // A substate that is not yet suspended holds the switch back. mNextSubState keeps the
        // request, so the next frame tries again.
        if (current->state() != RunSubstate::State::Initialized && current->state() != RunSubstate::State::Suspended) return;
    }
    const SubState target = mNextSubState;
    RunSubstate* next = substate(target);
    // Current before it awakens: an awakening that asks for another substate at once (the tutorial's
    // instant blink resurrects inside it) switches on from here, within the same frame.
    mCurrentSubState = target;
    if (!next || next->state() == RunSubstate::State::None) {
        Log::Error("RunState: Substate in Update loop is not Initialized!");
    } else {
        next->AwakeAfterSuspension();
        // The awakening may have switched on and suspended this substate already. It is then no
        // longer active and must not be updated.
        if (IsActive(next)) next->Update(iDeltaTime);
    }
}

void RunSuperState::ProcessInput(const Touch& iTouch, InterpretedAction iInterpretedAction, float iGyro) {
    // Input is dropped while a switch is pending, so a touch cannot reach a substate that is about
    // to be suspended.
    if (mCurrentSubState == SubState::None || mNextSubState != mCurrentSubState) return;
    RunSubstate* current = substate(mCurrentSubState);
    if (IsActive(current)) current->ProcessInput(iTouch, iInterpretedAction, iGyro);
}

// Only requests the offer; the next pass through Update's comparison makes the switch. In the
// tutorial's CharacterUpgrade step there is no offer and the session ends directly.
void RunSuperState::OnRunnerDied() {
    if (ProfileManager::tutorialState() == TutorialController::TutorialState::CharacterUpgrade) {
        EndSession();
    } else {
        mNextSubState = SubState::Resurrection;
    }
}

void RunSuperState::OnVezoCaptureRewarded(std::vector<CastleManager::PriceConstructor>& ioRewards) {
    // This ability doubles every kind of resource, whereas the milestone and obstacle abilities
    // below double one kind each.
    if (mSessionConfig && mSessionConfig->GetHasAbility(DefaultStats::Ability::DoubleVezoReward)) DoubleEntries(ioRewards, std::nullopt);
    RecordRewards(ioRewards);
}

void RunSuperState::OnMilestoneRewarded(std::vector<CastleManager::PriceConstructor>& ioRewards) {
    // Only Eye entries double. A reward of 3 Eye and 2 Brain becomes 6 Eye and 2 Brain, and the
    // list is changed in place, so the code that raised the callback sees the new amounts as well.
    if (mSessionConfig && mSessionConfig->GetHasAbility(DefaultStats::Ability::DoubleEyeResource)) DoubleEntries(ioRewards, Resource::Eye);
    RecordRewards(ioRewards);
}

void RunSuperState::OnObstacleDestructionRewarded(std::vector<CastleManager::PriceConstructor>& ioRewards) {
    if (mSessionConfig && mSessionConfig->GetHasAbility(DefaultStats::Ability::DoubleBrainResource)) DoubleEntries(ioRewards, Resource::Brain);
    RecordRewards(ioRewards);
}

// Expects amounts already doubled. Without statistics nothing is stored and listeners are not
// told, so the HUD cannot show a reward that the run did not record.
void RunSuperState::RecordRewards(std::vector<CastleManager::PriceConstructor>& ioRewards) {
    if (!mSessionStats) return;
    mSessionStats->SaveResources(ioRewards);
    RewardRecorded.Raise(ioRewards);
}

void RunSuperState::EndSession() {
    if (mSessionEnded || !mSessionStats) return;
    mSessionEnded = true;
    SessionStats& stats = *mSessionStats;
    runSubstate().ResetGui(false);
    // Rewards still in flight (a reward bag that has not landed) are handed over first, so they
    // reach the saved profile.
    if (FxManager* effects = CommonObjects::fxManager()) effects->Clean();
    // Checks the statistics against the coins spawned before they reach the challenges and the
    // profile below.
    if (PickUpManager* pickups = CommonObjects::pickupManager()) stats.ValidateStatsArePossible(pickups->totalCoinsSpawned());
    if (ChallengeController* challenges = CommonObjects::challengeController()) {
        challenges->CheckCompletionOnSessionEnd(stats);
        stats.sessionChallenges.clear();
        if (const auto& active = challenges->activeChallenges()) {
            // The copies are taken after the completion check but before
            // ProcessCompletedChallenges, so the statistics keep the challenges as they stood at
            // the run's end.
            for (const std::shared_ptr<Challenge>& challenge : *active) {
                if (challenge) stats.sessionChallenges.push_back(challenge->Copy());
            }
        }
        challenges->ProcessCompletedChallenges();
        challenges->SaveChallengesProgression();
    }
    // The statistics and the resources are credited first and the profile is saved after them;
    // saving earlier would leave this run out of the stored profile.
    if (PlayerProfile* profile = ProfileManager::profile()) profile->ApplySessionStats(stats);
    ProfileManager::SaveResources(stats.resources);
    ProfileManager::SaveActiveProfile();
    if (TutorialController* tutorial = CommonObjects::tutorialController()) tutorial->OnSessionEnd();
    // The profile is saved by now, so an exception from these services is logged and the request
    // for the menu below still goes out.
    try {
        PlatformGameService::ReportLeaderboard(stats);
        AnalyticsManager::RecordSessionEnd(stats);
        NotificationsController::UpdateNotifications();
    } catch (const GameError& error) {
        Log::Error(std::string("Session Finalization Error: ") + error.what() + " " + error.stackTrace());
    } catch (const std::exception& error) {
        Log::Error(std::string("Session Finalization Error: ") + error.what() + " " + StackTrace::Capture());
    } catch (...) {
        Log::Error("Session Finalization Error: unknown exception " + StackTrace::Capture());
    }
    // Shares ownership of the statistics, so they outlive Shutdown, which releases mSessionStats.
    mLastSessionStats = mSessionStats;
    mGameManager.SetGameStateParameters(GameManager::GameState::Menu, mSessionStats);
    mGameManager.SetNextGameState(GameManager::GameState::Menu);
}

void RunSuperState::ResurrectRunner(bool iRewardMonsterCharge, bool iRewardForVideo) {
    mNextSubState = SubState::Run;
    TutorialController* tutorial = CommonObjects::tutorialController();
    // Taken before OnAfterResurrection, since the tutorial's state is asked again after that call
    // and may differ. The old value decides how the path designer resets, the new one whether the
    // time ramp is used.
    const bool tutorialWasEnabled = tutorial && tutorial->enabled();
    if (tutorial) tutorial->OnAfterResurrection();
    if (!(tutorial && tutorial->enabled())) {
        RunInitializationParameters parameters;
        // Reuses the start after a pause, so the time eases in again. With the tutorial still
        // enabled no parameters are set.
        parameters.startType = RunInitializationParameters::StartType::Pause;
        runSubstate().SetInitializationParameters(parameters);
    }
    runSubstate().ResetGui(true);
    RoadRunner* runner = CommonObjects::runnerController();
    if (iRewardMonsterCharge && runner) runner->monsterComponent().FullPotionRecharge();
    if (SceneCamera* camera = CommonObjects::sceneCamera()) camera->SetState(SceneCamera::State::Run);
    // The designer is reset before the road is built again, the same order as in Initialize. The
    // null tile means that this path does not begin at the menu's environment.
    if (PathDesigner* designer = CommonObjects::pathDesigner()) designer->ResurrectionReset(!tutorialWasEnabled);
    if (RoadBuilder* road = CommonObjects::pathController()) road->InitializePath(nullptr);
    if (runner) runner->RessurectionReset();
    if (PickUpManager* pickups = CommonObjects::pickupManager()) pickups->Clean();
    if (FxManager* effects = CommonObjects::fxManager()) effects->Clean();
    // The statistics are carried on rather than replaced, so coins and distance from before the
    // death still count.
    if (CatchRunner* catchRunner = CommonObjects::catchRunner()) catchRunner->StartRun(mSessionStats, false);
    if (mSessionStats) {
        // Adds one to a single counter: a resurrection for a video is recorded apart from the
        // others.
        mSessionStats->Record(iRewardForVideo ? SessionStats::RecordTarget::ResurrectionRV : SessionStats::RecordTarget::Resurrection, 1.0f,
                              SessionStats::RecordType::Normal);
    }
    SoundSystem::PlayAudioClipGroup("CharacterFX_Resurrection", 1.0f);
    // Switches to the run substate at once instead of in the next frame, with a zero delta so that
    // no game time passes. This works because mNextSubState was set to Run at the top.
    Update(0.0f);
}

void RunSuperState::Shutdown() {
    if (PathDesigner* designer = CommonObjects::pathDesigner()) designer->Shutdown();
    if (PickUpManager* pickups = CommonObjects::pickupManager()) pickups->Clean();
    // Cleaning the effects can still hand over rewards in flight, so it comes before the reward
    // subscriptions and the statistics are dropped.
    if (FxManager* effects = CommonObjects::fxManager()) effects->Clean();
    mRunnerDied.Reset();
    mObstacleDestroyed.Reset();
    if (RoadBuilder* road = CommonObjects::pathController()) road->ClearPath();
    mVezoCaptureRewarded.Reset();
    mMilestoneRewarded.Reset();
    mObstacleDestructionRewarded.Reset();
    // Suspends each substate, whichever is current, while the statistics still exist.
    for (const std::unique_ptr<RunSubstate>& substate : mGameStatesProcessors) {
        if (substate) substate->Suspend();
    }
    mSessionStats.reset();
    // Back to None so that the next run's first Update awakens its substate anew.
    // mLastSessionStats is kept for the report.
    mCurrentSubState = SubState::None;
    mState = State::ShutDown;
}

namespace {

// A run's counters and scores under their field names; null without a run.
void WriteSession(JsonWriter& ioWriter, const SessionStats* iStats) {
    if (!iStats) {
        ioWriter.Null();
        return;
    }
    const SessionStats& stats = *iStats;
    ioWriter.BeginObject();
    ioWriter.Key("coins").Value(stats.coins);
    ioWriter.Key("gems").Value(stats.gems);
    ioWriter.Key("distance").Value(stats.distance);
    ioWriter.Key("scoreBoostedCoins").Value(stats.scoreBoostedCoins);
    ioWriter.Key("scoreBoostedDistance").Value(stats.scoreBoostedDistance);
    ioWriter.Key("destroyedObstacles").Value(stats.destroyedObstacles);
    ioWriter.Key("destroyedCars").Value(stats.destroyedCars);
    ioWriter.Key("bounceOffCar").Value(stats.bounceOffCar);
    ioWriter.Key("mutations").Value(stats.mutations);
    ioWriter.Key("vezoCatch").Value(stats.vezoCatch);
    ioWriter.Key("milestoneBag").Value(stats.milestoneBag);
    ioWriter.Key("pickUps").Value(stats.pickUps);
    ioWriter.Key("pickUpSuperCoin").Value(stats.pickUpSuperCoin);
    ioWriter.Key("pickUpCoinEnchanter").Value(stats.pickUpCoinEnchanter);
    ioWriter.Key("pickUpCoinMagnet").Value(stats.pickUpCoinMagnet);
    ioWriter.Key("pickUpShield").Value(stats.pickUpShield);
    ioWriter.Key("pickUpScoreBoost").Value(stats.pickUpScoreBoost);
    ioWriter.Key("totalResources").Value(stats.totalResources);
    ioWriter.Key("resurrections").Value(stats.resurrections);
    ioWriter.Key("resurrectionsRV").Value(stats.resurrectionsRV);
    ioWriter.Key("isTutorialRun").Value(stats.isTutorialRun);
    ioWriter.Key("scoreMultilayer").Value(stats.scoreMultilayer);
    // The scores are computed by the statistics at the moment of writing, unlike the plain
    // counters above.
    ioWriter.Key("distanceScore").Value(stats.distanceScore());
    ioWriter.Key("coinScore").Value(stats.coinScore());
    ioWriter.Key("resourcesScore").Value(stats.resourcesScore());
    ioWriter.Key("totalScore").Value(stats.totalScore());
    ioWriter.Key("resources").BeginArray();
    // Entries are written in stored order and are not merged, so a resource listed twice appears
    // twice.
    for (const CastleManager::PriceConstructor& resource : stats.resources) {
        ioWriter.BeginObject();
        ioWriter.Key("resourceType").Value(ResourceName(resource.resourceType));
        ioWriter.Key("value").Value(resource.value);
        ioWriter.EndObject();
    }
    ioWriter.EndArray();
    ioWriter.EndObject();
}

}  // namespace

// Writes keys straight into an object that the caller must have opened. Between EndSession and
// Shutdown, "session" and "lastRun" describe the same statistics.
void RunSuperState::WriteReport(JsonWriter& ioWriter, bool iCurrent) const {
    ioWriter.Key("runSubstate");
    if (iCurrent) {
        ioWriter.Value(SubStateName(mCurrentSubState));
    } else {
        ioWriter.Null();
    }
    ioWriter.Key("session");
    WriteSession(ioWriter, iCurrent ? mSessionStats.get() : nullptr);
    ioWriter.Key("lastRun");
    WriteSession(ioWriter, mLastSessionStats.get());
    if (!iCurrent) return;
    if (const RunSubstate* shown = substate(mCurrentSubState)) {
        // A substate without a screen adds no keys. Otherwise the screen writes the value of
        // "buttons" and then its own keys into the same object.
        if (const GuiScreen* screen = shown->screen()) {
            ioWriter.Key("buttons");
            screen->WriteButtonCentres(ioWriter);
            screen->WriteReport(ioWriter);
        }
    }
}

}  // namespace grim
