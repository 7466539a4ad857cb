/*
 * Drives the tutorial controller inside a whole in-process game that starts at the menu with a
 * player in the Controls step. A test either starts a run through the menu and steps frames, or
 * calls the controller directly to isolate one reaction. Direct calls show their effect at once,
 * while effects that other game parts apply appear after a step. The tutorial state, the time
 * scale and the common objects sit behind static accessors, so a test sets the tutorial state
 * before it starts a session or loads a list.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Touch.h"
#include "game/framework/states/RunSubstateResurrection.h"
#include "game/gameplay/CatchRunner.h"
#include "game/screens/run/ResurrectionGui.h"
#include "game/framework/TimeScaleController.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/tutorial/OverrideInstruction.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/PathDesigner.h"
#include "game/world/PathDesignerOptions.h"
#include "game/world/TileCatalog.h"
#include "game/world/Database.h"
#include "tests/scenario/InProcessGame.h"

namespace grim {
namespace {

using State = TutorialController::TutorialState;
using Freeze = TutorialController::TimeFreezeType;
using Block = TutorialController::PathDesignerOverride;
using ScaleType = TimeScaleController::TimeScaleType;
using SubState = RunSuperState::SubState;
using Kind = TutorialOverlayGui::OverlayKind;
using Instruction = TutorialController::OverrideInstruction;
using MonsterState = MonsterComponent::State;

// A fixed seed keeps the road's random choices repeatable, so that the frame limits used in the
// waits below are met in the same way from run to run.
AppOptions Seeded() {
    AppOptions options;
    options.seed = 5;
    return options;
}

// A new player's game at the menu: the profile is in the Controls step.
class TutorialControllerTest : public testing::Test {
public:
    // Reaching the menu is a precondition of the tests: when this assertion fails, the test body
    // is not run.
    void SetUp() override {
        ASSERT_TRUE(mGame.StepUntilMenu());
        // The handler captures the fixture and notes just the kind of an overlay, in the order of
        // arrival. Kill, for instance, broadcasts inside its own call, so the vector can be read
        // right after it.
        mOverlays = tutorial().OverlayBroadcast.Add([this](const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay) {
            mReceived.push_back(iOverlay->kind());
        });
    }

    // The cast removes const because the tests change the game through the manager, for example by
    // shutting the menu down or ending a session.
    GameManager& manager() { return *const_cast<GameManager*>(mGame.runtime().gameManager()); }
    RunSuperState& run() { return *dynamic_cast<RunSuperState*>(manager().GameStatesProcessors(GameManager::GameState::RunSession)); }
    MenuSuperState& menu() { return *dynamic_cast<MenuSuperState*>(manager().GameStatesProcessors(GameManager::GameState::Menu)); }
    RoadRunner& runner() { return *CommonObjects::runnerController(); }
    TutorialController& tutorial() { return *CommonObjects::tutorialController(); }

    // Leaves the menu in the way the game does and gives the manager one frame to switch states.
    // The tutorial list is chosen when the session starts, so a test that needs another step sets
    // the tutorial state before this call.
    void StartRun() {
        menu().InitiateShutdown();
        mGame.Step();
        ASSERT_EQ(manager().currentGameState(), GameManager::GameState::RunSession);
    }
    // Steps until iCondition holds; false after iMaxFrames.
    bool StepUntil(const std::function<bool()>& iCondition, int iMaxFrames) {
        // The condition is tested before a step, so one that already holds costs no frame. It is
        // evaluated again after the loop, which lets a condition met by the very last permitted
        // step still count; it must therefore be free of side effects.
        for (int i = 0; i < iMaxFrames && !iCondition(); ++i) mGame.Step();
        return iCondition();
    }
    // The input pass of the run substate, as a swipe gives it.
    void Swipe(InterpretedAction iAction) { run().ProcessInput(Touch{}, iAction, 0.0f); }
    float distance() { return run().sessionStats()->distance; }
    // The reference form of the cast throws if the substate has another type, so a wrong lookup
    // cannot pass as a hidden offer.
    ResurrectionGui& offer() { return dynamic_cast<RunSubstateResurrection&>(*run().substate(SubState::Resurrection)).resurrectionGui(); }
    // A quick screen tap in monster mode, pressed and released in one frame.
    void MonsterTap() {
        runner().monsterComponent().ProcessTouchInput(Touch{0, {270.0f, 480.0f}, TouchPhase::Began});
        runner().monsterComponent().ProcessTouchInput(Touch{0, {270.0f, 480.0f}, TouchPhase::Ended});
    }
    // The start of a run drives time in ManualControl, the same mode that a catch freeze uses. A
    // test that checks for that mode must first let the ramp finish, or it could take the ramp for
    // the freeze. The wait stops after 200 frames without reporting anything.
    void StepUntilTheRampEnds() {
        for (int i = 0; i < 200 && TimeScaleController::timeScale() == ScaleType::ManualControl; ++i) mGame.Step();
    }
    // A list of castle fillers with the given end triggers, for what no list of the game holds.
    static std::shared_ptr<const TutorialController::InstructionList> Fillers(std::vector<std::shared_ptr<Instruction>> iInstructions) {
        // The instructions are shared, not copied: setting the block here also changes the object
        // that the caller still holds. A caller sets the end time and overrides before the list is
        // loaded.
        auto list = std::make_shared<TutorialController::InstructionList>();
        for (auto& instruction : iInstructions) {
            instruction->pathDesignerOverride = Block::CastleFiller;
            list->push_back(std::move(instruction));
        }
        return list;
    }
    // Asks for the active instruction's block with a callback that discards the tiles. The road
    // stays as it is, yet the controller counts the block as laid, so an instruction that ends on
    // its block gives way to the next one.
    void LayBlock() {
        TileCatalog& catalog = const_cast<TileCatalog&>(Database::Tiles().catalog());
        tutorial().GenerateTutorialPathBlock(catalog, [](Tile*, InstructionArray) {});
    }

    // Declared before the subscription, so it is built first and destroyed last; the subscription
    // is released while the controller it belongs to still exists.
    test::InProcessGame mGame{"", Seeded()};
    CallbackListSubscription mOverlays;
    // Collects kinds from SetUp onwards, the start of a run included. A test interested in one
    // event clears it just before that event.
    std::vector<Kind> mReceived;
};

// Follows one freeze through its whole life: the runner reaches the tile, time runs down to a
// stop, nothing moves while the player waits, and the matching swipe releases it.
TEST_F(TutorialControllerTest, AFirstRunLaysTheControlsListAndHoldsTimeAtTheJumpTileUntilTheJump) {
    StartRun();
    ASSERT_TRUE(tutorial().enabled());
    ASSERT_TRUE(tutorial().instructions());
    EXPECT_EQ(tutorial().instructions()->size(), 13u);
    ASSERT_TRUE(StepUntil([this] { return tutorial().timeFreeze() == Freeze::Jump; }, 3000));
    // The jump instruction whose tile was reached is an earlier one than the block laid next.
    EXPECT_GE(tutorial().instructionIndex(), 2);
    // The player must have been shown what to do by the time the freeze is set, so a gesture
    // overlay has to be among those received.
    EXPECT_NE(std::find(mReceived.begin(), mReceived.end(), Kind::Gesture), mReceived.end());
    // The freeze is set before time has come to rest. The stop is animated, which is why a second
    // wait is needed before the engine's scale can be expected to be 0.
    ASSERT_TRUE(StepUntil([] { return TimeScaleController::timeScale() == ScaleType::Stopped; }, 120));
    EXPECT_FLOAT_EQ(Engine::Current().time().timeScale(), 0.0f);
    const float held = distance();
    for (int i = 0; i < 100; ++i) mGame.Step();
    EXPECT_FLOAT_EQ(distance(), held) << "a tutorial run records no distance, and a frozen one does not move";
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::Jump);

    // The swipe clears the freeze inside the call, but the time scale is given back and the jump
    // begins in the frame that follows. Checking the scale before the step would be too early.
    Swipe(InterpretedAction::Jump);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    mGame.Step();
    EXPECT_EQ(TimeScaleController::timeScale(), ScaleType::Running);
    EXPECT_TRUE(runner().isJumping());
}

// Each freeze waits for its own move: the table gives what each input pass leaves.
TEST_F(TutorialControllerTest, EachFreezeIsClearedOnlyByItsOwnMove) {
    StartRun();
    // The last two rows use freezes that a movement action does not end: MonsterMode stays even on
    // the transform action, and VezoCatch stays on a jump.
    const struct {
        Freeze freeze;
        InterpretedAction action;
        bool cleared;
    } cases[] = {
        {Freeze::Jump, InterpretedAction::None, false},      {Freeze::Jump, InterpretedAction::Slide, false},
        {Freeze::Jump, InterpretedAction::Jump, true},       {Freeze::Slide, InterpretedAction::TurnLeft, false},
        {Freeze::Slide, InterpretedAction::Jump, false},     {Freeze::Slide, InterpretedAction::Slide, true},
        {Freeze::TurnL, InterpretedAction::TurnRight, false}, {Freeze::TurnL, InterpretedAction::TurnLeft, true},
        {Freeze::TurnR, InterpretedAction::TurnLeft, false}, {Freeze::TurnR, InterpretedAction::TurnRight, true},
        {Freeze::MonsterMode, InterpretedAction::MutantTrtansform, false},
        {Freeze::VezoCatch, InterpretedAction::Jump, false},
    };
    for (const auto& entry : cases) {
        // The freeze is set anew for each row, so a row that cleared it leaves nothing behind for
        // the next one.
        tutorial().SetTimeFreeze(entry.freeze);
        tutorial().ProcessMovementActionInput(entry.action);
        EXPECT_EQ(tutorial().timeFreeze() == Freeze::None, entry.cleared)
            << "freeze " << static_cast<int>(entry.freeze) << ", action " << static_cast<int>(entry.action);
    }
    // In the air or sliding already, the next pass clears Jump or Slide with no action at all.
    tutorial().SetTimeFreeze(Freeze::None);
    // With no freeze set, this swipe serves just to get the runner into the air; the step after it
    // starts the jump.
    Swipe(InterpretedAction::Jump);
    mGame.Step();
    ASSERT_TRUE(runner().isJumping());
    tutorial().SetTimeFreeze(Freeze::Jump);
    tutorial().ProcessMovementActionInput(InterpretedAction::None);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    // The runner is still in the air here, so this shows that the shortcut compares the freeze
    // with the matching movement and not with any movement at all.
    tutorial().SetTimeFreeze(Freeze::Slide);
    tutorial().ProcessMovementActionInput(InterpretedAction::None);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::Slide) << "jumping is not sliding";
}

TEST_F(TutorialControllerTest, ACatchFreezeOutsideMonsterModeSlowsTimeForOneFrameAndEnds) {
    StartRun();
    ASSERT_FALSE(runner().isInMonsterMode());
    tutorial().SetTimeFreeze(Freeze::VezoCatch);
    // The controller is updated on its own instead of through a game step. In a full frame the run
    // substate would take the time back, and the ManualControl mode could not be observed.
    tutorial().Update(1.0f / 60.0f);
    EXPECT_EQ(TimeScaleController::timeScale(), ScaleType::ManualControl);
    EXPECT_FLOAT_EQ(TimeScaleController::manualControlTimeScale(), 0.1f) << "0.1 + 0.9 x no speed-up";
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
}

// Shows both halves of a tutorial death: what the controller sets up inside Kill, and how the run
// picks it up in the frames that follow.
TEST_F(TutorialControllerTest, ADeathGoesBackToTheRestorePointThroughTheResurrectionBlockAndRevivesAtOnce) {
    StartRun();
    ASSERT_TRUE(StepUntil([this] { return tutorial().instructionIndex() >= 3; }, 3000));
    // Drops the overlays of the run so far, so that the Cleaner sent by the death can be compared
    // as the complete list.
    mReceived.clear();
    runner().Kill();
    // The index is put one before the restore point: 0 - 1 = -1. Laying the resurrection block
    // then advances it to 0, which is the first instruction of the list.
    EXPECT_EQ(tutorial().instructionIndex(), -1) << "the Controls list has no restore point";
    EXPECT_EQ(tutorial().restoreInstructionIndex(), 0);
    const auto& active = tutorial().activeOverrideInstruction();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->pathDesignerOverride, Block::Resurrection);
    EXPECT_EQ(tutorial().resurrectionOverride(), TutorialController::ResurrectionOverride::InstantBlink);
    EXPECT_TRUE(active->catchSeparationOverride);
    EXPECT_FLOAT_EQ(active->catchSeparationOverrideDistance, 3.0f);
    EXPECT_EQ(mReceived, std::vector<Kind>{Kind::Cleaner});
    // Revived without an offer; the resurrection block is laid and the list starts over.
    ASSERT_TRUE(StepUntil([this] { return run().currentSubState() == SubState::Run && !runner().knockedOut(); }, 30));
    ASSERT_TRUE(StepUntil([this] { return tutorial().instructionIndex() >= 0; }, 30));
    // The resurrection instruction stands outside the list. Once its block is laid, the active
    // instruction must be the list's own entry at the current index again.
    EXPECT_EQ(tutorial().activeOverrideInstruction(), (*tutorial().instructions())[static_cast<size_t>(tutorial().instructionIndex())]);
    EXPECT_EQ(run().sessionStats()->resurrections + run().sessionStats()->resurrectionsRV, 1) << "the blink still counts";
    EXPECT_EQ(ProfileManager::tutorialState(), State::Controls);
}

// The skip's death happens inside its own call; the blink lays the filler and the monster list follows.
TEST_F(TutorialControllerTest, TheSkipButtonEndsTheControlsStepAndHandsOverToTheMonsterListInTheSameRun) {
    StartRun();
    // A nonzero start value makes the reset visible: the 3 charges must be 0 once the monster list
    // has been loaded.
    ProfileManager::profile()->monsterCharges = 3;
    const auto& first = (*tutorial().instructions())[0];
    ASSERT_TRUE(first->overlays());
    ASSERT_EQ((*first->overlays())[0]->kind(), Kind::TutorialSkip);
    // The static cast does no check of its own; the assertion on the kind just above is what makes
    // it valid.
    const auto skip = std::static_pointer_cast<TutorialOverlayGui::OverlayTutorialSkip>((*first->overlays())[0]);
    // Pressing skip kills the runner and moves the index to 13, the size of the Controls list
    // whose last valid index is 12. A filler block is active meanwhile, because no list entry
    // belongs to that index.
    skip->OnSkipPress();
    EXPECT_TRUE(runner().knockedOut());
    EXPECT_EQ(tutorial().instructionIndex(), 13) << "past the end";
    ASSERT_TRUE(tutorial().activeOverrideInstruction());
    EXPECT_EQ(tutorial().activeOverrideInstruction()->pathDesignerOverride, Block::CastleFiller);
    // The state does not change inside the press. The run first has to revive the runner and lay
    // the filler, and the end of that block moves the profile on and loads the 17 instructions.
    ASSERT_TRUE(StepUntil([] { return ProfileManager::tutorialState() == State::MonsterTransform; }, 60));
    EXPECT_TRUE(tutorial().enabled());
    EXPECT_EQ(tutorial().instructions()->size(), 17u);
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 0);
    EXPECT_EQ(runner().monsterComponent().potionChargeProgression(), 0.0f);
    ASSERT_TRUE(StepUntil([this] { return run().currentSubState() == SubState::Run; }, 30));
    EXPECT_EQ(manager().currentGameState(), GameManager::GameState::RunSession);
}

// The last block of the monster list ends it inside the road builder's design call; the death that
// follows ends the session at once, in that same frame.
TEST_F(TutorialControllerTest, TheEndOfTheMonsterListKillsTheRunnerAndEndsTheSessionInsideTheRoadUpdate) {
    // Set before the run starts, so that the session loads the monster list in place of the
    // Controls list.
    ProfileManager::SetTutorialState(State::MonsterTransform);
    StartRun();
    ASSERT_TRUE(tutorial().enabled());
    // Lay every block but the last one out of the road, so the next design call lays the last.
    TileCatalog& catalog = const_cast<TileCatalog&>(Database::Tiles().catalog());
    while (tutorial().instructionIndex() < 16) tutorial().GenerateTutorialPathBlock(catalog, [](Tile*, InstructionArray) {});
    // With 17 instructions the last index is 16. The tiles of the earlier blocks were discarded,
    // so the real road builder meets just the closing one.
    ASSERT_EQ(tutorial().instructionIndex(), 16);
    ASSERT_TRUE(StepUntil([this] { return manager().currentGameState() != GameManager::GameState::RunSession; }, 600));
    EXPECT_EQ(ProfileManager::tutorialState(), State::CharacterUpgrade);
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(tutorial().activeOverrideInstruction(), nullptr) << "the session ended";
}

TEST_F(TutorialControllerTest, ASessionStartClearsAFreezeLeftByAQuitFromThePause) {
    StartRun();
    ASSERT_TRUE(StepUntil([this] { return tutorial().timeFreeze() == Freeze::Jump; }, 3000));
    // Ends the session while the jump freeze is still set, which leaves the controller with a
    // freeze that no swipe will answer.
    run().EndSession();
    ASSERT_TRUE(StepUntil([this] { return manager().currentGameState() == GameManager::GameState::Menu; }, 60));
    ProfileManager::SetTutorialState(State::Completed);
    // Completed has no list to run, so the controller stays disabled. The freeze must be reset on
    // this path too, not just where a list is loaded, or the next run would begin with time held.
    tutorial().InitializeSession();
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    EXPECT_FALSE(tutorial().isTimeOverrideEnabled());
}

// Calls the resurrection hook from the menu with the controller off. The hook has to load the
// monster list by itself, start it at index 0 and clear the Slide freeze planted here.
TEST_F(TutorialControllerTest, AResurrectionInTheMonsterStepWhileDisabledStartsTheListAfreshWithoutAFreeze) {
    ProfileManager::SetTutorialState(State::MonsterTransform);
    tutorial().SetEnabled(false);
    tutorial().SetTimeFreeze(Freeze::Slide);
    tutorial().OnAfterResurrection();
    EXPECT_TRUE(tutorial().enabled());
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    EXPECT_EQ(tutorial().instructionIndex(), 0);
    EXPECT_EQ(tutorial().instructions()->size(), 17u);
}

// A disabled controller must not leave the game standing still, but it must not take time away
// from another owner either. Stopped and AnimatingStopped are released to Running; in
// ManualControl and Running both the mode and the freeze are left alone.
TEST_F(TutorialControllerTest, WhileDisabledAnUpdateOnlyReleasesAFreezeThatStillStopsTime) {
    ProfileManager::SetTutorialState(State::Completed);
    tutorial().InitializeSession();
    const struct {
        ScaleType mode;
        bool released;
    } cases[] = {{ScaleType::Stopped, true}, {ScaleType::AnimatingStopped, true}, {ScaleType::ManualControl, false}, {ScaleType::Running, false}};
    for (const auto& entry : cases) {
        TimeScaleController::SetTimeScale(entry.mode);
        tutorial().SetTimeFreeze(Freeze::TurnL);
        tutorial().Update(1.0f / 60.0f);
        EXPECT_EQ(tutorial().timeFreeze() == Freeze::None, entry.released) << static_cast<int>(entry.mode);
        EXPECT_EQ(TimeScaleController::timeScale(), entry.released ? ScaleType::Running : entry.mode);
    }
}

TEST_F(TutorialControllerTest, StepsThatScreensPlayLoadNoListAndTheDesignersDebugModeRunsNone) {
    // The Shop step has no instruction list, so the load is reported as an error and the
    // controller stays off.
    ProfileManager::SetTutorialState(State::Shop);
    {
        // The capture lives in its own scope, so it ends before the second half of the test
        // changes the options.
        LogCapture log;
        tutorial().InitializeSession();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Tutorial Controller: Unable to load Instructions for Shop sequence."));
        EXPECT_FALSE(tutorial().enabled());
    }
    // The options asset is shared: switching it to Debug is seen by the next load.
    const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
    ASSERT_TRUE(options);
    options->mMode = PathDesignerOptions::DesignerMode::Debug;
    // Proves that a second load sees the change made through the first pointer; without this the
    // check on the disabled controller could fail for an unrelated reason.
    ASSERT_EQ(PathDesignerOptions::Load()->mMode, PathDesignerOptions::DesignerMode::Debug);
    ProfileManager::SetTutorialState(State::MonsterRecharge);
    // The 4 charges must drop to 0 even though the debug mode then prevents the list from running,
    // which fixes the order of the two steps.
    ProfileManager::profile()->monsterCharges = 4;
    tutorial().InitializeSession();
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 0) << "zeroed before the mode is read";
    // Puts the shared options back, since later loads of the same asset would otherwise still see
    // Debug.
    options->mMode = PathDesignerOptions::DesignerMode::Release;
}

TEST_F(TutorialControllerTest, AskedForABlockAfterASessionEndWhileEnabledItLogsAndGivesNone) {
    StartRun();
    ASSERT_TRUE(tutorial().enabled());
    // Called directly, this removes the active instruction but leaves the controller enabled, a
    // combination in which a request for a block has nothing to answer with.
    tutorial().OnSessionEnd();
    // Created after the session end, so the error found below comes from the request itself.
    LogCapture log;
    EXPECT_EQ(tutorial().pathDesignerOverride(), Block::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "TutorialController: Request for PathDesignerOverride while mActiveOverrideInstruction is null. Occurred during Controls"));
    EXPECT_EQ(mReceived.back(), Kind::Cleaner);
}

// The catch freeze follows the monster's speed-up from real screen taps, frame by frame, and lets go
// once the taps push it above 0.9.
TEST_F(TutorialControllerTest, ACatchFreezeSlowsTimeByTheTappedSpeedUpUntilItPassesNineTenths) {
    ProfileManager::SetTutorialState(State::MonsterTransform);
    StartRun();
    StepUntilTheRampEnds();
    // Enters monster mode without collecting charges; the speed-up then depends on the taps alone.
    runner().monsterComponent().SetState(MonsterState::Active);
    tutorial().SetTimeFreeze(Freeze::VezoCatch);
    for (int taps = 1; taps <= 4; ++taps) {
        MonsterTap();
        mGame.Step();
        const float speedUp = runner().monsterComponent().speedUpEffect();
        // The bounds frame the growth without fixing its exact size: after 4 taps the effect lies
        // above 0.8 and at most at 0.9, so the freeze still holds. At a speed-up of 0.5, the scale
        // would be 0.1 + 0.9 x 0.5 = 0.55.
        ASSERT_GT(speedUp, 0.2f * static_cast<float>(taps)) << taps;
        ASSERT_LE(speedUp, 0.9f) << taps;
        EXPECT_EQ(tutorial().timeFreeze(), Freeze::VezoCatch) << taps;
        EXPECT_EQ(TimeScaleController::timeScale(), ScaleType::ManualControl) << taps;
        EXPECT_FLOAT_EQ(TimeScaleController::manualControlTimeScale(), 0.1f + 0.9f * speedUp) << taps;
        EXPECT_FLOAT_EQ(Engine::Current().time().timeScale(), 0.1f + 0.9f * speedUp) << taps;
    }
    // The fifth tap carries the effect over the limit. The freeze ends, and the scale is no longer
    // derived from the speed-up.
    MonsterTap();
    mGame.Step();
    EXPECT_GT(runner().monsterComponent().speedUpEffect(), 0.9f);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    EXPECT_EQ(TimeScaleController::timeScale(), ScaleType::Running) << "the run substate takes the time back in the same frame";
}

TEST_F(TutorialControllerTest, AnInstructionEndingOnTimeCompletesAfterItsTimeAndNotWhenItsBlockIsLaid) {
    // The state does not select the list here, since one is handed over directly. It decides where
    // the profile goes at the end: MonsterRecharge is followed by Resurrection.
    ProfileManager::SetTutorialState(State::MonsterRecharge);
    auto timed = std::make_shared<Instruction>(Instruction::EndTriggerType::Time);
    timed->endTime = 0.5f;
    tutorial().LoadInstructions(Fillers({timed, std::make_shared<Instruction>(Instruction::EndTriggerType::PathSequenceGenerated)}));
    ASSERT_TRUE(tutorial().enabled());
    ASSERT_EQ(tutorial().instructionIndex(), 0);
    LayBlock();
    EXPECT_EQ(tutorial().instructionIndex(), 0) << "laying its block does not end it";
    // The times add up across updates: 0.3 falls short of the end time of 0.5, and the further 0.2
    // reaches it exactly, which is enough to complete the instruction.
    tutorial().Update(0.3f);
    EXPECT_EQ(tutorial().instructionIndex(), 0);
    tutorial().Update(0.2f);
    EXPECT_EQ(tutorial().instructionIndex(), 1) << "0.5 s of scaled time";
    // The second instruction ends on its block. Being the last one, it also ends the list, which
    // disables the controller and advances the profile.
    LayBlock();
    EXPECT_FALSE(tutorial().enabled()) << "the last one ended the list";
    EXPECT_EQ(ProfileManager::tutorialState(), State::Resurrection);
}

TEST_F(TutorialControllerTest, TheActiveInstructionHoldsMonsterModeOpenOrDrivesItToItsEnd) {
    ProfileManager::SetTutorialState(State::MonsterTransform);
    StartRun();
    MonsterComponent& monster = runner().monsterComponent();
    auto endless = std::make_shared<Instruction>(Instruction::EndTriggerType::Time);
    // Far longer than the frames stepped below, so the instruction stays active and its override
    // cannot lapse during the check.
    endless->endTime = 100.0f;
    endless->unendingMonsterTimeOverride = true;
    tutorial().LoadInstructions(Fillers({endless}));
    ASSERT_TRUE(tutorial().unendingMonsterTimeOverride());
    monster.SetState(MonsterState::Active);
    // Taken right after the monster becomes active. An equal value 120 frames later shows that the
    // countdown is held, not merely that the effect has not run out yet.
    const float left = monster.effectTimeLeft();
    for (int i = 0; i < 120; ++i) mGame.Step();
    EXPECT_TRUE(monster.isInMonsterMode());
    EXPECT_FLOAT_EQ(monster.effectTimeLeft(), left);

    auto forced = std::make_shared<Instruction>(Instruction::EndTriggerType::Time);
    forced->endTime = 100.0f;
    forced->forceEndMonsterOverride = true;
    // Replaces the running list while the monster is still active, so the new override acts on the
    // same monster mode that was just held open.
    tutorial().LoadInstructions(Fillers({forced}));
    ASSERT_TRUE(tutorial().forceEndMonsterOverride());
    mGame.Step();
    EXPECT_FALSE(monster.isInMonsterMode()) << "a whole effect duration in one frame";
}

TEST_F(TutorialControllerTest, TheChasedCharacterKeepsTheDictatedDistanceEasedFromOneAndNeverUnderFourTenths) {
    StartRun();
    ASSERT_TRUE(tutorial().catchSeparationOverride());
    mGame.Step();
    // Kept for the next frame: the chased character reads the distance before the controller eases
    // it further, so it lags by one frame and must match this older value.
    const float eased = tutorial().catchSeparationOverrideDistance();
    EXPECT_GT(eased, 1.0f);
    EXPECT_LT(eased, 3.0f) << "eased from 1 towards the instruction's 3";
    // The chased character runs before the tutorial in a frame: it takes the distance of the frame before.
    mGame.Step();
    EXPECT_FLOAT_EQ(CommonObjects::catchRunner()->distanceFromRunner, eased);
    for (int i = 0; i < 300; ++i) mGame.Step();
    EXPECT_NEAR(CommonObjects::catchRunner()->distanceFromRunner, 3.0f, 0.01f);

    // Asks for a distance below the permitted minimum. The controller's own value does ease under
    // 0.4; the limit is applied by the chased character, which stops at MinDistanceFromRunner.
    auto close = std::make_shared<Instruction>(Instruction::EndTriggerType::Time);
    close->endTime = 100.0f;
    close->catchSeparationOverride = true;
    close->catchSeparationOverrideDistance = 0.1f;
    tutorial().LoadInstructions(Fillers({close}));
    for (int i = 0; i < 300; ++i) mGame.Step();
    EXPECT_LT(tutorial().catchSeparationOverrideDistance(), 0.4f);
    EXPECT_FLOAT_EQ(CommonObjects::catchRunner()->distanceFromRunner, CatchRunner::MinDistanceFromRunner);
}

// A hit on an obstacle under the blink kills at once; the offer revives at once without being shown,
// and the controller, subscribed first, has already gone back to its restore point.
TEST_F(TutorialControllerTest, AnObstacleHitUnderTheBlinkKillsAtOnceAndRevivesWithoutTheOffer) {
    StartRun();
    // The jump freeze marks a point where an obstacle is close ahead, so the test need not know
    // where the seed places it.
    ASSERT_TRUE(StepUntil([this] { return tutorial().timeFreeze() == Freeze::Jump; }, 3000));
    const int gems = ProfileManager::profile()->gems;
    // Let the jump freeze go without the jump: the runner meets the block's obstacle.
    tutorial().SetTimeFreeze(Freeze::None);
    const int before = tutorial().instructionIndex();
    // Stops as soon as a resurrection is counted. The checks after each step would catch a frame
    // that ended with the runner down or the offer open, even if the revival came later.
    for (int frames = 0; frames < 600 && run().sessionStats()->resurrections == 0; ++frames) {
        mGame.Step();
        ASSERT_FALSE(runner().knockedOut()) << "an ordinary crash lies knocked out for 2 s; this one is revived in its frame";
        ASSERT_FALSE(offer().enable()) << "the offer is never shown";
    }
    ASSERT_EQ(run().sessionStats()->resurrections, 1) << "no obstacle was hit";
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    EXPECT_LT(tutorial().instructionIndex(), before) << "the list went back to its start through the resurrection block";
    // The death sets the index to -1 and the resurrection block brings it to 0. One further block
    // may already be laid in the same frame, hence the bound of 1.
    EXPECT_LE(tutorial().instructionIndex(), 1);
    EXPECT_EQ(ProfileManager::profile()->gems, gems) << "nothing was paid";
}

// From instruction 5 on the monster list has no blink of its own; a death there still blinks, since
// the controller makes the resurrection instruction active before the run state sees the death.
TEST_F(TutorialControllerTest, ADeathWhereTheListHasNoBlinkStillRevivesAtOnceBecauseTheControllerHearsItFirst) {
    ProfileManager::SetTutorialState(State::MonsterTransform);
    StartRun();
    while (tutorial().instructionIndex() < 6) LayBlock();
    // Confirms the setup: at this point the active instruction asks for no blink, so an instant
    // revival can come just from the instruction that the death puts in its place.
    ASSERT_EQ(tutorial().resurrectionOverride(), TutorialController::ResurrectionOverride::None);
    runner().Kill();
    // One step has to be enough. An ordinary death would need longer or would open the offer, and
    // the substate would not be Run here.
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    EXPECT_FALSE(offer().enable());
    EXPECT_EQ(run().sessionStats()->resurrections, 1);
    EXPECT_EQ(tutorial().restoreInstructionIndex(), 0);
}

// The designer hands its design to the scripted blocks while the tutorial runs, lays no opening tile
// and counts none of them; the same session opened without the tutorial does both.
TEST_F(TutorialControllerTest, WhileEnabledTheDesignerLaysOnlyScriptedBlocksAndCountsNoTile) {
    StartRun();
    PathDesigner& designer = *CommonObjects::pathDesigner();
    ASSERT_TRUE(StepUntil([this] { return tutorial().timeFreeze() == Freeze::Jump; }, 3000));
    ASSERT_GE(tutorial().instructionIndex(), 3) << "blocks were laid";
    EXPECT_EQ(designer.pathStats()->totalTiles(), 0);
    EXPECT_FLOAT_EQ(distance(), 0.0f) << "a tutorial run records no distance";

    // Opening a session again is compared by the change in the queue. With the tutorial enabled
    // nothing is added; once it is disabled, the same call adds one tile.
    const size_t queued = designer.queuedCount();
    designer.InitializeSession(run().sessionConfig(), run().sessionStats());
    EXPECT_EQ(designer.queuedCount(), queued) << "no opening tile";
    tutorial().SetEnabled(false);
    designer.InitializeSession(run().sessionConfig(), run().sessionStats());
    EXPECT_EQ(designer.queuedCount(), queued + 1) << "the opening Clean tile";
    // The count is 1 and not a running total, because the session opened without the tutorial
    // starts its own statistics.
    EXPECT_EQ(designer.pathStats()->totalTiles(), 1) << "counted in a session of its own";
}

}  // namespace
}  // namespace grim
