// The instruction lists of the tutorial's three run steps, and the two instructions a death and the
// skip button make active. Data, built anew at every load.
#include <string>

#include "game/framework/TextManager.h"
#include "game/tutorial/OverrideInstruction.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

namespace {

using Instruction = TutorialController::OverrideInstruction;
using Block = TutorialController::PathDesignerOverride;
using Freeze = TutorialController::TimeFreezeType;
using Overlay = std::shared_ptr<TutorialOverlayGui::Overlay>;
using Gesture = TutorialOverlayGui::OverlayGesture::GestureType;

// The text is looked up while the list is being built, so the overlay carries the finished text
// and not the key.
Overlay Message(const char* iKey, float iDuration = 0.0f) {
    return std::make_shared<TutorialOverlayGui::OverlayMessage>(TextManager::GetText(iKey), 0.0f, iDuration);
}
Overlay GestureOf(Gesture iGesture, float iDuration = 0.0f) { return std::make_shared<TutorialOverlayGui::OverlayGesture>(iGesture, 0.0f, iDuration); }
// In each row that uses a cleaner it stands first, ahead of the overlays that the same row adds.
// Keep that order when editing a table.
Overlay Cleaner() { return std::make_shared<TutorialOverlayGui::OverlayCleaner>(0.0f); }
Overlay MonsterIndicator() { return std::make_shared<TutorialOverlayGui::OverlayForceEnableMonsterIndicator>(0.0f); }

// One row of a list's table: a chase distance below 0 leaves the distance free.
struct Row {
    // The tables fill a Row by position. Several fields are plain bools, so swapping two of them
    // here would still compile and would silently change the meaning of the rows.
    Block block;
    bool blink;
    float chase;
    bool restore;
    // None means that Build does not call SetTimeFreeze at all.
    Freeze freeze;
    bool endless;
    // May be empty; the instruction then gets no overlay list instead of an empty one.
    std::vector<Overlay> overlays;
};

// Any negative value would do, since Build tests for 0 or more. Zero itself is a real distance and
// would switch the override on.
constexpr float NoChase = -1.0f;

// Turns one table row into an instruction. Each one ends on PathSequenceGenerated, and an option
// the row leaves off keeps the default that Instruction gives it.
std::shared_ptr<const Instruction> Build(const Row& iRow) {
    auto instruction = std::make_shared<Instruction>(Instruction::EndTriggerType::PathSequenceGenerated);
    instruction->pathDesignerOverride = iRow.block;
    if (iRow.blink) instruction->resurrectionOverride = TutorialController::ResurrectionOverride::InstantBlink;
    // A row with 5.5 sets the flag and the distance 5.5; a row with NoChase (-1) fails the test
    // and leaves both as they were.
    if (iRow.chase >= 0.0f) {
        instruction->catchSeparationOverride = true;
        instruction->catchSeparationOverrideDistance = iRow.chase;
    }
    instruction->isRestorePoint = iRow.restore;
    instruction->unendingMonsterTimeOverride = iRow.endless;
    if (iRow.freeze != Freeze::None) instruction->SetTimeFreeze(iRow.freeze);
    // The vector is copied, but its elements are shared pointers, so the instruction refers to the
    // same overlay objects as the row.
    if (!iRow.overlays.empty()) instruction->SetOverlays(std::make_shared<const std::vector<Overlay>>(iRow.overlays));
    return instruction;
}

// Keeps the table's order, one instruction per row. Each call builds new instructions, so two
// lists share none.
std::shared_ptr<const TutorialController::InstructionList> BuildList(const std::vector<Row>& iRows) {
    auto list = std::make_shared<TutorialController::InstructionList>();
    list->reserve(iRows.size());
    for (const Row& row : iRows) list->push_back(Build(row));
    return list;
}

}  // namespace

// Teaches jump, slide, tilt and the two turns. All rows blink on resurrection, and none is a
// restore point or has endless monster time.
std::shared_ptr<const TutorialController::InstructionList> TutorialController::GetInstructionsControls() {
    const Freeze none = Freeze::None;
    // The callback holds a bare pointer to this controller, so the controller must still exist
    // whenever the overlay may run it.
    const Overlay skip = std::make_shared<TutorialOverlayGui::OverlayTutorialSkip>([this] { OnControlsTutorialSkip(); });
    // The chase distance is 3 for the first seven rows and 7 for the last six. Each row that
    // freezes time pairs a message with the gesture for the same move, and jump and slide are each
    // laid twice in a row, with a different message the second time.
    return BuildList({
        {Block::CastleFiller, true, 3, false, none, false, {skip, Message("Tutorial_ControlsIntro", 6)}},
        {Block::CastleFiller, true, 3, false, none, false, {}},
        {Block::JumpSequenceTwo, true, 3, false, Freeze::Jump, false, {GestureOf(Gesture::SwipeUp), Message("Tutorial_Jump1")}},
        {Block::JumpSequenceTwo, true, 3, false, Freeze::Jump, false, {GestureOf(Gesture::SwipeUp), Message("Tutorial_Jump2")}},
        {Block::CastleFiller, true, 3, false, none, false, {Cleaner(), Message("Tutorial_JumpEnd")}},
        {Block::SlideSequence, true, 3, false, Freeze::Slide, false, {GestureOf(Gesture::SwipeDown), Message("Tutorial_Slide1")}},
        {Block::SlideSequence, true, 3, false, Freeze::Slide, false, {GestureOf(Gesture::SwipeDown), Message("Tutorial_Slide2")}},
        {Block::CastleFiller, true, 7, false, none, false, {Message("Tutorial_DeviceTilt", 6), GestureOf(Gesture::DeviceShake, 6)}},
        {Block::GyroSequence, true, 7, false, none, false, {}},
        {Block::CastleFiller, true, 7, false, none, false, {}},
        {Block::TurnLeftSequence, true, 7, false, Freeze::TurnL, false, {Message("Tutorial_TurnLeft"), GestureOf(Gesture::SwipeLeft)}},
        {Block::TurnRightSequence, true, 7, false, Freeze::TurnR, false, {Message("Tutorial_TurnRight"), GestureOf(Gesture::SwipeRight)}},
        {Block::CastleFiller, true, 7, false, none, false, {}},
    });
}

// The chase distance falls from 8 to 0.5, is left free on the row with the closing message, then
// goes on at 1 and 0.5. Only the first row is a restore point, and only the second lacks endless
// monster time.
std::shared_ptr<const TutorialController::InstructionList> TutorialController::GetInstructionsMonster() {
    const Freeze none = Freeze::None;
    // The order of the blocks matters for the tilesets: MonsterTransitionOne switches from castle
    // to road, MonsterTransitionTwo from road to forest, and only then may ForestFiller rows
    // follow. Blinking on resurrection ends where the forest begins.
    return BuildList({
        {Block::CastleFiller, true, 8, true, none, true, {Cleaner(), Message("Tutorial_MutationIntro")}},
        {Block::GyroSequence, true, 8, false, none, false, {Message("Tutorial_MutationPotions"), MonsterIndicator()}},
        {Block::CastleFiller, true, 7, false, Freeze::MonsterMode, true,
         {Cleaner(), MonsterIndicator(), Message("Tutorial_MutationButton"), GestureOf(Gesture::MonsterBtnTap)}},
        {Block::MonsterTransitionOne, true, 5.5f, false, none, true, {Cleaner(), Message("Tutorial_MutationSmash")}},
        {Block::MonsterTransitionTwo, true, 4, false, none, true, {}},
        {Block::ForestFiller, false, 4, false, Freeze::VezoCatch, true,
         {Cleaner(), Message("Tutorial_MutationSpeedUp", 8), GestureOf(Gesture::MonsterScreenTap, 8)}},
        {Block::ForestFiller, false, 3.5f, false, none, true, {}},
        {Block::ForestFiller, false, 3.5f, false, none, true, {}},
        {Block::ForestFiller, false, 2, false, none, true, {}},
        {Block::ForestFiller, false, 1, false, none, true, {}},
        {Block::ForestFiller, false, 0.5f, false, none, true, {}},
        {Block::ForestFiller, false, NoChase, false, none, true, {Cleaner(), Message("Tutorial_End")}},
        {Block::ForestFiller, false, 1, false, none, true, {}},
        {Block::ForestFiller, false, 0.5f, false, none, true, {}},
        {Block::ForestFiller, false, 0.5f, false, none, true, {}},
        {Block::ForestFiller, false, 0.5f, false, none, true, {}},
        {Block::ForestFiller, false, 0.5f, false, none, true, {}},
    });
}

// The distance is 4 for the first two rows and free after that. CastleTransition carries the
// change to the forest tileset, so it has to stay ahead of the two ForestFiller rows. Endless
// monster time stops with those two.
std::shared_ptr<const TutorialController::InstructionList> TutorialController::GetInstructionsMonsterCharge() {
    const Freeze none = Freeze::None;
    return BuildList({
        {Block::CastleFiller, true, 4, true, none, true, {Cleaner(), Message("Tutorial_MutantRechargeStart")}},
        {Block::CastleObstacleRange, true, 4, false, Freeze::MonsterMode, true,
         {Cleaner(), Message("Tutorial_MutationButton"), GestureOf(Gesture::MonsterBtnTap)}},
        {Block::CastleFiller, true, NoChase, false, none, true, {}},
        {Block::CastleTransition, false, NoChase, false, none, true, {Cleaner(), Message("Tutorial_MutantRechargeEnd")}},
        {Block::ForestFiller, false, NoChase, false, none, false, {}},
        {Block::ForestFiller, false, NoChase, false, none, false, {}},
    });
}

// Lays the one-tile Resurrection block at chase distance 3. Its only overlay is the cleaner, so it
// adds no message of its own.
std::shared_ptr<const TutorialController::OverrideInstruction> TutorialController::GetResurrectionInstruction() {
    return Build({Block::Resurrection, true, 3, false, Freeze::None, false, {Cleaner()}});
}

// Has the same block, blink and chase distance (7) as the last row of the controls list.
std::shared_ptr<const TutorialController::OverrideInstruction> TutorialController::GetControlsSkipTileBlock() {
    // Its message is never sent: nothing broadcasts this instruction and no trigger search finds it.
    return Build({Block::CastleFiller, true, 7, false, Freeze::None, false,
                  {std::make_shared<TutorialOverlayGui::OverlayMessage>("Controls Tutorial\nCompleted", 0.0f)}});
}

}  // namespace grim
