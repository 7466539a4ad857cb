/*
 * Steps a game frame by frame through the run state and its substates, running, paused and
 * resurrection offer, and checks the time scale, the session's statistics and the player's profile
 * along the way. Each test starts a run from the main window, then presses buttons or raises the
 * runner's death directly instead of playing up to them. A press or a death often just asks for a
 * change that a later step carries out, so the number of steps between an action and its check is
 * part of what is tested. The run's statistics end up in the profile and on the end-of-run screen
 * once the game is back in the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/AppReport.h"

#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundLooperSource.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSubstatePause.h"
#include "game/framework/states/RunSubstateResurrection.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/framework/states/RunSuperState.h"
#include "game/framework/TimeScaleController.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/gameplay/FxManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/LocalLoader.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileSerializer.h"
#include "game/player/ShopManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/EndGameWindow.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/run/NewRunGui.h"
#include "game/screens/run/PauseGui.h"
#include "game/screens/run/ResurrectionGui.h"
#include "game/shop/SuggestionPopup.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/scenario/MenuGameFixture.h"

namespace grim {
namespace {

using SubState = RunSuperState::SubState;
constexpr float Dt = 1.0f / 60.0f;

// As an ordinary player's game.
class RunSuperStateTest : public test::MenuGameFixture {
public:
    RunSubstateRun& runSubstate() { return run().runSubstate(); }
    // The cast to a reference throws if the substate registered under this key has another type,
    // so a wrong setup fails at once.
    PauseGui& pauseGui() { return dynamic_cast<RunSubstatePause&>(*run().substate(SubState::Pause)).pauseGui(); }
    RunSubstateResurrection& resurrection() { return dynamic_cast<RunSubstateResurrection&>(*run().substate(SubState::Resurrection)); }

    // Starts a run from the main window, as its start button does, and steps into it.
    void StartRun() {
        // The start window decides whether the time ramp plays: a run started from the end-of-run
        // screen has none.
        ASSERT_EQ(menu().mainMenuGui().state(), MainMenuGui::State::Main);
        MenuGameFixture::StartRun();
        // A failed ASSERT in the base method returns from that method alone, so the failure has to
        // be asked for here before the run's state is read.
        if (HasFatalFailure()) return;
        ASSERT_EQ(run().currentSubState(), SubState::Run);
    }
    void StepUntilRampEnds() {
        // The longest ramp goes from -0.5 s to 1 s, about 90 frames, so 200 is a limit against a
        // hang and not a measure of its length.
        for (int i = 0; i < 200 && runSubstate().timeDilatationActive(); ++i) mGame.Step();
        ASSERT_FALSE(runSubstate().timeDilatationActive());
    }
    // Steps until the game state is iState; false after iMaxFrames.
    bool StepUntil(GameManager::GameState iState, int iMaxFrames = 10) {
        // Takes no step when the state is already reached. The result is returned and not
        // asserted, so a caller wraps it in ASSERT_TRUE to stop its own test.
        for (int i = 0; i < iMaxFrames && manager().currentGameState() != iState; ++i) mGame.Step();
        return manager().currentGameState() == iState;
    }
    void ConfirmPopup() {
        auto* popup = dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup());
        // The cast gives null both when no popup is open and when another kind is, so this covers
        // either case.
        ASSERT_NE(popup, nullptr);
        const Ref<Camera> camera = popup->guiCamera();
        // Projects the button to the screen and turns that point back into a ray of the popup's
        // own camera, so the click takes the popup's ordinary input path instead of calling the
        // accept action.
        popup->OnInputClick(camera->ScreenPointToRay(camera->WorldToScreenPoint(popup->acceptButton()->position())));
    }

};

TEST_F(RunSuperStateTest, AStartFromTheMainWindowRampsTheTimeInFromZero) {
    StartRun();
    // The awakening and the first update each add one unscaled frame to the ramp.
    EXPECT_TRUE(runSubstate().timeDilatationActive());
    EXPECT_FLOAT_EQ(runSubstate().timeDilatationAnimationTime(), 2 * Dt);
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::ManualControl);
    // During the ramp the scale is the curve's value at the ramp's own time. That time counts
    // unscaled frames, as a clock slowed by the ramp could not get away from a scale of zero.
    EXPECT_FLOAT_EQ(TimeScaleController::manualControlTimeScale(), runSubstate().timeDilationOut().Evaluate(2 * Dt));
    EXPECT_LT(TimeScaleController::manualControlTimeScale(), 0.5f);
    EXPECT_TRUE(runSubstate().runGui().enable());
    ASSERT_NE(run().sessionStats(), nullptr);
    // The session's multiplier has to match the profile's when the run starts.
    EXPECT_EQ(run().sessionConfig()->scoreMultiplier, ProfileManager::scoreMultiplier());
    StepUntilRampEnds();
    mGame.Step();
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::Running);
}

TEST_F(RunSuperStateTest, PauseStopsTheTimeAndContinueRampsItBackFromBeforeZero) {
    StartRun();
    StepUntilRampEnds();
    // The press just asks for the pause; the substate changes in the step after it.
    runSubstate().runGui().PressPauseButton();
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Pause);
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::Stopped);
    EXPECT_TRUE(pauseGui().enable());
    EXPECT_FALSE(runSubstate().runGui().enable());
    EXPECT_EQ(pauseGui().activeSessionStats(), run().sessionStats());
    mGame.Step();
    // The controller's type has changed already; the engine's own scale is checked one frame after
    // it.
    EXPECT_FLOAT_EQ(mGame.engine().time().timeScale(), 0.0f);

    pauseGui().PressContinueButton();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Run);
    EXPECT_FALSE(pauseGui().enable());
    // The ramp's first frame: from -0.5 s, one unscaled frame for the awakening and one for the update.
    const float first = RunSubstateRun::PauseRampStart + 2 * Dt;
    EXPECT_TRUE(runSubstate().timeDilatationActive());
    EXPECT_NEAR(runSubstate().timeDilatationAnimationTime(), first, 1e-5f);
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::ManualControl);
    EXPECT_FLOAT_EQ(TimeScaleController::manualControlTimeScale(), runSubstate().timeDilationOut().Evaluate(runSubstate().timeDilatationAnimationTime()));

    // The ramp's last frame reaches 1 s: the curve's value there, then Running from the next frame.
    int frames = 0;
    float last = 0.0f;
    while (runSubstate().timeDilatationActive() && frames < 200) {
        mGame.Step();
        ++frames;
        // Read after every step, so when the loop ends last holds the time of the very frame that
        // finished the ramp.
        last = runSubstate().timeDilatationAnimationTime();
    }
    EXPECT_GE(last, RunSubstateRun::TimeDilatationDuration);
    // The ramp may pass its end by less than one frame; the extra half frame leaves room for
    // rounding.
    EXPECT_LT(last, RunSubstateRun::TimeDilatationDuration + 1.5f * Dt);
    // From -0.467 s to 1 s is about 1.467 s, or 88 frames, give or take one.
    EXPECT_NEAR(frames, (1.0f - first) / Dt, 1.0f);
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::ManualControl);
    EXPECT_FLOAT_EQ(TimeScaleController::manualControlTimeScale(), runSubstate().timeDilationOut().Evaluate(last));
    mGame.Step();
    EXPECT_EQ(TimeScaleController::timeScale(), TimeScaleController::TimeScaleType::Running);
}

TEST_F(RunSuperStateTest, QuittingFromThePauseAfterTheConfirmationEndsTheSessionIntoTheProfile) {
    const int runsBefore = ProfileManager::profile()->totalRunSessions;
    StartRun();
    // Holding the pointer keeps the statistics alive after the run has let go of them, so the same
    // object can be recognised later as the last run's and on the end-of-run screen.
    const std::shared_ptr<SessionStats> stats = run().sessionStats();
    // Gives the run a known distance that can be found again in the report, and a score above
    // zero.
    stats->distance = 321.0f;
    // No coin was spawned yet, so collected coins are cut to none.
    stats->coins = 40;
    runSubstate().runGui().PressPauseButton();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Pause);
    pauseGui().PressExitButton();
    // Only the confirmation's YES quits.
    mGame.Step();
    mGame.Step();
    EXPECT_EQ(manager().currentGameState(), GameManager::GameState::RunSession);
    ConfirmPopup();
    ASSERT_TRUE(StepUntil(GameManager::GameState::Menu));

    EXPECT_EQ(stats->coins, 0);
    EXPECT_EQ(run().lastSessionStats(), stats);
    // Ending the session moves the statistics from the current slot to the last one, so nothing
    // can be added to a run that is already credited.
    EXPECT_EQ(run().sessionStats(), nullptr);
    const PlayerProfile& profile = *ProfileManager::profile();
    EXPECT_EQ(profile.totalRunSessions, runsBefore + 1);
    // Equality presumes that the fixture's profile held no higher record before this run.
    EXPECT_EQ(profile.scoreRecord, stats->totalScore());
    EXPECT_GT(profile.scoreRecord, 0);
    const auto facts = nlohmann::json::parse(AppReport::ToJson(mGame.frame(), &manager()));
    // The report gives null for the substate and the session once no run is active, while the
    // finished run stays readable under lastRun.
    EXPECT_TRUE(facts["runSubstate"].is_null());
    EXPECT_TRUE(facts["session"].is_null());
    EXPECT_EQ(facts["lastRun"]["totalScore"], profile.scoreRecord);
    EXPECT_FLOAT_EQ(facts["lastRun"]["distance"].get<float>(), 321.0f);
    EXPECT_EQ(facts["lastRun"]["coins"], 0);
    EXPECT_EQ(facts["profile"]["scoreRecord"], profile.scoreRecord);
    // Back in the menu, the end-of-run screen shows the run, without the menu music.
    EXPECT_EQ(menu().mainMenuGui().state(), MainMenuGui::State::EndGameMenu);
    const auto* endGame = dynamic_cast<const EndGameWindow*>(menu().mainMenuGui().activeWindow());
    ASSERT_NE(endGame, nullptr);
    EXPECT_EQ(endGame->sessionStats(), stats);
    ASSERT_NE(menu().menuMusic(), nullptr);
    EXPECT_FALSE(menu().menuMusic()->enabled());
    // The next run starts from the end-of-run screen without the ramp.
    menu().InitiateShutdown();
    ASSERT_TRUE(StepUntil(GameManager::GameState::RunSession));
    EXPECT_FALSE(runSubstate().timeDilatationActive());
    // stats still owns the old object, so its address cannot have been reused and different
    // pointers do mean different sessions.
    EXPECT_NE(run().sessionStats(), stats);
}

TEST_F(RunSuperStateTest, ADeathOpensTheOfferWhoseCountdownEndsTheSessionAtOneSecondLeft) {
    const int runsBefore = ProfileManager::profile()->totalRunSessions;
    StartRun();
    // The offer counts scaled time; a death comes after the start's ramp.
    StepUntilRampEnds();
    // Raises the death event itself, so no obstacle has to be hit and the frame of the death is
    // known.
    CommonObjects::runnerController()->runnerDied.Raise();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    ResurrectionGui& offer = resurrection().resurrectionGui();
    EXPECT_TRUE(offer.enable());
    // The first offer of a run costs 2 gems and comes with the potion refill; later ones are
    // dearer and come without it.
    EXPECT_EQ(offer.price(), 2);
    EXPECT_TRUE(offer.rewardWithCharge());
    EXPECT_FALSE(offer.hasFreeToken());
    // The countdown starts after the 0.7 s appearance and the offer closes once 1 s or less of its
    // 9.6 s is left: about 9.3 s of frames.
    int frames = 1;
    // Watches the requested state and not the current one, so the frames needed to enter the menu
    // are not counted as part of the countdown.
    while (manager().nextGameState() != GameManager::GameState::Menu && frames < 1000) {
        mGame.Step();
        ++frames;
    }
    // That is 0.7 + 9.6 - 1 = 9.3 s, or 558 frames, with two frames of tolerance.
    EXPECT_NEAR(frames * Dt, ResurrectionGui::AnimationAppearanceTime + ResurrectionGui::Timeout - ResurrectionGui::CountdownCloseAt,
                2 * Dt);
    ASSERT_TRUE(StepUntil(GameManager::GameState::Menu));
    EXPECT_FALSE(offer.enable());
    EXPECT_EQ(ProfileManager::profile()->totalRunSessions, runsBefore + 1);
}

TEST_F(RunSuperStateTest, TheCountdownsEndAndTheBackKeyInOneUpdateEndTheSessionOnce) {
    const int runsBefore = ProfileManager::profile()->totalRunSessions;
    StartRun();
    // A known distance shows how often the run is credited: twice would give 100.
    run().sessionStats()->distance = 50.0f;
    CommonObjects::runnerController()->runnerDied.Raise();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    // The countdown runs once the appearance is over.
    resurrection().resurrectionGui().Update(ResurrectionGui::AnimationAppearanceTime + Dt);
    ASSERT_FALSE(resurrection().resurrectionGui().animationActive());
    InputDeviceBackButton::State& back = GameContext::State<InputDeviceBackButton::State>();
    // Sets the button's shared state by hand, so the key is already waiting when the next update
    // runs.
    back.mButtonPressed = true;
    // Declared before the listener that captures it by reference, so it outlives that listener.
    int menuEntries = 0;
    auto counter = menu().mainMenuGui().StateChange.Add([&](MainMenuGui::State iState) {
        if (iState == MainMenuGui::State::EndGameMenu) ++menuEntries;
    });
    // One update in which the countdown runs out and the back key was released.
    resurrection().resurrectionGui().Update(ResurrectionGui::Timeout);
    // The key no longer reads as pressed, so a later frame cannot take it for a second request to
    // leave.
    EXPECT_FALSE(InputDeviceBackButton::isPressed());
    ASSERT_TRUE(StepUntil(GameManager::GameState::Menu));
    // One more frame gives a second ending the chance to show up in the counts below.
    mGame.Step();
    EXPECT_EQ(ProfileManager::profile()->totalRunSessions, runsBefore + 1);
    EXPECT_FLOAT_EQ(ProfileManager::profile()->totalDistance, 50.0f);
    EXPECT_EQ(menuEntries, 1);
}

TEST_F(RunSuperStateTest, AFreeResurrectionReturnsToTheRunInsideItsOwnUpdateAndRaisesThePrice) {
    StartRun();
    // The token has to be there before the death, as the offer is checked for it right after
    // opening.
    run().sessionConfig()->freeResurrectionToken = true;
    CommonObjects::runnerController()->runnerDied.Raise();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    ResurrectionGui& offer = resurrection().resurrectionGui();
    EXPECT_TRUE(offer.hasFreeToken());
    // The price is still the ordinary one; the token replaces the payment and does not lower the
    // price.
    EXPECT_EQ(offer.price(), 2);

    // The press runs the state's own update with 0: the resurrection substate is suspended and the
    // run substate awakened and updated before the press returns, the ramp counting one unscaled
    // frame in each.
    offer.PressResurrectButton();
    // No step lies between the press and these checks, so everything up to the next step must have
    // happened inside the press.
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    EXPECT_EQ(run().nextSubState(), SubState::Run);
    EXPECT_EQ(resurrection().state(), RunSubstate::State::Suspended);
    EXPECT_FALSE(offer.enable());
    EXPECT_EQ(runSubstate().state(), RunSubstate::State::Running);
    EXPECT_TRUE(runSubstate().runGui().enable());
    // The parameters handed over for the awakening are used up by it, so they cannot act again on
    // a later one.
    EXPECT_FALSE(runSubstate().initializationParameters().has_value());
    EXPECT_NEAR(runSubstate().timeDilatationAnimationTime(), RunSubstateRun::PauseRampStart + 2 * Dt, 1e-5f);
    // The token is spent by the press, which is why the next offer asks for gems again.
    EXPECT_FALSE(run().sessionConfig()->freeResurrectionToken);
    EXPECT_EQ(run().sessionStats()->resurrections, 1);
    // Resurrections through a video have their own counter, which neither the token nor gems
    // raise.
    EXPECT_EQ(run().sessionStats()->resurrectionsRV, 0);
    // The next frame is an ordinary run frame.
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    // One step adds one frame: -0.5 + 3/60 = -0.45 s. A second update hidden in the switch would
    // show here as an extra frame.
    EXPECT_NEAR(runSubstate().timeDilatationAnimationTime(), RunSubstateRun::PauseRampStart + 3 * Dt, 1e-5f);

    // The next offer costs 4 and no longer refills the potion; without gems the press opens the
    // suggestions and the offer stays.
    CommonObjects::runnerController()->runnerDied.Raise();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    EXPECT_EQ(offer.price(), 4);
    EXPECT_FALSE(offer.rewardWithCharge());
    EXPECT_FALSE(offer.hasFreeToken());
    // With no gems the price of 4 cannot be paid, so the press must neither resurrect nor count as
    // a resurrection.
    ProfileManager::profile()->gems = 0;
    offer.PressResurrectButton();
    EXPECT_EQ(run().nextSubState(), SubState::Resurrection);
    EXPECT_EQ(run().sessionStats()->resurrections, 1);

    // The video button without a loaded video only warns; the offer stays.
    PopupManager::DisablePopup();
    // Created after the earlier presses, so the warning found below comes from the video button.
    LogCapture log;
    offer.PressVideoButton();
    mGame.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resurrection for RV Button was pressed while there is no reward video loaded"));
    EXPECT_EQ(run().currentSubState(), SubState::Resurrection);
    EXPECT_EQ(run().sessionStats()->resurrectionsRV, 0);
}

TEST_F(RunSuperStateTest, GemResurrectionsCostTwoMoreEachAndOnlyTheFirstRefillsThePotion) {
    StartRun();
    // Exactly 2 + 4 + 6, so the gems go 12, 10, 6, 0 and any wrong price shows in the balance.
    ProfileManager::profile()->gems = 12;
    struct Step {
        int price;
        bool refill;
    };
    int gems = 12;
    for (const Step& step : {Step{2, true}, Step{4, false}, Step{6, false}}) {
        CommonObjects::runnerController()->runnerDied.Raise();
        mGame.Step();
        ASSERT_EQ(run().currentSubState(), SubState::Resurrection) << step.price;
        EXPECT_EQ(resurrection().resurrectionGui().price(), step.price);
        EXPECT_EQ(resurrection().resurrectionGui().rewardWithCharge(), step.refill) << step.price;
        resurrection().resurrectionGui().PressResurrectButton();
        gems -= step.price;
        EXPECT_EQ(run().currentSubState(), SubState::Run) << step.price;
        EXPECT_EQ(ProfileManager::profile()->gems, gems) << step.price;
        // Lets the run have an ordinary frame before the next death is raised.
        mGame.Step();
    }
    EXPECT_EQ(run().sessionStats()->resurrections, 3);
    EXPECT_EQ(run().sessionStats()->resurrectionsRV, 0);
}

TEST_F(RunSuperStateTest, ALongUnscaledFramePausesTheRunExceptRightAfterAnAwakening) {
    StartRun();
    // Moves past the frames right after the awakening, in which a long frame would be ignored.
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Run);
    // The application was suspended for 3.2 s.
    mGame.engine().Step(3.2f);
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Pause);
    // A long frame in which the run is awakened again is not taken for a suspension.
    pauseGui().PressContinueButton();
    // The awakening and the long frame fall into the same step, which is the exception under test.
    mGame.engine().Step(3.2f);
    ASSERT_EQ(run().currentSubState(), SubState::Run);
    mGame.Step();
    // Above, the pause showed one step after the long frame; two steps here would also reveal a
    // late one.
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    EXPECT_EQ(run().nextSubState(), SubState::Run);
}

// A reward bag still flying when the run ends hands its reward over before the run is credited, so
// the saved profile holds it.
TEST_F(RunSuperStateTest, ARewardBagStillFlyingWhenTheRunEndsReachesTheSavedProfile) {
    StartRun();
    StepUntilRampEnds();
    // A multiplier of 1 and no abilities keep the rewards from being doubled, so the recorded
    // amounts can be compared directly with the profile.
    run().SetSessionConfig(std::make_shared<SessionConfig>(1, nullptr, nullptr, DefaultStats::Ability::None, DefaultStats::Ability::None));
    const std::shared_ptr<SessionStats> stats = run().sessionStats();
    std::vector<CastleManager::PriceConstructor> recorded;
    // Collects across several broadcasts, since the reward need not arrive in a single one.
    auto listener = run().RewardRecorded.Add([&](auto& iRewards) { recorded.insert(recorded.end(), iRewards.begin(), iRewards.end()); });
    const int eyesBefore = ProfileManager::profile()->resourcesEye;
    // The reward is given by the callback and not by the spawn, so until the bag delivers it
    // neither the session nor the profile has it.
    CommonObjects::fxManager()->Spawn(FxBase::FxType::VezoBag, [] { ShopManager::RewardMilestone(1); });
    mGame.Step();
    runSubstate().runGui().PressPauseButton();
    mGame.Step();
    pauseGui().PressExitButton();
    mGame.Step();
    // Without this the bag might have delivered before the exit was confirmed, and the handover at
    // the run's end would go untested.
    ASSERT_TRUE(recorded.empty()) << "the bag is still flying";
    ConfirmPopup();
    ASSERT_TRUE(StepUntil(GameManager::GameState::Menu));

    int eyes = 0;
    for (const CastleManager::PriceConstructor& reward : recorded) {
        // A milestone may hold other resources too, so just the eyes are summed for the comparison
        // with the profile's eye count.
        if (reward.resourceType == Resource::Eye) eyes += reward.value;
    }
    // With no eyes at all the comparisons below would hold even if nothing had been handed over.
    ASSERT_GT(eyes, 0);
    EXPECT_EQ(stats->resources, recorded);
    EXPECT_EQ(ProfileManager::profile()->resourcesEye, eyesBefore + eyes);
    // Reads the stored profile back instead of trusting the one in memory: a reward credited after
    // the save would be in memory but missing here.
    const std::optional<std::string> saved = LocalLoader().Load(LocalLoader::LoadingType::Normal);
    ASSERT_TRUE(saved);
    std::unique_ptr<PlayerProfile> readBack;
    ASSERT_TRUE(ProfileSerializer().DeserializeProfile(*saved, readBack));
    EXPECT_EQ(readBack->resourcesEye, eyesBefore + eyes);
}

TEST_F(RunSuperStateTest, RewardsAreDoubledOnceForTheRunsAbilitiesBeforeTheyAreRecorded) {
    StartRun();
    using Ability = DefaultStats::Ability;
    using Rewards = std::vector<CastleManager::PriceConstructor>;
    struct Case {
        const char* what;
        Ability character;
        Ability monster;
        // A pointer to the function that returns the broadcast, so one loop can raise three
        // different reward events.
        ShopManager::RewardBroadcast& (*broadcast)();
        Rewards given;
        Rewards expected;
    };
    // A capture doubles every resource, a milestone the eyes and an obstacle the brains. When
    // character and monster both have the ability the doubling still happens once: 1 becomes 2 and
    // 3 becomes 6, not 4 and 12.
    const Case cases[] = {
        {"capture, both have the ability", Ability::DoubleVezoReward, Ability::DoubleVezoReward, &ShopManager::VezoCaptureRewarded,
         {{Resource::Magnet, 1}, {Resource::Shield, 3}}, {{Resource::Magnet, 2}, {Resource::Shield, 6}}},
        {"capture, without it", Ability::DoubleEyeResource, Ability::None, &ShopManager::VezoCaptureRewarded,
         {{Resource::Magnet, 1}}, {{Resource::Magnet, 1}}},
        {"milestone, only the eyes", Ability::None, Ability::DoubleEyeResource, &ShopManager::MilestoneRewarded,
         {{Resource::Eye, 2}, {Resource::Coins, 5}}, {{Resource::Eye, 4}, {Resource::Coins, 5}}},
        {"milestone without an eye", Ability::DoubleEyeResource, Ability::None, &ShopManager::MilestoneRewarded,
         {{Resource::Coins, 5}}, {{Resource::Coins, 5}}},
        {"obstacle, only the brains", Ability::DoubleBrainResource, Ability::None, &ShopManager::ObstacleDestructionRewarded,
         {{Resource::Brain, 2}, {Resource::Eye, 1}}, {{Resource::Brain, 4}, {Resource::Eye, 1}}},
    };
    for (const Case& c : cases) {
        // Replaces the abilities within the same run, so the cases need no new start.
        run().SetSessionConfig(std::make_shared<SessionConfig>(1, nullptr, nullptr, c.character, c.monster));
        // The total keeps growing from case to case, so each one is measured from its own starting
        // value.
        const int before = run().sessionStats()->totalResources;
        Rewards seen;
        auto listener = run().RewardRecorded.Add([&](Rewards& iRewards) { seen = iRewards; });
        // The broadcast changes the list in place, so it gets a copy and the case keeps its given
        // amounts.
        Rewards rewards = c.given;
        c.broadcast().Raise(rewards);
        EXPECT_EQ(rewards, c.expected) << c.what;
        // The listener sees the doubled amounts, which shows that the doubling comes before the
        // recording.
        EXPECT_EQ(seen, c.expected) << c.what;
        int expectedTotal = 0;
        for (const CastleManager::PriceConstructor& reward : c.expected) expectedTotal += reward.value;
        // The total adds up all kinds of resource: the first case raises it by 2 + 6 = 8.
        EXPECT_EQ(run().sessionStats()->totalResources, before + expectedTotal) << c.what;
    }
}

TEST_F(RunSuperStateTest, ADeathInTheCharacterUpgradeStepEndsTheSessionWithoutAnOffer) {
    StartRun();
    // Set after the start, so the run begins as usual and the death alone meets this tutorial
    // step.
    ProfileManager::SetTutorialState(TutorialController::TutorialState::CharacterUpgrade);
    CommonObjects::runnerController()->runnerDied.Raise();
    // Checked before any step: raising the death already asks for the menu and stores the finished
    // session, with no resurrection substate in between.
    EXPECT_EQ(manager().nextGameState(), GameManager::GameState::Menu);
    EXPECT_NE(run().lastSessionStats(), nullptr);
    ASSERT_TRUE(StepUntil(GameManager::GameState::Menu));
    EXPECT_FALSE(resurrection().resurrectionGui().enable());
}

TEST_F(RunSuperStateTest, TheRunnersDebugSwitchesAreReadAtEveryRunStart) {
    StartRun();
    // The reference is kept through the menu and into the second run, so the runner has to be the
    // same object in both.
    RoadRunner& runner = *CommonObjects::runnerController();
    EXPECT_FALSE(runner.debugAutoTurn());
    EXPECT_FALSE(runner.debugUnkillable());
    EXPECT_FALSE(runner.monsterComponent().debugFreeTransform());
    runSubstate().runGui().PressPauseButton();
    mGame.Step();
    pauseGui().PressExitButton();
    // Needs no step in between, as the exit press itself opens the confirmation.
    ConfirmPopup();
    ASSERT_TRUE(StepUntil(GameManager::GameState::Menu));

    Preferences& preferences = Platform::Current().preferences();
    // Written while the game is in the menu, so the flags can reach the runner only by being read
    // when the next run starts.
    preferences.SetInt("Debug Gui Autoturn", 1);
    preferences.SetInt("Debug Gui UnKillable", 2);
    preferences.SetInt("Debug Gui TempMonsterTransforFree", 1);
    menu().InitiateShutdown();
    ASSERT_TRUE(StepUntil(GameManager::GameState::RunSession));
    EXPECT_TRUE(runner.debugAutoTurn());
    // Only the value 1 switches a flag on.
    EXPECT_FALSE(runner.debugUnkillable());
    EXPECT_TRUE(runner.monsterComponent().debugFreeTransform());
}

TEST_F(RunSuperStateTest, AnActedOnSuggestionRetriesThePaidResurrectionOnceItsActionIsComplete) {
    StartRun();
    CommonObjects::runnerController()->runnerDied.Raise();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    // Too few gems turn the press into suggestions for getting some, instead of a payment.
    ProfileManager::profile()->gems = 0;
    resurrection().resurrectionGui().PressResurrectButton();
    auto* popup = dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->context(), SuggestionPopup::Context::Resurrection);
    // No run, chest or video in the offer: the social page and the rating.
    ASSERT_EQ(popup->rows().size(), 2u);
    // Rows are named from zero, so with two rows the name row2 must be missing.
    EXPECT_EQ(popup->buttons().Find("row2"), nullptr);
    const float countdown = resurrection().resurrectionGui().countdown();
    // Half a second of frames, enough for a running countdown to show a clear change.
    for (int i = 0; i < 30; ++i) mGame.Step();
    EXPECT_EQ(PopupManager::currentPopup(), popup);
    EXPECT_EQ(resurrection().resurrectionGui().countdown(), countdown) << "the countdown stands still under the popup";

    // Offline, the rating shows its notice and completes; the retry then pays and resurrects.
    ProfileManager::profile()->gems = 2;
    const Ref<Camera> camera = popup->guiCamera();
    // Clicks the rating, the second row, through the popup's camera; the middle of the button's
    // bounds is sure to lie on it.
    popup->OnInputClick(camera->ScreenPointToRay(camera->WorldToScreenPoint(popup->rows()[1]->button()->bounds().center)));
    // No step has run since the click, so the notice, the completion and the retried payment all
    // happened inside it.
    EXPECT_EQ(ProfileManager::profile()->gems, 0);
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    EXPECT_EQ(run().sessionStats()->resurrections, 1);
}

}  // namespace
}  // namespace grim
