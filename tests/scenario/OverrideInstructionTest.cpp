/*
 * Checks the tutorial's scripted instruction lists against hand-written tables, then the rule by
 * which an instruction gets its tile trigger id. Describe flattens an instruction's overlays to
 * one line of text, while Msg, G and Join build the expected line in the same format, so
 * ExpectList can compare overlays as strings next to the plain fields. The tables are built inside
 * the test bodies, after SetUp has brought the game to its menu. The second test seeds the shared
 * random generator and predicts the first id with a private generator of equal seed.
 */
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/framework/TextManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/tutorial/OverrideInstruction.h"
#include "game/tutorial/TutorialController.h"
#include "tests/scenario/InProcessGame.h"

namespace grim {
namespace {

using Instruction = TutorialController::OverrideInstruction;
using Block = TutorialController::PathDesignerOverride;
using Freeze = TutorialController::TimeFreezeType;
using Gesture = TutorialOverlayGui::OverlayGesture::GestureType;

// The overlays as text: "skip", "clean", "monster", "msg KEY[/duration]", "gesture N[/duration]".
std::string Describe(const Instruction::OverlayArray& iOverlays) {
    // A null list and an empty one both give "", which is what a row without overlays expects.
    if (!iOverlays) return "";
    std::string text;
    for (const auto& overlay : *iOverlays) {
        if (!text.empty()) text.append("; ");
        // Checked here because the text carries no offset: a row compared through Describe also
        // demands that its overlays start at once. EXPECT fits where ASSERT would not, since
        // ASSERT needs a void function.
        EXPECT_EQ(overlay->triggerTimeOffset(), 0.0f);
        // A new overlay kind needs a case here and a matching word in the rows, or it leaves no
        // name in the text.
        switch (overlay->kind()) {
            case TutorialOverlayGui::OverlayKind::TutorialSkip: text.append("skip"); break;
            case TutorialOverlayGui::OverlayKind::Cleaner: text.append("clean"); break;
            case TutorialOverlayGui::OverlayKind::ForceEnableMonsterIndicator: text.append("monster"); break;
            case TutorialOverlayGui::OverlayKind::Message: {
                // The cast is unchecked and relies on kind() naming the real class.
                const auto& message = static_cast<const TutorialOverlayGui::OverlayMessage&>(*overlay);
                text.append("msg ").append(message.text);
                // The duration is cut to whole units, so 6.0 gives "/6" and 6.9 would too. Zero or
                // less counts as no override and adds no suffix, matching the empty iDuration of
                // Msg and G.
                if (message.durationOverride > 0.0f) text.append("/").append(std::to_string(static_cast<int>(message.durationOverride)));
                break;
            }
            case TutorialOverlayGui::OverlayKind::Gesture: {
                const auto& gesture = static_cast<const TutorialOverlayGui::OverlayGesture&>(*overlay);
                text.append("gesture ").append(std::to_string(static_cast<int>(gesture.gestureType)));
                if (gesture.durationOverride > 0.0f) text.append("/").append(std::to_string(static_cast<int>(gesture.durationOverride)));
                break;
            }
        }
    }
    return text;
}

// Looks the key up in the same text table as the game, so a row holds the key and survives a
// change of wording. Msg(key, "6") gives "msg <text>/6".
std::string Msg(const char* iKey, const char* iDuration = "") {
    std::string text("msg ");
    text.append(TextManager::GetText(iKey));
    if (*iDuration) text.append("/").append(iDuration);
    return text;
}
// Writes the enum value through the same cast as Describe, so renumbering the gestures does not
// break the rows.
std::string G(Gesture iGesture, const char* iDuration = "") {
    std::string text("gesture ");
    text.append(std::to_string(static_cast<int>(iGesture)));
    if (*iDuration) text.append("/").append(iDuration);
    return text;
}
// Uses Describe's separator and keeps the order given: {"clean", "monster"} becomes "clean;
// monster". Overlays in another order therefore fail the comparison.
std::string Join(std::initializer_list<std::string> iParts) {
    std::string text;
    for (const std::string& part : iParts) {
        if (!text.empty()) text.append("; ");
        text.append(part);
    }
    return text;
}

// One expected instruction. The tables fill it by position, so moving a field means reordering the
// values in each row.
struct Row {
    Block block;
    bool blink;
    float chase;  // below 0: not dictated
    bool restore;
    Freeze freeze;
    bool endless;
    // In Describe's format; empty means the instruction has no overlays.
    std::string overlays;
};

// Each test gets a new fixture object and so its own game.
class OverrideInstructionTest : public testing::Test {
public:
    // A failed ASSERT here makes gtest skip the test body, so no test asks for a controller before
    // the menu was reached.
    void SetUp() override { ASSERT_TRUE(mGame.StepUntilMenu()); }
    TutorialController& tutorial() { return *CommonObjects::tutorialController(); }

    test::InProcessGame mGame{""};
};

// Compares a list with its rows, index by index. The name and index form the label of a failure,
// such as "Controls 4".
void ExpectList(const TutorialController::InstructionList& iList, const std::vector<Row>& iRows, const char* iName) {
    // The sizes must agree before both are indexed with one counter. ASSERT leaves this function
    // only, so the caller still goes on to its next list.
    ASSERT_EQ(iList.size(), iRows.size()) << iName;
    for (size_t i = 0; i < iRows.size(); ++i) {
        const Instruction& instruction = *iList[i];
        const Row& row = iRows[i];
        const std::string label = std::string(iName) + " " + std::to_string(i);
        // These instructions end when their path sequence has been generated, which is why endTime
        // is expected to stay 0 below.
        EXPECT_EQ(instruction.endTriggerType(), Instruction::EndTriggerType::PathSequenceGenerated) << label;
        EXPECT_EQ(instruction.pathDesignerOverride, row.block) << label;
        // Compared as booleans: any resurrection override other than InstantBlink counts as no
        // blink.
        EXPECT_EQ(instruction.resurrectionOverride == TutorialController::ResurrectionOverride::InstantBlink, row.blink) << label;
        // Flag and distance are checked as a pair. A chase of 3 expects the flag set and distance
        // 3; -1 expects the flag clear and distance 0. A chase of 0 would still count as dictated.
        EXPECT_EQ(instruction.catchSeparationOverride, row.chase >= 0.0f) << label;
        EXPECT_FLOAT_EQ(instruction.catchSeparationOverrideDistance, row.chase >= 0.0f ? row.chase : 0.0f) << label;
        EXPECT_EQ(instruction.isRestorePoint, row.restore) << label;
        EXPECT_EQ(instruction.timeFreeze(), row.freeze) << label;
        EXPECT_EQ(instruction.unendingMonsterTimeOverride, row.endless) << label;
        EXPECT_FALSE(instruction.forceEndMonsterOverride) << label;
        EXPECT_EQ(instruction.endTime, 0.0f) << label;
        EXPECT_EQ(Describe(instruction.overlays()), row.overlays) << label;
        // A trigger tile exactly when a freeze or overlays are given.
        EXPECT_EQ(instruction.imbedTileTrigger(), row.freeze != Freeze::None || !row.overlays.empty()) << label;
        if (!instruction.imbedTileTrigger()) {
            // Without a trigger no id may have been drawn, so it keeps its default.
            EXPECT_EQ(instruction.tileTriggerId(), 0) << label;
        }
    }
}

TEST_F(OverrideInstructionTest, TheThreeListsHoldTheirRowsColumnByColumn) {
    const Freeze no = Freeze::None;
    // Any negative number would do; it marks rows that leave the chase distance alone.
    const float free = -1.0f;
    // The chase distance is 3 up to the slides and 7 from the device tilt on. A returned smart
    // pointer would live until the call ends, so the dereferenced list stays valid throughout.
    ExpectList(*tutorial().GetInstructionsControls(),
               {
                   {Block::CastleFiller, true, 3, false, no, false, Join({"skip", Msg("Tutorial_ControlsIntro", "6")})},
                   {Block::CastleFiller, true, 3, false, no, false, ""},
                   {Block::JumpSequenceTwo, true, 3, false, Freeze::Jump, false, Join({G(Gesture::SwipeUp), Msg("Tutorial_Jump1")})},
                   {Block::JumpSequenceTwo, true, 3, false, Freeze::Jump, false, Join({G(Gesture::SwipeUp), Msg("Tutorial_Jump2")})},
                   {Block::CastleFiller, true, 3, false, no, false, Join({"clean", Msg("Tutorial_JumpEnd")})},
                   {Block::SlideSequence, true, 3, false, Freeze::Slide, false, Join({G(Gesture::SwipeDown), Msg("Tutorial_Slide1")})},
                   {Block::SlideSequence, true, 3, false, Freeze::Slide, false, Join({G(Gesture::SwipeDown), Msg("Tutorial_Slide2")})},
                   {Block::CastleFiller, true, 7, false, no, false, Join({Msg("Tutorial_DeviceTilt", "6"), G(Gesture::DeviceShake, "6")})},
                   {Block::GyroSequence, true, 7, false, no, false, ""},
                   {Block::CastleFiller, true, 7, false, no, false, ""},
                   {Block::TurnLeftSequence, true, 7, false, Freeze::TurnL, false, Join({Msg("Tutorial_TurnLeft"), G(Gesture::SwipeLeft)})},
                   {Block::TurnRightSequence, true, 7, false, Freeze::TurnR, false, Join({Msg("Tutorial_TurnRight"), G(Gesture::SwipeRight)})},
                   {Block::CastleFiller, true, 7, false, no, false, ""},
               },
               "Controls");
    // The distance shrinks from 8 to 0.5, is left free for the closing message, then is dictated
    // again. Only the first row is a restore point, and only the second lets the monster time run
    // out. Blinking resurrection stops with the first forest block.
    ExpectList(*TutorialController::GetInstructionsMonster(),
               {
                   {Block::CastleFiller, true, 8, true, no, true, Join({"clean", Msg("Tutorial_MutationIntro")})},
                   {Block::GyroSequence, true, 8, false, no, false, Join({Msg("Tutorial_MutationPotions"), "monster"})},
                   {Block::CastleFiller, true, 7, false, Freeze::MonsterMode, true,
                    Join({"clean", "monster", Msg("Tutorial_MutationButton"), G(Gesture::MonsterBtnTap)})},
                   {Block::MonsterTransitionOne, true, 5.5f, false, no, true, Join({"clean", Msg("Tutorial_MutationSmash")})},
                   {Block::MonsterTransitionTwo, true, 4, false, no, true, ""},
                   {Block::ForestFiller, false, 4, false, Freeze::VezoCatch, true,
                    Join({"clean", Msg("Tutorial_MutationSpeedUp", "8"), G(Gesture::MonsterScreenTap, "8")})},
                   {Block::ForestFiller, false, 3.5f, false, no, true, ""},
                   {Block::ForestFiller, false, 3.5f, false, no, true, ""},
                   {Block::ForestFiller, false, 2, false, no, true, ""},
                   {Block::ForestFiller, false, 1, false, no, true, ""},
                   {Block::ForestFiller, false, 0.5f, false, no, true, ""},
                   {Block::ForestFiller, false, free, false, no, true, Join({"clean", Msg("Tutorial_End")})},
                   {Block::ForestFiller, false, 1, false, no, true, ""},
                   {Block::ForestFiller, false, 0.5f, false, no, true, ""},
                   {Block::ForestFiller, false, 0.5f, false, no, true, ""},
                   {Block::ForestFiller, false, 0.5f, false, no, true, ""},
                   {Block::ForestFiller, false, 0.5f, false, no, true, ""},
               },
               "MonsterTransform");
    // Only the first two rows dictate a distance, and the last two drop the endless monster time
    // as well.
    ExpectList(*TutorialController::GetInstructionsMonsterCharge(),
               {
                   {Block::CastleFiller, true, 4, true, no, true, Join({"clean", Msg("Tutorial_MutantRechargeStart")})},
                   {Block::CastleObstacleRange, true, 4, false, Freeze::MonsterMode, true,
                    Join({"clean", Msg("Tutorial_MutationButton"), G(Gesture::MonsterBtnTap)})},
                   {Block::CastleFiller, true, free, false, no, true, ""},
                   {Block::CastleTransition, false, free, false, no, true, Join({"clean", Msg("Tutorial_MutantRechargeEnd")})},
                   {Block::ForestFiller, false, free, false, no, false, ""},
                   {Block::ForestFiller, false, free, false, no, false, ""},
               },
               "MonsterRecharge");
    // Single instructions are wrapped in a list of one so that they pass through the same checks.
    ExpectList({TutorialController::GetResurrectionInstruction()}, {{Block::Resurrection, true, 3, false, no, false, "clean"}}, "resurrection");
    // This message is expected as literal text, not looked up by a key.
    ExpectList({TutorialController::GetControlsSkipTileBlock()}, {{Block::CastleFiller, true, 7, false, no, false, "msg Controls Tutorial\nCompleted"}},
               "skip");
}

TEST_F(OverrideInstructionTest, TriggerIdsAreDrawnOnceFromTheGeneratorAnewAtEveryLoad) {
    Instruction instruction(Instruction::EndTriggerType::Time);
    EXPECT_FALSE(instruction.imbedTileTrigger());
    // Equal seeds give equal sequences, so the reference foretells the shared generator's next
    // draw. Nothing may draw from the shared one between this seed and SetTimeFreeze.
    Random::Shared().Seed(3);
    Random reference(3);
    const int expected = reference.Range(INT_MIN, INT_MAX);
    instruction.SetTimeFreeze(Freeze::Slide);
    EXPECT_TRUE(instruction.imbedTileTrigger());
    EXPECT_EQ(instruction.tileTriggerId(), expected);
    // A second and third reason for a trigger must keep the id already drawn, since the expected
    // value is compared again afterwards.
    instruction.SetOverlays(std::make_shared<const std::vector<std::shared_ptr<TutorialOverlayGui::Overlay>>>());
    instruction.SetTimeFreeze(Freeze::Jump);
    EXPECT_EQ(instruction.tileTriggerId(), expected) << "drawn once";
    Instruction plain(Instruction::EndTriggerType::PathSequenceGenerated);
    // Calling the setters is not enough: None and null give no reason for a trigger.
    plain.SetTimeFreeze(Freeze::None);
    plain.SetOverlays(nullptr);
    EXPECT_FALSE(plain.imbedTileTrigger());

    std::set<int> ids;
    int triggers = 0;
    for (int load = 0; load < 3; ++load) {
        const auto list = tutorial().GetInstructionsControls();
        for (const auto& entry : *list) {
            if (!entry->imbedTileTrigger()) continue;
            ++triggers;
            // A set drops duplicates, so its final size shows whether an id came back within a
            // list or across loads.
            ids.insert(entry->tileTriggerId());
            EXPECT_NE(entry->tileTriggerId(), INT_MAX);
        }
    }
    // Nine of the thirteen control rows have a freeze or overlays; three loads make 27.
    EXPECT_EQ(triggers, 3 * 9);
    EXPECT_EQ(ids.size(), 27u) << "every load draws new ids";
}

}  // namespace
}  // namespace grim
