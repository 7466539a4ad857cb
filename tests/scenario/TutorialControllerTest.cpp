#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Touch.h"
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

AppOptions Seeded() {
    AppOptions options;
    options.seed = 5;
    return options;
}

// A new player's game at the menu: the profile is in the Controls step.
class TutorialControllerTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(mGame.StepUntilMenu());
        mOverlays = tutorial().OverlayBroadcast.Add([this](const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay) {
            mReceived.push_back(iOverlay->kind());
        });
    }

    GameManager& manager() { return *const_cast<GameManager*>(mGame.runtime().gameManager()); }
    RunSuperState& run() { return *dynamic_cast<RunSuperState*>(manager().GameStatesProcessors(GameManager::GameState::RunSession)); }
    MenuSuperState& menu() { return *dynamic_cast<MenuSuperState*>(manager().GameStatesProcessors(GameManager::GameState::Menu)); }
    RoadRunner& runner() { return *CommonObjects::runnerController(); }
    TutorialController& tutorial() { return *CommonObjects::tutorialController(); }

    void StartRun() {
        menu().InitiateShutdown();
        mGame.Step();
        ASSERT_EQ(manager().currentGameState(), GameManager::GameState::RunSession);
    }
    // Steps until iCondition holds; false after iMaxFrames.
    bool StepUntil(const std::function<bool()>& iCondition, int iMaxFrames) {
        for (int i = 0; i < iMaxFrames && !iCondition(); ++i) mGame.Step();
        return iCondition();
    }
    // The input pass of the run substate, as a swipe gives it.
    void Swipe(InterpretedAction iAction) { run().ProcessInput(Touch{}, iAction, 0.0f); }
    float distance() { return run().sessionStats()->distance; }

    test::InProcessGame mGame{"", Seeded()};
    CallbackListSubscription mOverlays;
    std::vector<Kind> mReceived;
};

TEST_F(TutorialControllerTest, AFirstRunLaysTheControlsListAndHoldsTimeAtTheJumpTileUntilTheJump) {
    StartRun();
    ASSERT_TRUE(tutorial().enabled());
    ASSERT_TRUE(tutorial().instructions());
    EXPECT_EQ(tutorial().instructions()->size(), 13u);
    ASSERT_TRUE(StepUntil([this] { return tutorial().timeFreeze() == Freeze::Jump; }, 3000));
    // The jump instruction whose tile was reached is an earlier one than the block laid next.
    EXPECT_GE(tutorial().instructionIndex(), 2);
    EXPECT_NE(std::find(mReceived.begin(), mReceived.end(), Kind::Gesture), mReceived.end());
    ASSERT_TRUE(StepUntil([] { return TimeScaleController::timeScale() == ScaleType::Stopped; }, 120));
    EXPECT_FLOAT_EQ(Engine::Current().time().timeScale(), 0.0f);
    const float held = distance();
    for (int i = 0; i < 100; ++i) mGame.Step();
    EXPECT_FLOAT_EQ(distance(), held) << "a tutorial run records no distance, and a frozen one does not move";
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::Jump);

    Swipe(InterpretedAction::Jump);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    mGame.Step();
    EXPECT_EQ(TimeScaleController::timeScale(), ScaleType::Running);
    EXPECT_TRUE(runner().isJumping());
}

// Each freeze waits for its own move: the table gives what each input pass leaves.
TEST_F(TutorialControllerTest, EachFreezeIsClearedOnlyByItsOwnMove) {
    StartRun();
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
        tutorial().SetTimeFreeze(entry.freeze);
        tutorial().ProcessMovementActionInput(entry.action);
        EXPECT_EQ(tutorial().timeFreeze() == Freeze::None, entry.cleared)
            << "freeze " << static_cast<int>(entry.freeze) << ", action " << static_cast<int>(entry.action);
    }
    // In the air or sliding already, the next pass clears Jump or Slide with no action at all.
    tutorial().SetTimeFreeze(Freeze::None);
    Swipe(InterpretedAction::Jump);
    mGame.Step();
    ASSERT_TRUE(runner().isJumping());
    tutorial().SetTimeFreeze(Freeze::Jump);
    tutorial().ProcessMovementActionInput(InterpretedAction::None);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    tutorial().SetTimeFreeze(Freeze::Slide);
    tutorial().ProcessMovementActionInput(InterpretedAction::None);
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::Slide) << "jumping is not sliding";
}

TEST_F(TutorialControllerTest, ACatchFreezeOutsideMonsterModeSlowsTimeForOneFrameAndEnds) {
    StartRun();
    ASSERT_FALSE(runner().isInMonsterMode());
    tutorial().SetTimeFreeze(Freeze::VezoCatch);
    tutorial().Update(1.0f / 60.0f);
    EXPECT_EQ(TimeScaleController::timeScale(), ScaleType::ManualControl);
    EXPECT_FLOAT_EQ(TimeScaleController::manualControlTimeScale(), 0.1f) << "0.1 + 0.9 x no speed-up";
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
}

TEST_F(TutorialControllerTest, ADeathGoesBackToTheRestorePointThroughTheResurrectionBlockAndRevivesAtOnce) {
    StartRun();
    ASSERT_TRUE(StepUntil([this] { return tutorial().instructionIndex() >= 3; }, 3000));
    mReceived.clear();
    runner().Kill();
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
    EXPECT_EQ(tutorial().activeOverrideInstruction(), (*tutorial().instructions())[static_cast<size_t>(tutorial().instructionIndex())]);
    EXPECT_EQ(run().sessionStats()->resurrections + run().sessionStats()->resurrectionsRV, 1) << "the blink still counts";
    EXPECT_EQ(ProfileManager::tutorialState(), State::Controls);
}

// The skip's death happens inside its own call; the blink lays the filler and the monster list follows.
TEST_F(TutorialControllerTest, TheSkipButtonEndsTheControlsStepAndHandsOverToTheMonsterListInTheSameRun) {
    StartRun();
    ProfileManager::profile()->monsterCharges = 3;
    const auto& first = (*tutorial().instructions())[0];
    ASSERT_TRUE(first->overlays());
    ASSERT_EQ((*first->overlays())[0]->kind(), Kind::TutorialSkip);
    const auto skip = std::static_pointer_cast<TutorialOverlayGui::OverlayTutorialSkip>((*first->overlays())[0]);
    skip->OnSkipPress();
    EXPECT_TRUE(runner().knockedOut());
    EXPECT_EQ(tutorial().instructionIndex(), 13) << "past the end";
    ASSERT_TRUE(tutorial().activeOverrideInstruction());
    EXPECT_EQ(tutorial().activeOverrideInstruction()->pathDesignerOverride, Block::CastleFiller);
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
    ProfileManager::SetTutorialState(State::MonsterTransform);
    StartRun();
    ASSERT_TRUE(tutorial().enabled());
    // Lay every block but the last one out of the road, so the next design call lays the last.
    TileCatalog& catalog = const_cast<TileCatalog&>(Database::Tiles().catalog());
    while (tutorial().instructionIndex() < 16) tutorial().GenerateTutorialPathBlock(catalog, [](Tile*, InstructionArray) {});
    ASSERT_EQ(tutorial().instructionIndex(), 16);
    ASSERT_TRUE(StepUntil([this] { return manager().currentGameState() != GameManager::GameState::RunSession; }, 600));
    EXPECT_EQ(ProfileManager::tutorialState(), State::CharacterUpgrade);
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(tutorial().activeOverrideInstruction(), nullptr) << "the session ended";
}

TEST_F(TutorialControllerTest, ASessionStartClearsAFreezeLeftByAQuitFromThePause) {
    StartRun();
    ASSERT_TRUE(StepUntil([this] { return tutorial().timeFreeze() == Freeze::Jump; }, 3000));
    run().EndSession();
    ASSERT_TRUE(StepUntil([this] { return manager().currentGameState() == GameManager::GameState::Menu; }, 60));
    ProfileManager::SetTutorialState(State::Completed);
    tutorial().InitializeSession();
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(tutorial().timeFreeze(), Freeze::None);
    EXPECT_FALSE(tutorial().isTimeOverrideEnabled());
}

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
    ProfileManager::SetTutorialState(State::Shop);
    {
        LogCapture log;
        tutorial().InitializeSession();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Tutorial Controller: Unable to load Instructions for Shop sequence."));
        EXPECT_FALSE(tutorial().enabled());
    }
    // The options asset is shared: switching it to Debug is seen by the next load.
    const std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
    ASSERT_TRUE(options);
    options->mMode = PathDesignerOptions::DesignerMode::Debug;
    ASSERT_EQ(PathDesignerOptions::Load()->mMode, PathDesignerOptions::DesignerMode::Debug);
    ProfileManager::SetTutorialState(State::MonsterRecharge);
    ProfileManager::profile()->monsterCharges = 4;
    tutorial().InitializeSession();
    EXPECT_FALSE(tutorial().enabled());
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 0) << "zeroed before the mode is read";
    options->mMode = PathDesignerOptions::DesignerMode::Release;
}

TEST_F(TutorialControllerTest, AskedForABlockAfterASessionEndWhileEnabledItLogsAndGivesNone) {
    StartRun();
    ASSERT_TRUE(tutorial().enabled());
    tutorial().OnSessionEnd();
    LogCapture log;
    EXPECT_EQ(tutorial().pathDesignerOverride(), Block::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "TutorialController: Request for PathDesignerOverride while mActiveOverrideInstruction is null. Occurred during Controls"));
    EXPECT_EQ(mReceived.back(), Kind::Cleaner);
}

}  // namespace
}  // namespace grim
