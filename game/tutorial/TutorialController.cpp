/*
 * Runs a tutorial step as a list of instructions that is walked by index. Loading a list activates
 * its first instruction; a laid road block or elapsed time then moves to the next one, and passing
 * the last advances the state in the profile. Blocks can be laid before the runner reaches them,
 * so freezes and overlays start separately, when a trigger tile reports its id. Input clears a
 * freeze, but the time scale itself changes only in Update, which has to keep running even after
 * the list has ended.
 */
#include "game/tutorial/TutorialController.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/framework/TimeScaleController.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/tutorial/OverrideInstruction.h"
#include "game/world/InstructionBroadcastTrigger.h"
#include "game/world/PathDesignerOptions.h"

namespace grim {

namespace {

using TimeScaleType = TimeScaleController::TimeScaleType;

// Update itself sets only AnimatingStopped, but a Stopped set elsewhere counts here too and is
// lifted along with it.
bool TimeStopping() {
    const TimeScaleType mode = TimeScaleController::timeScale();
    return mode == TimeScaleType::Stopped || mode == TimeScaleType::AnimatingStopped;
}

void ZeroMonsterCharges() {
    if (PlayerProfile* profile = ProfileManager::profile()) profile->monsterCharges = 0;
}

}  // namespace

// The subscriptions are the last members declared, so they are destroyed first, before the state
// their callbacks use. The runner is held by reference and must outlive this object.
TutorialController::TutorialController(RoadRunner& iRunnerController)
    : mRunnerController(iRunnerController),
      mRunnerDiedSubscription(iRunnerController.runnerDied.Add([this] { OnRunnerDied(); })),
      mBroadcastTriggerSubscription(iRunnerController.broadcastTrigger.Add([this](int iId) { OnRunnerTrigger(iId); })) {}

TutorialController::~TutorialController() = default;

// The raw pointer holds no ownership: use it only until the next change of the active instruction.
const TutorialController::OverrideInstruction* TutorialController::EnabledInstruction() const {
    return mEnabled ? mActiveOverrideInstruction.get() : nullptr;
}

TutorialController::ResurrectionOverride TutorialController::resurrectionOverride() const {
    const OverrideInstruction* active = EnabledInstruction();
    return active ? active->resurrectionOverride : ResurrectionOverride::None;
}

TutorialController::PathDesignerOverride TutorialController::pathDesignerOverride() const {
    // Checked here and not through EnabledInstruction, whose null would not tell a disabled
    // tutorial from one that is enabled but has no active instruction. Only the second is logged.
    if (!mEnabled) return PathDesignerOverride::None;
    if (!mActiveOverrideInstruction) {
        std::string message("TutorialController: Request for PathDesignerOverride while mActiveOverrideInstruction is null. Occurred during ");
        Log::Error(message.append(TutorialStateName(ProfileManager::tutorialState())));
        return PathDesignerOverride::None;
    }
    return mActiveOverrideInstruction->pathDesignerOverride;
}

bool TutorialController::catchSeparationOverride() const {
    const OverrideInstruction* active = EnabledInstruction();
    return active && active->catchSeparationOverride;
}

// Gives the blended value, not the active instruction's target. It keeps its last value while no
// instruction overrides the distance, so the next blend starts from there.
float TutorialController::catchSeparationOverrideDistance() const { return mEnabled ? mBlendedCatchSeparation : 0.0f; }

bool TutorialController::unendingMonsterTimeOverride() const {
    const OverrideInstruction* active = EnabledInstruction();
    return active && active->unendingMonsterTimeOverride;
}

bool TutorialController::forceEndMonsterOverride() const {
    const OverrideInstruction* active = EnabledInstruction();
    return active && active->forceEndMonsterOverride;
}

bool TutorialController::imbedTileTrigger() const {
    const OverrideInstruction* active = EnabledInstruction();
    return active && active->imbedTileTrigger();
}

int TutorialController::tileTriggerId() const {
    const OverrideInstruction* active = EnabledInstruction();
    return active ? active->tileTriggerId() : 0;
}

// The trigger and the block must both be read before OnPathGenerated, which may already move to
// the next instruction. While the tutorial is disabled the block is None, which LayPathBlock
// answers with a throw, so callers have to check first.
void TutorialController::GenerateTutorialPathBlock(TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile) {
    BroadcastTriggerPtr trigger;
    if (const OverrideInstruction* active = EnabledInstruction(); active && active->imbedTileTrigger()) {
        trigger = std::make_shared<const InstructionBroadcastTrigger>(active->tileTriggerId());
    }
    LayPathBlock(pathDesignerOverride(), iTileCatalog, iEnqueueTile, trigger);
    OnPathGenerated();
}

void TutorialController::OnPathGenerated() {
    const OverrideInstruction* active = EnabledInstruction();
    // An instruction that ends by time is not advanced here, so its block is laid again for each
    // request until Update finds the time used up.
    if (active && active->endTriggerType() == OverrideInstruction::EndTriggerType::PathSequenceGenerated) CompleteActiveInstruction();
}

std::shared_ptr<const TutorialController::InstructionList> TutorialController::GetTutorialInstructions(TutorialState iState) {
    switch (iState) {
        case TutorialState::Controls: return GetInstructionsControls();
        case TutorialState::MonsterTransform: return GetInstructionsMonster();
        case TutorialState::MonsterRecharge: return GetInstructionsMonsterCharge();
        default: return nullptr;
    }
}

void TutorialController::InitializeSession() {
    mEnabled = false;
    mTimeFreeze = TimeFreezeType::None;
    const TutorialState state = ProfileManager::tutorialState();
    if (state == TutorialState::Completed || state == TutorialState::Resurrection || state == TutorialState::CharacterPurchase) return;
    // The charges and the progression events come before the designer mode check, so they happen
    // even when that mode then keeps the tutorial off.
    if (state == TutorialState::MonsterTransform || state == TutorialState::MonsterRecharge) ZeroMonsterCharges();
    if (state == TutorialState::Controls) AnalyticsManager::RecordProgression("ControlsTutorialStarted");
    if (state == TutorialState::MonsterTransform) AnalyticsManager::RecordProgression("MutationTutorialStarted");
    const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
    // Missing options count as Release.
    if (options && options->mMode != PathDesignerOptions::DesignerMode::Release) return;
    mInstructions = GetTutorialInstructions(state);
    if (!mInstructions) {
        std::string message("Tutorial Controller: Unable to load Instructions for ");
        Log::Error(message.append(TutorialStateName(state)).append(" sequence."));
        return;
    }
    LoadInstructions(mInstructions);
}

void TutorialController::LoadInstructions(std::shared_ptr<const InstructionList> iInstructions) {
    mEnabled = true;
    mInstructions = std::move(iInstructions);
    // One before the first, so that the shared advance below lands on index 0. An empty list ends
    // at once, because -1 >= 0 - 1.
    mInstructionIndex = -1;
    CompleteActiveInstruction();
}

void TutorialController::CompleteActiveInstruction() {
    const int length = mInstructions ? static_cast<int>(mInstructions->size()) : 0;
    // With three instructions, index 1 moves on to 2, and index 2 ends the sequence. An index past
    // the end, as the skip sets it, ends it as well.
    if (mInstructionIndex >= length - 1) {
        OnTutorialSequenceEnded();
        return;
    }
    ++mInstructionIndex;
    mActiveOverrideInstruction = (*mInstructions)[static_cast<size_t>(mInstructionIndex)];
    mActiveInstructionTime = 0.0f;
    // Remembered for OnRunnerDied, which goes back to the latest restore point reached.
    if (mActiveOverrideInstruction && mActiveOverrideInstruction->isRestorePoint) mRestoreInstructionIndex = mInstructionIndex;
}

void TutorialController::OnTutorialSequenceEnded() {
    // Cleared before anything else: the Kill below then finds OnRunnerDied inactive, and loading
    // the monster list can set it again.
    mEnabled = false;
    const TutorialState state = ProfileManager::tutorialState();
    if (state == TutorialState::Controls) AnalyticsManager::RecordProgression("ControlsTutorialCompleted");
    if (state == TutorialState::MonsterTransform) AnalyticsManager::RecordProgression("MutationTutorialCompleted");
    // Saved with the session's end, not here.
    const auto next = static_cast<TutorialState>(static_cast<int>(state) + 1);
    ProfileManager::SetTutorialState(next);
    TutorialStateChanged.Raise(next);
    // Controls (0) leads to MonsterTransform (1) within the same run. InitializeSession is not
    // involved, so the charges it would zero are zeroed here.
    if (next == TutorialState::MonsterTransform) {
        LoadInstructions(GetInstructionsMonster());
        ZeroMonsterCharges();
        mRunnerController.monsterComponent().Reset(false);
    }
    // The run state ends the session at once on a death in this state.
    if (next == TutorialState::CharacterUpgrade) mRunnerController.Kill();
}

// Searches the whole list, since the active instruction may have moved on by the time the runner
// reaches the tile. For the same reason mEnabled is not asked: the last tiles can still be ahead
// when the list has ended.
void TutorialController::OnRunnerTrigger(int iId) {
    if (!mInstructions) return;
    for (const std::shared_ptr<const OverrideInstruction>& instruction : *mInstructions) {
        if (!instruction->imbedTileTrigger() || instruction->tileTriggerId() != iId) continue;
        // The list may be replaced by a broadcast's reaction; the instruction stays alive through it.
        const std::shared_ptr<const OverrideInstruction> found = instruction;
        // An instruction with overlays only has the freeze None, so its tile also clears a freeze
        // still held.
        mTimeFreeze = found->timeFreeze();
        BroadcastOverlays(*found);
        return;
    }
}

void TutorialController::BroadcastOverlays(const OverrideInstruction& iInstruction) {
    // The copied pointer keeps the array alive while the handlers run. Callers hold the
    // instruction itself for the same time.
    const OverrideInstruction::OverlayArray overlays = iInstruction.overlays();
    if (!overlays || OverlayBroadcast.Empty()) return;
    for (const std::shared_ptr<TutorialOverlayGui::Overlay>& overlay : *overlays) OverlayBroadcast.Raise(overlay);
}

void TutorialController::Update(float iDeltaTime) {
    if (!mEnabled) {
        // A freeze can outlive its list. Once disabled, the switch below is not reached, so
        // stopped time is set running again here.
        if (mTimeFreeze != TimeFreezeType::None && TimeStopping()) {
            mTimeFreeze = TimeFreezeType::None;
            TimeScaleController::SetTimeScale(TimeScaleType::Running);
        }
        return;
    }
    if (const std::shared_ptr<const OverrideInstruction> active = mActiveOverrideInstruction) {
        if (active->catchSeparationOverride) {
            // Moves a share of the remaining gap per update: with a step of 0.02 the factor is
            // 0.06, so a value of 1.0 with target 2.0 becomes 1.06.
            const float factor = iDeltaTime * 3.0f;
            mBlendedCatchSeparation += (active->catchSeparationOverrideDistance - mBlendedCatchSeparation) * factor;
        }
        mActiveInstructionTime += iDeltaTime;
        if (active->endTriggerType() == OverrideInstruction::EndTriggerType::Time && mActiveInstructionTime >= active->endTime) {
            CompleteActiveInstruction();
        }
    }
    switch (mTimeFreeze) {
        case TimeFreezeType::Jump:
        case TimeFreezeType::Slide:
        case TimeFreezeType::TurnL:
        case TimeFreezeType::TurnR:
        case TimeFreezeType::MonsterMode:
            // Stops time only from Running, so a mode set elsewhere is not overwritten.
            if (TimeScaleController::timeScale() == TimeScaleType::Running) TimeScaleController::SetTimeScale(TimeScaleType::AnimatingStopped);
            break;
        case TimeFreezeType::VezoCatch: {
            const MonsterComponent& monster = mRunnerController.monsterComponent();
            TimeScaleController::SetTimeScale(TimeScaleType::ManualControl);
            // Slow motion follows the speed-up effect: 0 gives a scale of 0.1, 0.5 gives 0.55 and
            // 1 gives 1.0. The freeze ends by itself above 0.9, or when monster mode is over,
            // without waiting for input.
            TimeScaleController::SetManualControlTimeScale(monster.speedUpEffect() * 0.9f + 0.1f);
            if (monster.speedUpEffect() > 0.9f || !monster.isInMonsterMode()) mTimeFreeze = TimeFreezeType::None;
            break;
        }
        case TimeFreezeType::None:
            // This is where time restarts after ProcessMovementActionInput has cleared a freeze.
            if (TimeStopping()) TimeScaleController::SetTimeScale(TimeScaleType::Running);
            break;
    }
}

// Jump and slide also accept a move already under way, while a turn needs its own action in this
// call. The two monster freezes ignore the action and read the runner's state.
void TutorialController::ProcessMovementActionInput(InterpretedAction iInterpretedAction) {
    bool cleared = false;
    switch (mTimeFreeze) {
        case TimeFreezeType::None: return;
        case TimeFreezeType::Jump: cleared = iInterpretedAction == InterpretedAction::Jump || mRunnerController.isJumping(); break;
        case TimeFreezeType::Slide: cleared = iInterpretedAction == InterpretedAction::Slide || mRunnerController.isSliding(); break;
        case TimeFreezeType::TurnL: cleared = iInterpretedAction == InterpretedAction::TurnLeft; break;
        case TimeFreezeType::TurnR: cleared = iInterpretedAction == InterpretedAction::TurnRight; break;
        case TimeFreezeType::MonsterMode: cleared = mRunnerController.isInMonsterMode(); break;
        case TimeFreezeType::VezoCatch: cleared = mRunnerController.monsterComponent().speedUpEffect() > 0.9f; break;
    }
    if (cleared) mTimeFreeze = TimeFreezeType::None;
}

void TutorialController::OnRunnerDied() {
    if (!mEnabled) return;
    // One before the restore point, so that completing the resurrection instruction steps onto it:
    // restore index 4 gives 3 here, then 4. The index therefore does not match the active
    // instruction meanwhile.
    mInstructionIndex = mRestoreInstructionIndex - 1;
    mActiveOverrideInstruction = GetResurrectionInstruction();
    mActiveInstructionTime = 0.0f;
    const std::shared_ptr<const OverrideInstruction> active = mActiveOverrideInstruction;
    // Sent directly, because this instruction is in no list and OnRunnerTrigger would not find its
    // id.
    BroadcastOverlays(*active);
}

void TutorialController::OnControlsTutorialSkip() {
    // The death runs OnRunnerDied inside this call; the skip instruction then replaces its instruction.
    mRunnerController.Kill();
    // Past the end, so completing the skip block ends the sequence instead of returning to the
    // restore point that the death has just set.
    mInstructionIndex = mInstructions ? static_cast<int>(mInstructions->size()) : 0;
    mActiveOverrideInstruction = GetControlsSkipTileBlock();
    mActiveInstructionTime = 0.0f;
    AnalyticsManager::RecordProgression("ControlsTutorialSkipped");
}

void TutorialController::OnAfterResurrection() {
    // Starts the monster step again from its first instruction, with the charges zeroed; a list
    // still running is left alone.
    if (!mEnabled && ProfileManager::tutorialState() == TutorialState::MonsterTransform) InitializeSession();
}

void TutorialController::OnSessionEnd() {
    // mEnabled keeps its value until the next InitializeSession. With no active instruction, the
    // overrides read through EnabledInstruction are neutral anyway.
    mActiveOverrideInstruction = nullptr;
    if (!OverlayBroadcast.Empty()) OverlayBroadcast.Raise(std::make_shared<TutorialOverlayGui::OverlayCleaner>(0.0f));
}

void TutorialController::RebroadcastOverlay(const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay) { OverlayBroadcast.Raise(iOverlay); }

}  // namespace grim
