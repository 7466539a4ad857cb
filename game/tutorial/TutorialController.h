// The tutorial's run side: loads the instruction list of the current step, scripts the road, the
// time freezes and the chased character's distance, and advances the step stored in the profile.
// One of the world's single objects; the run state drives it and the path designer, the runner,
// monster mode and the chased character read its overrides.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/CallbackList.h"
#include "game/framework/InterpretedAction.h"
#include "game/tutorial/TutorialOverlayGui.h"
#include "game/world/Instruction.h"

namespace grim {

class InstructionBroadcastTrigger;
class RoadRunner;
class Tile;
class TileCatalog;

// [placeholder] no instruction lists drive the run yet: the tutorial stays disabled and every override reads neutral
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

    explicit TutorialController(RoadRunner& iRunnerController);

    // True while an instruction list of the current step drives the run.
    bool enabled() const { return false; }
    // True while the tutorial holds a time freeze and sets the time scale itself.
    bool isTimeOverrideEnabled() const { return false; }
    ResurrectionOverride resurrectionOverride() const { return ResurrectionOverride::None; }
    PathDesignerOverride pathDesignerOverride() const { return PathDesignerOverride::None; }
    bool catchSeparationOverride() const { return false; }
    float catchSeparationOverrideDistance() const { return 0.0f; }
    bool unendingMonsterTimeOverride() const { return false; }
    bool forceEndMonsterOverride() const { return false; }

    // The path designer's EnqueueTile: a null tile is refused there with its log line.
    using EnqueueTileCallback = std::function<void(Tile*, InstructionArray)>;
    using BroadcastTriggerPtr = std::shared_ptr<const InstructionBroadcastTrigger>;

    // Queues the scripted block of the active instruction through iEnqueueTile, one call per tile in
    // road order; a block kind outside 1 to 16 throws ArgumentOutOfRangeError.
    void GenerateTutorialPathBlock(TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile);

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
    void InitializeSession();
    void Update(float iDeltaTime);
    void ProcessMovementActionInput(InterpretedAction iInterpretedAction);
    void OnAfterResurrection();
    // Ends the session's overlays with a cleaner.
    void OnSessionEnd();
    // Raises OverlayBroadcast with iOverlay: the pause and the resurrection offer show theirs this way.
    void RebroadcastOverlay(const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay);

    using OverlayBroadcastHandler = CallbackList<const std::shared_ptr<TutorialOverlayGui::Overlay>&>;
    // Overlays for the run HUD; its overlay GUI subscribes once, when the HUD is built.
    OverlayBroadcastHandler OverlayBroadcast;
};

}  // namespace grim
