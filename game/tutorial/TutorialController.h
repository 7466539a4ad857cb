// The tutorial's run side: loads the instruction list of the current step, scripts the road, the
// time freezes and the chased character's distance, and advances the step stored in the profile.
// One of the world's single objects; the run state drives it and the path designer, the runner,
// monster mode and the chased character read its overrides.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/CallbackListSubscription.h"
#include "game/framework/InterpretedAction.h"
#include "game/tutorial/TutorialOverlayGui.h"
#include "game/world/Instruction.h"

namespace grim {

class InstructionBroadcastTrigger;
class RoadRunner;
class Tile;
class TileCatalog;

class TutorialController {
public:
    enum class TutorialState {
        Controls = 0,
        MonsterTransform = 1,
        CharacterUpgrade = 2,
        MonsterRecharge = 3,
        Resurrection = 4,
        Shop = 5,
        MonsterUpgrade = 6,
        CharacterPurchase = 7,
        Completed = 8
    };
    enum class ResurrectionOverride { None = 0, InstantBlink = 1 };
    // The freeze that a trigger tile starts, each cleared by its own move.
    enum class TimeFreezeType { None = 0, Jump = 1, Slide = 2, TurnL = 3, TurnR = 4, MonsterMode = 5, VezoCatch = 6 };
    // The scripted block that the path designer lays next.
    enum class PathDesignerOverride {
        None = 0,
        CastleFiller = 1,
        JumpSequenceOne = 2,
        JumpSequenceTwo = 3,
        SlideSequence = 4,
        ForestTransition = 5,
        Resurrection = 6,
        GyroSequence = 7,
        TurnRightSequence = 8,
        TurnLeftSequence = 9,
        MonsterTransitionOne = 10,
        MonsterTransitionTwo = 11,
        ForestFiller = 12,
        RoadObstacleRange = 13,
        RoadFiller = 14,
        CastleObstacleRange = 15,
        CastleTransition = 16
    };

    // The member's name ("Controls", "MonsterTransform" ...); "" outside the enumeration.
    static const char* TutorialStateName(TutorialState iState);
    static const char* TimeFreezeTypeName(TimeFreezeType iType);
    static const char* PathDesignerOverrideName(PathDesignerOverride iBlock);

    class OverrideInstruction;
    using InstructionList = std::vector<std::shared_ptr<const OverrideInstruction>>;

    explicit TutorialController(RoadRunner& iRunnerController);
    ~TutorialController();
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    // True while an instruction list of the current step drives the run.
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled) { mEnabled = iEnabled; }
    TimeFreezeType timeFreeze() const { return mTimeFreeze; }
    void SetTimeFreeze(TimeFreezeType iTimeFreeze) { mTimeFreeze = iTimeFreeze; }
    // True while a freeze holds, enabled or not: the tutorial then sets the time scale itself.
    bool isTimeOverrideEnabled() const { return mTimeFreeze != TimeFreezeType::None; }
    // The overrides read neutral while disabled.
    ResurrectionOverride resurrectionOverride() const;
    // Enabled without an active instruction (after a session end) it logs and gives None.
    PathDesignerOverride pathDesignerOverride() const;
    bool catchSeparationOverride() const;
    float catchSeparationOverrideDistance() const;
    bool unendingMonsterTimeOverride() const;
    bool forceEndMonsterOverride() const;
    bool imbedTileTrigger() const;
    int tileTriggerId() const;

    int instructionIndex() const { return mInstructionIndex; }
    int restoreInstructionIndex() const { return mRestoreInstructionIndex; }
    const std::shared_ptr<const InstructionList>& instructions() const { return mInstructions; }
    const std::shared_ptr<const OverrideInstruction>& activeOverrideInstruction() const { return mActiveOverrideInstruction; }

    // The path designer's EnqueueTile: a null tile is refused there with its log line.
    using EnqueueTileCallback = std::function<void(Tile*, InstructionArray)>;
    using BroadcastTriggerPtr = std::shared_ptr<const InstructionBroadcastTrigger>;

    // Queues the scripted block of the active instruction through iEnqueueTile, one call per tile in
    // road order; a block kind outside 1 to 16 throws ArgumentOutOfRangeError.
    void GenerateTutorialPathBlock(TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile);
    // What the end of GenerateTutorialPathBlock does; nothing calls it.
    void OnPathGenerated();

    // The scripted blocks. Each queues its tiles in road order; the first tile carries iBroadcastTrigger
    // when it is given. They keep no state.
    static void GenerateFillerPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateJumpPathBlockPart1(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateJumpPathBlockPart2(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateSlidePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateForestTransitionPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateResurrectionPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateGyroPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateTurnRightPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateTurnLeftPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateMonsterTransitionOnePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateMonsterTransitionTwoPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateForestFillerPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateRoadObstacleRangePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateRoadFillerPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateCastleObstacleRangePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    static void GenerateCastleTransitionPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile, const BroadcastTriggerPtr& iBroadcastTrigger);
    // Lays the block of iBlock; a kind outside 1 to 16 throws ArgumentOutOfRangeError and queues nothing.
    static void LayPathBlock(PathDesignerOverride iBlock, const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                             const BroadcastTriggerPtr& iBroadcastTrigger);
    // The instruction lists, built anew at each load (new trigger ids, texts looked up now).
    std::shared_ptr<const InstructionList> GetInstructionsControls();
    static std::shared_ptr<const InstructionList> GetInstructionsMonster();
    static std::shared_ptr<const InstructionList> GetInstructionsMonsterCharge();
    // The list of a run step; null for the steps that screens play.
    std::shared_ptr<const InstructionList> GetTutorialInstructions(TutorialState iState);
    // What a death and the skip button make active; they belong to no list.
    static std::shared_ptr<const OverrideInstruction> GetResurrectionInstruction();
    static std::shared_ptr<const OverrideInstruction> GetControlsSkipTileBlock();

    // Resets the enabled flag and the freeze first, so a freeze left by a quit never holds the next run.
    void InitializeSession();
    // Enables the controller and makes the first of iInstructions active: the session start and the
    // hand-over to the monster step load their lists this way.
    void LoadInstructions(std::shared_ptr<const InstructionList> iInstructions);
    // Scaled seconds; after the road builder and the camera, before the effects and the HUD.
    void Update(float iDeltaTime);
    // Clears the freeze when the move it waits for is made.
    void ProcessMovementActionInput(InterpretedAction iInterpretedAction);
    void OnAfterResurrection();
    // Drops the active instruction and ends the session's overlays with a cleaner.
    void OnSessionEnd();
    // Raises OverlayBroadcast with iOverlay: the pause and the resurrection offer show theirs this way.
    void RebroadcastOverlay(const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay);
    // The skip button of the first controls instruction.
    void OnControlsTutorialSkip();

    using OverlayBroadcastHandler = CallbackList<const std::shared_ptr<TutorialOverlayGui::Overlay>&>;
    // Overlays for the run HUD; its overlay GUI subscribes once, when the HUD is built.
    OverlayBroadcastHandler OverlayBroadcast;
    // Raised with the new state when a list ends.
    CallbackList<TutorialState> TutorialStateChanged;

private:
    void CompleteActiveInstruction();
    void OnTutorialSequenceEnded();
    void OnRunnerDied();
    void OnRunnerTrigger(int iId);
    void BroadcastOverlays(const OverrideInstruction& iInstruction);
    // The active instruction while enabled, else null.
    const OverrideInstruction* EnabledInstruction() const;

    RoadRunner& mRunnerController;
    std::shared_ptr<const InstructionList> mInstructions;
    int mInstructionIndex = -1;
    std::shared_ptr<const OverrideInstruction> mActiveOverrideInstruction;
    // Never reset, also not between runs or lists.
    int mRestoreInstructionIndex = 0;
    float mActiveInstructionTime = 0.0f;
    float mBlendedCatchSeparation = 1.0f;
    TimeFreezeType mTimeFreeze = TimeFreezeType::None;
    bool mEnabled = false;
    CallbackListSubscription mRunnerDiedSubscription;
    CallbackListSubscription mBroadcastTriggerSubscription;
};

}  // namespace grim
