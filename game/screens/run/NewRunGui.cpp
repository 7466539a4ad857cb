/*
 * Builds the parts of the run HUD under one camera, feeds them time and touches, and turns game
 * events into notifications or a switch to pause. UpdateScreen drives the parts first and then
 * three jobs of its own: the menu panel's slide at the run's start, the delayed rise of the
 * monster bar and the distance milestones. The parts are created together in the constructor, so a
 * null mStatsIndicator stands for a HUD without a camera and guards most entry points. Challenge,
 * reward and obstacle callbacks are subscribed after the notifications exist, because their
 * handlers use them unchecked.
 */
#include "game/screens/run/NewRunGui.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ChallengeController.h"
#include "game/player/EventData.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/player/services/NetworkController.h"
#include "game/screens/menu/MenuBottomControlPanel.h"
#include "game/screens/run/MonsterModeIndicator.h"
#include "game/screens/run/MonsterTapFxGui.h"
#include "game/screens/run/RunNotificationsGui.h"
#include "game/screens/run/StatsIndicator.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialOverlayGui.h"
#include "game/world/PathDesignerOptions.h"

namespace grim {

namespace {
// The three clocks give 0 without an engine, so timers stand still instead of failing.
float UnscaledDeltaTime() { return Engine::Exists() ? Engine::Current().time().unscaledDeltaTime() : 0.0f; }
float ScaledDeltaTime() { return Engine::Exists() ? Engine::Current().time().deltaTime() : 0.0f; }
float RealTime() { return Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f; }

// True while an obstacle event still lacks contributions; a missing profile or event counts as
// closed, and so does a target already met.
bool ObstacleEventOpen() {
    const PlayerProfile* profile = ProfileManager::profile();
    const EventData* event = profile ? profile->prodEventData.get() : nullptr;
    return event && event->eventTargetContribution > event->eventAccumulatedContribution &&
           event->type == EventData::EventType::ObstaclesDestroyed;
}
}  // namespace

NewRunGui::NewRunGui(RoadRunner* iRunner, RunSuperState& iRunSuperState, std::function<void()> iSwitchStateToPause)
    : GuiScreen(InputMapClickPositionTolerance, true, TapMaxTime),
      SwitchStateToPause(std::move(iSwitchStateToPause)),
      mRunner(iRunner),
      mRunSuperState(iRunSuperState) {
    CreateRig("Run Gui", GuiCameraRig::Settings{});
    // Without a camera the parts stay null and the screen is switched off, which is why later
    // methods test for them.
    if (!guiCamera()) {
        SetEnable(false);
        return;
    }
    const Ref<Camera>& camera = guiCamera();
    mStatsIndicator = std::make_unique<StatsIndicator>(camera, [this] {
        if (SwitchStateToPause) SwitchStateToPause();
    });
    mMonsterModeIndicator = std::make_unique<MonsterModeIndicator>(camera, mRunner ? &mRunner->monsterComponent() : nullptr, [this] {
        if (mRunner) mRunner->TransformInToMonster();
    });
    mNotificationsGui = std::make_unique<RunNotificationsGui>(camera);
    mDebugWarningGui = std::make_unique<DebugWarningGui>(camera, DesignerWarning());
    mMonsterTapFx = std::make_unique<MonsterTapFxGui>(camera);
    // The overlay's callback uses mMonsterModeIndicator, which is built above, to read again
    // whether the monster button works once the tutorial calls back.
    mTutorialOverlay = std::make_unique<TutorialOverlayGui>(camera, [this] { mMonsterModeIndicator->OnEnable(); });
    mMenuPanel = std::make_unique<MenuBottomControlPanel>(camera, MenuBottomControlPanel::PanelState::Displayed);
    // The panel is kept switched off outside RunStartPanelAnimation, which shows it for the length
    // of its slide.
    mMenuPanel->SetEnabled(false);

    // The report and scripted taps find the buttons here; the HUD answers touches itself.
    if (GuiButton* pause = mStatsIndicator->pauseButton()) buttons().Add("pause", *pause, {});
    mTutorialOverlay->SetReportButtons(&buttons());

    UpdateGuiPositions();
    // The counter and the next milestone belong together: whatever changes the one has to set the
    // other to match.
    mNextDistanceMilestone = GetDistanceMilestone(mMilestonesNotificationCount);

    if (ChallengeController* challenges = CommonObjects::challengeController()) {
        mChallengeSubscription = challenges->ChallengeCompletedDuringSession.Add([this](Challenge& iChallenge) { QueueChallengeComplition(iChallenge); });
    }
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        mTransformAttemptSubscription =
            runner->monsterComponent().TransformAttemptResult.Add([this](bool iSuccess) { OnMonsterTransformAttempt(iSuccess); });
    }
    mRewardSubscription = mRunSuperState.RewardRecorded.Add(
        [this](std::vector<CastleManager::PriceConstructor>& iRewards) { QueueRewardNotification(iRewards); });
    // Read once: only a saved profile can bring such an event along.
    if (mRunner && ObstacleEventOpen()) {
        mDestructionSubscription = mRunner->obstacleDestroyed.Add([this] { mNotificationsGui->QueueEventDestructionNotification(); });
    }
    SetEnable(false);
}

NewRunGui::~NewRunGui() {
    // The overlay was handed a raw pointer to this screen's button set, so the link is cut while
    // both still exist.
    if (mTutorialOverlay) mTutorialOverlay->SetReportButtons(nullptr);
}

// Missing options count as a release setup and give no warning; otherwise the sequence generator's
// switch picks between the two debug warnings.
DebugWarningGui::WarningState NewRunGui::DesignerWarning() {
    const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
    if (!options || options->mMode == PathDesignerOptions::DesignerMode::Release) return DebugWarningGui::WarningState::None;
    return options->mEnableSequenceGenerator ? DebugWarningGui::WarningState::Debug_PredefinedSequenceGeneration
                                             : DebugWarningGui::WarningState::Dubug;
}

// The first step is shorter than the rest: counts 0, 1, 2 and 3 give 500, 1000, 2000 and 3000.
int NewRunGui::GetDistanceMilestone(int iMilestonesNotificationCount) {
    if (iMilestonesNotificationCount <= 0) return 500;
    if (iMilestonesNotificationCount == 1) return 1000;
    // The counter never reaches this in a run; past it the milestone stays at int's maximum.
    constexpr int LastCount = std::numeric_limits<int>::max() / 1000;
    // The limit is 2147483, whose product 2147483000 still fits in an int; one more would
    // overflow, so the test comes before the multiplication.
    return iMilestonesNotificationCount > LastCount ? std::numeric_limits<int>::max() : iMilestonesNotificationCount * 1000;
}

void NewRunGui::UpdateGuiPositions() {
    if (!mStatsIndicator) return;
    mDebugWarningGui->UpdateGuiPositions();
    mStatsIndicator->UpdateGuiPositions();
    mMonsterModeIndicator->UpdateGuiPositions();
    // The notifications hang from the lower bound of the stats, so the stats have to be placed
    // first.
    mNotificationsGui->UpdateGuiPositions(mStatsIndicator->GetMinYBound());
    mMonsterTapFx->UpdateGuiPositions();
    mTutorialOverlay->UpdateGuiPositions();
}

void NewRunGui::OnEnable() {
    if (mMonsterModeIndicator) mMonsterModeIndicator->OnEnable();
}

void NewRunGui::UpdateScreen(float iDeltaTime) {
    if (!mStatsIndicator) return;
    mStatsIndicator->Update(mRunSuperState.sessionStats().get(), iDeltaTime);
    // Hidden and inert while the tutorial teaches the monster recharge.
    mStatsIndicator->SetPauseButtonEnabled(ProfileManager::tutorialState() != TutorialController::TutorialState::MonsterRecharge);
    mMonsterModeIndicator->Update(iDeltaTime);
    mNotificationsGui->Update(iDeltaTime);
    mMonsterTapFx->Update(iDeltaTime);
    mTutorialOverlay->Update(ScaledDeltaTime());
    // The start slide and the bar's delay run on unscaled time, so a changed time scale neither
    // stretches nor shortens them.
    UpdateFakePanelAnimation(UnscaledDeltaTime());
    UpdateDistanceNotification();
    UpdateScheduledMonsterPanelExtension(UnscaledDeltaTime());
}

// Plays the menu's bottom panel leaving the screen as the run begins, then lets the monster bar
// take its place. A second call restarts both timers.
void NewRunGui::RunStartPanelAnimation() {
    if (!mMenuPanel) return;
    mFakePanelAnimated = true;
    mFakePanelAnimationTime = 0.0f;
    mMenuPanel->SetEnabled(true);
    // The panel is extended before it is told to hide, so the slide starts from its full display
    // and UpdateFakePanelAnimation has a way to cover.
    mMenuPanel->ForceExtendDisplay();
    mMenuPanel->UpdateIndicators(false);
    mMenuPanel->SetPanelState(MenuBottomControlPanel::PanelState::Hidden);
    // Puts the bar below the screen at once; it stays there until
    // UpdateScheduledMonsterPanelExtension asks for it.
    mMonsterModeIndicator->ResetDisplay();
    mScheduleMonsterPanelExtension = true;
    mScheduleMonsterPanelExtensionTime = 0.0f;
}

void NewRunGui::UpdateFakePanelAnimation(float iUnscaledDeltaTime) {
    if (!mFakePanelAnimated) return;
    // Clamped, so a slow frame never skips the slide.
    const float delta = std::clamp(iUnscaledDeltaTime, 0.0f, FakePanelMaxDelta);
    mMenuPanel->Update(delta);
    // The timer adds the same clamped step the panel received, so both stay in line and a stall
    // makes the slide last longer in real time rather than end early.
    mFakePanelAnimationTime += delta;
    if (mFakePanelAnimationTime >= FakePanelAnimationDuration) {
        mFakePanelAnimated = false;
        mMenuPanel->SetEnabled(false);
    }
}

void NewRunGui::UpdateScheduledMonsterPanelExtension(float iUnscaledDeltaTime) {
    if (!mScheduleMonsterPanelExtension) return;
    mScheduleMonsterPanelExtensionTime += iUnscaledDeltaTime;
    if (mScheduleMonsterPanelExtensionTime >= MonsterPanelExtensionDelay) {
        mScheduleMonsterPanelExtension = false;
        // This sets the target alone. The indicator's Update has already run in this frame, so the
        // bar begins to rise in the next one.
        mMonsterModeIndicator->SetPanelState(MonsterModeIndicator::PanelState::Displayed);
    }
}

// Announces at most one milestone per call, so a jump past several is caught up over the following
// frames. On reaching 500 the count goes from 0 to 1 and the next milestone is 1000, then 2000.
void NewRunGui::UpdateDistanceNotification() {
    const SessionStats* stats = mRunSuperState.sessionStats().get();
    if (!stats || stats->distance < static_cast<float>(mNextDistanceMilestone)) return;
    mNotificationsGui->QueueDistanceNotification(mNextDistanceMilestone);
    // Capped before the addition, so the counter stops at int's maximum instead of overflowing.
    mMilestonesNotificationCount = std::min(mMilestonesNotificationCount, std::numeric_limits<int>::max() - 1) + 1;
    mNextDistanceMilestone = GetDistanceMilestone(mMilestonesNotificationCount);
}

// Starts at 500 unless an ability moves the start; the 3000 ability wins when both are held.
void NewRunGui::OnRunStart() {
    mMilestonesNotificationCount = 0;
    mNextDistanceMilestone = GetDistanceMilestone(0);
    const SessionConfig* config = mRunSuperState.sessionConfig().get();
    if (!config) return;
    if (config->GetHasAbility(DefaultStats::Ability::StartRunFrom3000)) {
        // The pair is what GetDistanceMilestone gives for a count of 3, so after 3000 the series
        // goes on with 4000. In the branch below, a count of 1 pairs with 1000 and leads on to
        // 2000.
        mMilestonesNotificationCount = 3;
        mNextDistanceMilestone = 3000;
    } else if (config->GetHasAbility(DefaultStats::Ability::StartRunFrom1500)) {
        mMilestonesNotificationCount = 1;
        mNextDistanceMilestone = 1000;
    }
}

void NewRunGui::Reset(bool iResurrectionReset) {
    if (mNotificationsGui) mNotificationsGui->Reset();
    if (mTutorialOverlay) mTutorialOverlay->Reset();
    if (mMonsterModeIndicator) mMonsterModeIndicator->OnEnable();
    // A resurrection continues the same run, so its milestones are kept and those already
    // announced aren't repeated.
    if (iResurrectionReset) return;
    mMilestonesNotificationCount = 0;
    mNextDistanceMilestone = GetDistanceMilestone(0);
}

void NewRunGui::ProcessInput(const Touch& iTouch) {
    if (!guiCamera() || !mStatsIndicator) return;
    // A knocked-out runner's HUD ignores touches, the pause button included, and drops the touch
    // in progress.
    if (mRunner && mRunner->knockedOut()) {
        mTouchBegan = false;
        return;
    }
    const Camera& camera = *guiCamera();
    switch (iTouch.phase) {
        case TouchPhase::Began: {
            if (mTouchBegan) return;
            // Kept in viewport units, where the screen measures 1 by 1, so the tolerance is a
            // share of the screen and doesn't depend on the resolution.
            mInitialTouchPosition = glm::vec2(camera.ScreenToViewportPoint(glm::vec3(iTouch.position, 0.0f)));
            mTouchBegan = true;
            mInitialTouchTime = RealTime();
            mMonsterModeIndicator->OnInputBegan(camera.ScreenPointToRay(glm::vec3(iTouch.position, 0.0f)));
            return;
        }
        case TouchPhase::Ended: {
            // The platform's pointer, not the touch record: on touch devices it follows the finger.
            const InputSystem* input = InputSystem::Current();
            const glm::vec2 pointer = input ? input->snapshot().mousePosition() : iTouch.position;
            const glm::vec2 release = glm::vec2(camera.ScreenToViewportPoint(glm::vec3(pointer, 0.0f)));
            // A release too far from the start counts as a drag and reaches none of the parts.
            if (glm::distance(release, mInitialTouchPosition) > InputMapClickPositionTolerance) return;
            const Ray ray = camera.ScreenPointToRay(glm::vec3(iTouch.position, 0.0f));
            mStatsIndicator->ProcessInput(ray);
            mTutorialOverlay->OnInputRelease(ray);
            // The pause button and the tutorial accept a release after a long press, but the
            // monster button's tap has to be short; a longer press has charged it through
            // OnInputHold. The time is real time, so slow motion doesn't change what counts as a
            // tap.
            if (RealTime() - mInitialTouchTime <= TapMaxTime) mMonsterModeIndicator->OnInputTap(ray);
            return;
        }
        case TouchPhase::Canceled: mTouchBegan = false; return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Runs for a resting finger as well as a moving one, so a hold keeps charging without
            // movement.
            mMonsterModeIndicator->OnInputHold(camera.ScreenPointToRay(glm::vec3(iTouch.position, 0.0f)));
            return;
    }
}

void NewRunGui::PressPauseButton() {
    // Does the same as a touch on the pause button but skips the hit test; a disabled screen
    // ignores it.
    if (enable() && SwitchStateToPause) SwitchStateToPause();
}

void NewRunGui::PrepareChallengeNotifications() {
    ChallengeController* challenges = CommonObjects::challengeController();
    if (!challenges || !mNotificationsGui || !ProfileManager::profile()) return;
    // The active challenges may be absent, in which case no displays are prepared.
    if (const ChallengeController::Challenges& active = challenges->activeChallenges()) mNotificationsGui->PrepareChallengeDisplays(*active);
}

void NewRunGui::QueueChallengeComplition(Challenge& iChallenge) { mNotificationsGui->QueueNotification(iChallenge); }

void NewRunGui::QueueRewardNotification(std::vector<CastleManager::PriceConstructor>& iRewards) {
    // Passes the address of the caller's own list, not a copy.
    mNotificationsGui->QueueNotification(&iRewards);
}

// A failed attempt opens the pause state when the tutorial teaches the recharge, when a monster
// charge can be bought or when the network is verified; otherwise it has no effect here. In the
// tutorial's transform step failures are ignored, so they don't interrupt the lesson.
void NewRunGui::OnMonsterTransformAttempt(bool iSuccess) {
    const TutorialController::TutorialState state = ProfileManager::tutorialState();
    if (iSuccess || state == TutorialController::TutorialState::MonsterTransform) return;
    if (state == TutorialController::TutorialState::MonsterRecharge || ShopManager::CanPurchaseMonsterCharge() ||
        NetworkController::isNetworkVerified()) {
        if (SwitchStateToPause) SwitchStateToPause();
    }
}

// Writes the same keys whether or not the HUD was built; missing parts report false or 0.
void NewRunGui::WriteReport(JsonWriter& ioWriter) const {
    ioWriter.Key("hud").BeginObject();
    ioWriter.Key("pauseButtonEnabled").Value(mStatsIndicator && mStatsIndicator->pauseButtonEnabled());
    ioWriter.Key("monsterButtonEnabled").Value(mMonsterModeIndicator && mMonsterModeIndicator->monsterButton().enable());
    ioWriter.Key("monsterPanelShift").Value(mMonsterModeIndicator ? mMonsterModeIndicator->panelShift() : 0.0f);
    ioWriter.Key("nextDistanceMilestone").Value(mNextDistanceMilestone);
    ioWriter.EndObject();
}

void NewRunGui::WriteButtonCentres(JsonWriter& ioWriter) const {
    if (!guiCamera()) {
        GuiScreen::WriteButtonCentres(ioWriter);
        return;
    }
    std::vector<GuiButtonSet::Centre> centres = buttons().PixelCentres(*guiCamera());
    if (mMonsterModeIndicator) {
        // The monster button isn't in the button set, so its centre is added by hand, and left out
        // while the button is disabled or its quad is inactive, when a tap there would be of no
        // use.
        const MonsterButton& monster = mMonsterModeIndicator->monsterButton();
        const SceneObject* quad = monster.quad().get();
        if (monster.enable() && quad && quad->activeInHierarchy()) {
            // Projects the centre of the button's world bounds, so the reported point follows the
            // bar while it slides.
            const glm::vec3 screen = guiCamera()->WorldToScreenPoint(monster.bounds().center);
            centres.push_back(GuiButtonSet::Centre{"monster", glm::vec2(screen)});
        }
    }
    GuiButtonSet::WriteCentres(ioWriter, centres);
}

}  // namespace grim
