/*
 * Checks the HUD of a run in a real game: its opening animations, distance milestones,
 * notifications, pause rules and touch input. NewRunGuiTest enters a run through the menu fixture,
 * then steps frames, or edits the session and profile and calls the HUD directly.
 * NewRunGuiInputTest builds its own games: Probe plays one without input to learn the start frame
 * and button positions, and each case then replays a touch script written for them in a fresh
 * game. This needs both games to leave the menu on the same frame and in the same tutorial state.
 */
#include "game/screens/run/NewRunGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/framework/GameConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/TextManager.h"
#include "game/framework/debug/DebugGui_RunnerControls.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "game/screens/menu/MenuBottomControlPanel.h"
#include "game/screens/run/MonsterModeIndicator.h"
#include "game/screens/run/RunNotificationsGui.h"
#include "game/screens/run/StatsIndicator.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/MenuGameFixture.h"

namespace grim {
namespace {

using Ability = DefaultStats::Ability;
using StartType = RunSuperState::RunInitializationParameters::StartType;
using TutorialState = TutorialController::TutorialState;

class NewRunGuiTest : public test::MenuGameFixture {
public:
    // Reached through the run state, so a test must have called StartRun first.
    NewRunGui& hud() { return run().runSubstate().runGui(); }
    void Steps(int iFrames) {
        for (int i = 0; i < iFrames; ++i) mGame.Step();
    }
    // The milestones the HUD announces, one per update, for a run already far beyond them.
    std::vector<int> Announced(int iCount) {
        // The distance is so large that each update passes exactly one milestone. The value is
        // read before the update because the update moves on to the next: starting at 500, three
        // rounds give 500, 1000, 2000.
        std::vector<int> announced;
        run().sessionStats()->distance = 1.0e6f;
        for (int i = 0; i < iCount; ++i) {
            announced.push_back(hud().nextDistanceMilestone());
            hud().Update(0.0f);
        }
        return announced;
    }
    // Where a button of the HUD is, in pixels.
    glm::vec2 Centre(std::string_view iName) {
        // Searches the buttons the HUD reports at the moment. A name that is not among them fails
        // the test without stopping it, and a default point comes back.
        for (const GuiButtonSet::Centre& centre : hud().buttons().PixelCentres(*hud().guiCamera())) {
            if (centre.name == iName) return centre.pixels;
        }
        ADD_FAILURE() << iName;
        return {};
    }
};

TEST_F(NewRunGuiTest, AMainWindowStartSlidesThePanelCopyAwayOnClampedTimeAndBringsTheMonsterBarBackAfterThreeSeconds) {
    StartRun();
    // The awakening started both; the first update already slid the copy one clamped frame.
    EXPECT_TRUE(hud().fakePanelAnimated());
    EXPECT_TRUE(hud().menuPanel()->enabled());
    EXPECT_FLOAT_EQ(hud().fakePanelAnimationTime(), NewRunGui::FakePanelMaxDelta) << "1/60 s is clamped to 0.013";
    EXPECT_FLOAT_EQ(hud().monsterModeIndicator()->panelShift(), MonsterModeIndicator::HiddenPanelOffset);
    // Counts the update that StartRun already made. Both loops below share the counter, so it
    // measures frames since the awakening.
    int frames = 1;
    // The limit of 400 frames ends the loop if the animation does not finish.
    while (hud().fakePanelAnimated() && frames < 400) {
        mGame.Step();
        ++frames;
    }
    // 1.5 / 0.013 is 115.4, so the 116th frame is the first to reach the end.
    EXPECT_EQ(frames, 116) << "1.5 s of 0.013 s frames";
    EXPECT_FALSE(hud().menuPanel()->enabled());
    EXPECT_TRUE(hud().scheduleMonsterPanelExtension());
    // The end of the panel's slide does not bring the monster bar back; that waits for its own
    // timer.
    EXPECT_FLOAT_EQ(hud().monsterModeIndicator()->panelShift(), MonsterModeIndicator::HiddenPanelOffset);
    while (hud().scheduleMonsterPanelExtension() && frames < 400) {
        mGame.Step();
        ++frames;
    }
    // At 1/60 s a frame, 3 s take 180 frames. On the clamped time of the panel it would be about
    // 231, so this tells the two clocks apart.
    EXPECT_NEAR(frames, 180, 1) << "3 s of unscaled time";
    EXPECT_EQ(hud().monsterModeIndicator()->panelState(), MonsterModeIndicator::PanelState::Displayed);
    // Two more seconds let the bar slide all the way in.
    Steps(120);
    EXPECT_NEAR(hud().monsterModeIndicator()->panelShift(), 0.0f, 0.02f);
}

// The same substate is suspended and awakened three times with different start types, and the
// flags and the counter show which calls were made.
TEST_F(NewRunGuiTest, TheStartTypeDecidesWhatTheAwakeningCalls) {
    StartRun();
    RunSubstateRun& substate = run().runSubstate();
    // Five seconds outlast both opening animations, the 116 frames of the panel and the 180 of the
    // bar, so a flag found set later comes from a new awakening.
    Steps(300);
    ASSERT_FALSE(hud().fakePanelAnimated());
    ASSERT_FALSE(hud().scheduleMonsterPanelExtension());
    *run().sessionConfig() = SessionConfig(0, nullptr, nullptr, Ability::StartRunFrom3000, Ability::None);

    // Pause: neither the counter nor the animations.
    hud().Reset(false);
    // The parameters go in between the suspension and the awakening, because the awakening acts on
    // them.
    substate.Suspend();
    substate.SetInitializationParameters({StartType::Pause});
    substate.AwakeAfterSuspension();
    EXPECT_FALSE(hud().fakePanelAnimated());
    // Had the counter been set up from the ability, it would stand at 3000.
    EXPECT_EQ(hud().nextDistanceMilestone(), 500);
    // EndGame: the animations only, so its milestones start at 500 whatever the head start.
    substate.Suspend();
    substate.SetInitializationParameters({StartType::EndGame});
    substate.AwakeAfterSuspension();
    EXPECT_TRUE(hud().fakePanelAnimated());
    EXPECT_TRUE(hud().scheduleMonsterPanelExtension());
    EXPECT_EQ(hud().nextDistanceMilestone(), 500);
    // MainMenu: the counter from the ability, then the animations.
    substate.Suspend();
    substate.SetInitializationParameters({StartType::MainMenu});
    substate.AwakeAfterSuspension();
    // The head start of 3000 makes 3000 itself the first milestone to announce.
    EXPECT_EQ(hud().nextDistanceMilestone(), 3000);
    EXPECT_TRUE(hud().fakePanelAnimated());
}

TEST_F(NewRunGuiTest, MilestonesStartFromTheHeadStartAbilityAndComeOnePerFrame) {
    StartRun();
    struct Case {
        Ability ability;
        std::vector<int> announced;
    };
    // The milestones are 500, then every full thousand. A head start of 1500 begins at 1000, the
    // last milestone already behind it, while 3000 begins at its own value.
    const Case cases[] = {
        {Ability::None, {500, 1000, 2000, 3000, 4000}},
        {Ability::StartRunFrom500, {500, 1000, 2000, 3000, 4000}},
        {Ability::StartRunFrom1500, {1000, 2000, 3000, 4000, 5000}},
        {Ability::StartRunFrom3000, {3000, 4000, 5000, 6000, 7000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ability));
        // Clears what the case before has announced, so that each case starts with an empty
        // notification display.
        hud().notificationsGui()->Reset();
        *run().sessionConfig() = SessionConfig(0, nullptr, nullptr, Ability::None, c.ability);
        // The ability sits in the last argument of the session's configuration here and in the one
        // before it in the start type test; the counter honours both places.
        hud().OnRunStart();
        EXPECT_EQ(Announced(5), c.announced);
    }
    // Nothing while the run is short of the next one.
    hud().Reset(false);
    // The comparison includes the milestone itself: 499 announces nothing, exactly 500 moves the
    // counter on to 1000.
    run().sessionStats()->distance = 499.0f;
    hud().Update(0.0f);
    EXPECT_EQ(hud().nextDistanceMilestone(), 500);
    run().sessionStats()->distance = 500.0f;
    hud().Update(0.0f);
    EXPECT_EQ(hud().nextDistanceMilestone(), 1000);
    // Just the second of the two updates has announced something.
    EXPECT_EQ(hud().milestonesNotificationCount(), 1);
    // A resurrection keeps the counter, a session's end starts it over.
    hud().Reset(true);
    EXPECT_EQ(hud().nextDistanceMilestone(), 1000);
    hud().Reset(false);
    EXPECT_EQ(hud().nextDistanceMilestone(), 500);
    // Index 0 is the odd one out at 500; from index 1 on the milestone is the index times 1000.
    EXPECT_EQ(NewRunGui::GetDistanceMilestone(0), 500);
    EXPECT_EQ(NewRunGui::GetDistanceMilestone(1), 1000);
    EXPECT_EQ(NewRunGui::GetDistanceMilestone(2), 2000);
}

// The rows are made when the run starts, so that showing one later costs no allocation in the
// middle of play.
TEST_F(NewRunGuiTest, AChallengeCompletedDuringTheRunShowsARowMadeAtTheStartAndItsFramesAllocateNothing) {
    // The runner runs on through everything, so the road keeps coming.
    Platform::Current().preferences().SetInt(DebugGui_RunnerControls::UnKillableKey, 1);
    // Both settings are stored before StartRun, so that they are in place when the run begins.
    Platform::Current().preferences().SetInt(DebugGui_RunnerControls::AutoTurnKey, 1);
    StartRun();
    const RunNotificationsGui::ChallengeNotificationObject& notification = hud().notificationsGui()->challengeNotification();
    ChallengeController& challenges = *CommonObjects::challengeController();
    const auto& active = *challenges.activeChallenges();
    ASSERT_EQ(notification.preparedDisplays().size(), active.size()) << "one row for each active challenge";
    // Its result is ignored: these frames let first-time allocations happen before the measured
    // stretch.
    AllocationsOver(600);

    // The second challenge, so that a display that simply showed the first row would fail.
    Challenge& completed = *active[1];
    completed.sessionAccumulatedValue = completed.targetValue;
    // Raised before the count begins, so what is measured is the 120 frames in which the row
    // appears, not the raising itself.
    challenges.ChallengeCompletedDuringSession.Raise(completed);
    EXPECT_EQ(AllocationsOver(120), 0);
    const GuiChallengeDisplay* shown = notification.activeChallengeDisplay();
    ASSERT_NE(shown, nullptr);
    // Compares addresses: the row must refer to the very challenge that was completed, not to an
    // equal one.
    EXPECT_EQ(&shown->challenge(), &completed);
    EXPECT_EQ(shown->description().text(), TextManager::GetText(completed.descriptionKey()));
}

TEST_F(NewRunGuiTest, AFailedTransformationOpensThePauseOnlyWhereAChargeCanBeHad) {
    StartRun();
    int pauses = 0;
    // Replaces the real switch with a counter, so the run stays active and all cases can use the
    // same HUD.
    hud().SwitchStateToPause = [&] { ++pauses; };
    struct Case {
        TutorialState state;
        bool gems;
        bool pause;
    };
    // In ordinary steps the gems decide. The transform step does not pause even with gems, and the
    // recharge step pauses even without them.
    const Case cases[] = {
        {TutorialState::Completed, false, false}, {TutorialState::Completed, true, true},
        {TutorialState::Controls, false, false},  {TutorialState::Controls, true, true},
        {TutorialState::MonsterTransform, true, false}, {TutorialState::MonsterTransform, false, false},
        {TutorialState::MonsterRecharge, false, true},  {TutorialState::MonsterRecharge, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TutorialController::TutorialStateName(c.state)) + (c.gems ? " with gems" : " without gems"));
        ProfileManager::profile()->tutorialState = c.state;
        // Either exactly the price of a charge or one gem less, which checks the limit from both
        // sides.
        ProfileManager::profile()->gems = c.gems ? GameConfig::MonsterChargeGemPrice : GameConfig::MonsterChargeGemPrice - 1;
        pauses = 0;
        hud().OnMonsterTransformAttempt(true);
        EXPECT_EQ(pauses, 0) << "a success never pauses";
        // The failure is raised on the runner's own event, which also shows that the HUD is
        // subscribed to it; the success above calls the handler directly.
        runner().monsterComponent().TransformAttemptResult.Raise(false);
        EXPECT_EQ(pauses, c.pause ? 1 : 0);
    }
}

TEST_F(NewRunGuiTest, ThePauseButtonIsHiddenInTheRechargeStepAndTheReportFollowsTheButtons) {
    StartRun();
    Steps(10);
    EXPECT_TRUE(hud().statsIndicator()->pauseButtonEnabled());
    // Pixel heights count from the bottom, so a large y is near the top.
    EXPECT_GT(Centre("pause").y, 800.0f) << "at the top of the screen";
    ProfileManager::profile()->tutorialState = TutorialState::MonsterRecharge;
    // The HUD follows the profile's step on its next frame, here and again when the step is set
    // back below.
    mGame.Step();
    EXPECT_FALSE(hud().statsIndicator()->pauseButtonEnabled());
    // The list is walked by hand because Centre would report a failure for the missing name, which
    // is what is wanted here.
    for (const GuiButtonSet::Centre& centre : hud().buttons().PixelCentres(*hud().guiCamera())) EXPECT_NE(centre.name, "pause");
    ProfileManager::profile()->tutorialState = TutorialState::Completed;
    mGame.Step();
    EXPECT_TRUE(hud().statsIndicator()->pauseButtonEnabled());
}

// Input through the HUD's own touch rules, with the release measured at the platform's pointer as
// the input script moves it.
class NewRunGuiInputTest : public testing::Test {
public:
    // A start frame still at 0 means that the menu was not reached; the test asserts on it before
    // using the positions.
    struct Placement {
        int64_t startFrame = 0;
        glm::vec2 pause{0.0f};
        glm::vec2 monster{0.0f};
    };
    // Where the buttons are 100 frames into a run started at the first menu frame + 10.
    static Placement Probe() {
        // An empty script: this game is played without touches, just to measure.
        test::InProcessGame game("");
        Placement placement;
        if (!game.StepUntilMenu()) return placement;
        placement.startFrame = game.frame() + 10;
        ProfileManager::SetTutorialState(TutorialState::Completed);
        while (game.frame() < placement.startFrame) game.Step();
        // Shutting down the menu is what leads into the run, so no tap on a menu button is needed.
        Menu(game).InitiateShutdown();
        // The first press of each script comes the same 250 frames after the start frame, so the
        // buttons are measured where they will be touched.
        for (int i = 0; i < 250; ++i) game.Step();
        NewRunGui& hud = Run(game).runSubstate().runGui();
        for (const GuiButtonSet::Centre& centre : hud.buttons().PixelCentres(*hud.guiCamera())) {
            if (centre.name == "pause") placement.pause = centre.pixels;
        }
        // The monster button's place comes from projecting the middle of its bounds through the
        // HUD's camera, not from the button list.
        const glm::vec3 monster = hud.guiCamera()->WorldToScreenPoint(hud.monsterModeIndicator()->monsterButton().bounds().center);
        placement.monster = glm::vec2(monster);
        return placement;
    }
    // The runtime hands out its manager as const, while the tests have to drive the states, hence
    // the cast here and in Run.
    static MenuSuperState& Menu(test::InProcessGame& iGame) {
        auto* manager = const_cast<GameManager*>(iGame.runtime().gameManager());
        return *dynamic_cast<MenuSuperState*>(manager->GameStatesProcessors(GameManager::GameState::Menu));
    }
    static RunSuperState& Run(test::InProcessGame& iGame) {
        auto* manager = const_cast<GameManager*>(iGame.runtime().gameManager());
        return *dynamic_cast<RunSuperState*>(manager->GameStatesProcessors(GameManager::GameState::RunSession));
    }
};

TEST_F(NewRunGuiInputTest, AReleaseOnTheSpotPressesThePauseAndOnlyAQuickOneTapsTheMonsterButton) {
    const Placement placement = Probe();
    // Without a start frame or a pause position the scripts below would touch the wrong places, so
    // the test stops here.
    ASSERT_GT(placement.startFrame, 0);
    ASSERT_GT(placement.pause.y, 0.0f);
    struct Case {
        const char* name;
        glm::vec2 press;
        glm::vec2 release;
        // Frames between touch and release. At 60 frames a second 13 of them last about 0.217 s,
        // just over the 0.2 s limit of a tap.
        int heldFrames;
        int presses;
        bool paused;
        bool monster;
    };
    // 192 pixels. It is subtracted for the pause button at the top and added for the monster
    // button, so that both releases stay on the screen.
    const glm::vec2 aside{0.0f, 0.2f * 960.0f};
    // Three quick taps charge the button full and transform; three presses just too long to be taps
    // only charge it by their hold, not enough to transform.
    const Case cases[] = {
        {"pause tapped", placement.pause, placement.pause, 1, 1, true, false},
        {"pause held half a second", placement.pause, placement.pause, 30, 1, true, false},
        {"pause pressed, released away", placement.pause, placement.pause - aside, 1, 1, false, false},
        {"monster tapped quickly", placement.monster, placement.monster, 1, 3, false, true},
        {"monster held just over 0.2 s each time", placement.monster, placement.monster, 13, 3, false, false},
        {"monster pressed, released away", placement.monster, placement.monster + aside, 1, 3, false, false},
    };
    // One script line: frame, kind of event, then x and y in pixels.
    const auto event = [](int64_t iFrame, const char* iKind, glm::vec2 iAt) {
        return std::to_string(iFrame) + " " + iKind + " " + std::to_string(iAt.x) + " " + std::to_string(iAt.y) + "\n";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t firstPress = placement.startFrame + 250;
        int64_t frame = firstPress;
        // The whole script is handed over when the game is built, so each frame number has to be
        // known beforehand.
        std::string script;
        for (int press = 0; press < c.presses; ++press) {
            script.append(event(frame, "touch-began", c.press));
            frame += c.heldFrames;
            // The move takes a frame of its own, so the pointer is already at the new place when
            // the touch ends. Pressed on frame 0 and held for 1, it moves on 1, ends on 2, and the
            // next press comes on 4.
            if (c.release != c.press) script.append(event(frame++, "touch-moved", c.release));
            script.append(event(frame, "touch-ended", c.release));
            // A frame without the button re-arms the next press.
            frame += 2;
        }
        test::InProcessGame game(script);
        ASSERT_TRUE(game.StepUntilMenu());
        ProfileManager::SetTutorialState(TutorialState::Completed);
        // Charges in stock, so that a missing transformation is due to the touches and not to an
        // empty supply.
        ProfileManager::profile()->monsterCharges = 3;
        while (game.frame() < placement.startFrame) game.Step();
        // The menu is left on the same frame as in Probe, which keeps the script's frames in step
        // with the run.
        Menu(game).InitiateShutdown();
        while (game.frame() < frame + 3) game.Step();
        // Both outcomes are checked in each case, so a touch meant for one button must not set off
        // the other.
        EXPECT_EQ(Run(game).currentSubState() == RunSuperState::SubState::Pause, c.paused);
        EXPECT_EQ(CommonObjects::runnerController()->monsterComponent().isInMonsterMode(), c.monster);
    }
}

}  // namespace
}  // namespace grim
