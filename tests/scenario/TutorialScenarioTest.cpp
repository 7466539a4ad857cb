/*
 * Plays the tutorial from the player's side, with keys and taps in place of calls to the
 * controller. The first test steps a game in process and answers a freeze once the road has
 * stopped, checking after each frame that the runner has not died. The later tests hand a script
 * of timed input to the app and judge the JSON report it gives back. Together they cover the
 * played, the idle and the skipped Controls step.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"
#include "game/framework/TimeScaleController.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/tutorial/TutorialController.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/support/KeyTapBackend.h"

namespace grim {
namespace {

using State = TutorialController::TutorialState;
using Freeze = TutorialController::TimeFreezeType;
using ScaleType = TimeScaleController::TimeScaleType;

// The key of the move each freeze waits for.
KeyCode KeyFor(Freeze iFreeze) {
    // Count stands for no key. Freezes that do not belong to the Controls list end up there, and
    // the test fails on it instead of tapping something unrelated.
    switch (iFreeze) {
        case Freeze::Jump: return KeyCode::W;
        case Freeze::Slide: return KeyCode::S;
        case Freeze::TurnL: return KeyCode::Q;
        case Freeze::TurnR: return KeyCode::E;
        default: return KeyCode::Count;
    }
}

// A new player at the desktop: space starts the first run, and each time the road stands still the
// player presses the key of the move the message asks for, once.
TEST(TutorialScenarioTest, ANewPlayerPlaysTheControlsListOnTheKeyboardIntoTheMonsterStep) {
    AppOptions options;
    options.seed = 3;
    test::InProcessGame game("", options);
    ASSERT_TRUE(game.StepUntilMenu());
    ASSERT_EQ(ProfileManager::tutorialState(), State::Controls);
    auto backend = std::make_unique<test::KeyTapBackend>();
    // The reference is taken before ownership moves to the input system. Moving the pointer does
    // not move the backend, so it stays usable while the input system keeps it.
    test::KeyTapBackend& keys = *backend;
    InputSystem::Install(game.engine(), std::move(backend));
    const GameManager& manager = *game.runtime().gameManager();
    const TutorialController& tutorial = *CommonObjects::tutorialController();
    const RoadRunner& runner = *CommonObjects::runnerController();

    keys.Tap(KeyCode::Space);
    // The key tap needs a few frames to pass through the input system and the menu; five are
    // allowed before the assertion decides.
    for (int i = 0; i < 5 && manager.currentGameState() != GameManager::GameState::RunSession; ++i) game.Step();
    ASSERT_EQ(manager.currentGameState(), GameManager::GameState::RunSession);
    auto* run = dynamic_cast<RunSuperState*>(manager.GameStatesProcessors(GameManager::GameState::RunSession));
    ASSERT_NE(run, nullptr);
    // Holding a share of the statistics keeps them readable for the whole test and ties the checks
    // to this session: a new session's counters would not be mistaken for them.
    const std::shared_ptr<SessionStats> stats = run->sessionStats();
    ASSERT_TRUE(tutorial.enabled());
    ASSERT_TRUE(stats->isTutorialRun);

    std::vector<Freeze> met;
    // Marks that the present freeze has had its key. Without it a freeze that lasts another frame
    // would be tapped and recorded twice.
    bool answered = false;
    int frames = 0;
    for (; frames < 8000 && ProfileManager::tutorialState() == State::Controls; ++frames) {
        const Freeze freeze = tutorial.timeFreeze();
        // A pause without a freeze arms the next answer. This is what lets two jumps in a row be
        // recorded as two entries.
        if (freeze == Freeze::None) answered = false;
        // The player answers once the road has come to a stop.
        if (freeze != Freeze::None && !answered && TimeScaleController::timeScale() == ScaleType::Stopped) {
            met.push_back(freeze);
            ASSERT_NE(KeyFor(freeze), KeyCode::Count) << "no key answers freeze " << static_cast<int>(freeze);
            keys.Tap(KeyFor(freeze));
            answered = true;
        }
        game.Step();
        // Checked in each frame, so a wrong or late move is reported where it happens. A revival
        // would otherwise restart the list and show up later as extra moves.
        ASSERT_EQ(stats->resurrections + stats->resurrectionsRV, 0) << "the runner died after " << met.size() << " moves, frame " << frames;
    }
    EXPECT_EQ(met, (std::vector<Freeze>{Freeze::Jump, Freeze::Jump, Freeze::Slide, Freeze::Slide, Freeze::TurnL, Freeze::TurnR}));
    ASSERT_EQ(ProfileManager::tutorialState(), State::MonsterTransform) << "after " << frames << " frames";
    EXPECT_TRUE(tutorial.enabled());
    ASSERT_TRUE(tutorial.instructions());
    EXPECT_EQ(tutorial.instructions()->size(), 17u);
    EXPECT_EQ(tutorial.instructionIndex(), 0);
    EXPECT_EQ(manager.currentGameState(), GameManager::GameState::RunSession);
    EXPECT_EQ(run->currentSubState(), RunSuperState::SubState::Run);
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 0);
    EXPECT_FALSE(runner.knockedOut());
    EXPECT_FLOAT_EQ(stats->distance, 0.0f) << "a tutorial run records no distance";
}

// Parsing runs with exceptions turned off. A broken or empty report gives a value that is not an
// object, which the callers check before reading any field.
nlohmann::json Report(const std::string& iInput, int iFrames) {
    return nlohmann::json::parse(test::PlayReport({}, iInput, iFrames), nullptr, false);
}

// The press and the release sit on neighbouring frames, which makes one short tap that starts the
// run from the menu.
constexpr const char* SpaceOnFrame30 = "29 key-down Space\n30 key-up Space\n";

// The app itself: a new player who starts the first run and then does nothing waits at the first jump
// for good, the road standing still and no distance counted.
TEST(TutorialControllerAppTest, ANewPlayerWhoDoesNothingWaitsAtTheFirstJumpForGood) {
    // The same input is played for two lengths. Equal distances after 100 and 5400 frames show
    // that the wait adds nothing, and the comparison with 0 rules out a distance counted before
    // the stop.
    const nlohmann::json early = Report(SpaceOnFrame30, 100);
    const nlohmann::json facts = Report(SpaceOnFrame30, 5400);
    ASSERT_TRUE(early.is_object() && facts.is_object());
    EXPECT_EQ(facts["tutorial"]["enabled"], true);
    EXPECT_EQ(facts["tutorial"]["timeFreeze"], "Jump");
    EXPECT_EQ(facts["timeScale"], 0);
    EXPECT_EQ(facts["profile"]["tutorialState"], "Controls");
    EXPECT_EQ(facts["runSubstate"], "Run");
    EXPECT_EQ(facts["session"]["distance"], early["session"]["distance"]);
    EXPECT_EQ(facts["session"]["distance"], 0) << "no head start";
}

TEST(TutorialControllerAppTest, TapsOnTheSkipButtonEndTheControlsStepAndTheMonsterStepFollowsInTheSameRun) {
    std::string input = SpaceOnFrame30;
    // The skip button's place: local (0, 0.665) on the HUD camera of a 540 x 960 screen.
    for (int frame = 40; frame <= 700; frame += 20) input += test::TapInput(frame, 270, 799);
    const nlohmann::json facts = Report(input, 900);
    ASSERT_TRUE(facts.is_object());
    EXPECT_EQ(facts["profile"]["tutorialState"], "MonsterTransform");
    EXPECT_EQ(facts["runSubstate"], "Run");
    EXPECT_EQ(facts["gameState"], "RunSession");
    EXPECT_EQ(facts["tutorial"]["enabled"], true);
    // Many taps but one resurrection: those that follow the skip must not kill the runner again in
    // the monster step.
    EXPECT_EQ(facts["session"]["resurrections"], 1) << "the skip's fall, revived at once";
}

}  // namespace
}  // namespace grim
