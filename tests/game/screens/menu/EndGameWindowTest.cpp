/*
 * Drives the end-of-run screen through the real menu switcher instead of building the window
 * alone, so showing, hiding and changing state take the same path as in the menu. A test builds
 * run statistics with Run, hands them over with Show and then advances frames with Step, which
 * moves the clock, the menu and the popups together. The fixture shares one profile, one ad
 * counter and one run counter between these steps, and tables of cases reuse them, so loops return
 * to the main window and set the values they depend on before showing again. Expected times are
 * turned into counts of 0.02 s frames.
 */
#include "game/screens/menu/EndGameWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Bounds.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/EventData.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/AdController.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "game/screens/menu/GuiFlyingKey.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/menu/MenuResourceIndicator.h"
#include "game/screens/menu/NewRecordDisplay.h"
#include "game/screens/menu/RateMePopup.h"
#include "game/shop/EventStartPopup.h"
#include "game/shop/GetChestPopup.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/Database.h"
#include "tests/game/framework/gui/WidgetFixture.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/TestEnvironment.h"

namespace grim {
namespace {

using Counting = EndGameWindow::ScoreCountingState;
using State = MainMenuGui::State;
using TutorialState = TutorialController::TutorialState;
using PC = CastleManager::PriceConstructor;

// One ad network with a rewarded video and a banner that count what they are asked.
class CountingAds : public test::ScriptedRewardedAds {
public:
    // A banner is ready whenever the window wants one, so a count of zero means that nobody asked
    // for it.
    bool IsBannerLoaded() const override { return true; }
    void ShowBanner() override { ++bannersShown; }
    void CloseBanner() override { ++bannersClosed; }
    int bannersShown = 0;
    int bannersClosed = 0;
};

// The window switcher on the pack, a new player past the tutorial and a run's statistics, stepped
// at the screen's longest frame (0.02 s) so stage times add up exactly.
class EndGameWindowTest : public testing::Test {
protected:
    static constexpr float Dt = EndGameWindow::MaxDeltaTime;

    // The order matters: the profile is set before Profile() dereferences it, and the challenge
    // and ad controllers are installed before the menu is built and enabled.
    EndGameWindowTest() {
        GameAssetTypes::Register(mEngine.components(), mSystems.assets());
        DataFolder::SetRoot(test::MakeTempFolder("data"));
        TextManager::SetSystemLanguage("English");
        TextManager::Initialize();
        Database::Sound().Initialize();
        Screen::SetSize(540, 960);
        PopupManager::Initialize({}, {});
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        Profile().tutorialState = TutorialState::Completed;
        Profile().challenges = std::vector<std::shared_ptr<Challenge>>{Fresh(), Fresh(), Fresh()};
        CommonObjects::SetChallengeController(std::make_unique<ChallengeController>());
        auto ads = std::make_unique<CountingAds>();
        // The plain pointer is taken before ownership moves into the provider list. It lets tests
        // script the ads and read the counts, and must not be deleted here.
        mAds = ads.get();
        std::vector<std::unique_ptr<IAdsProvider>> providers;
        providers.push_back(std::move(ads));
        Ref<AdController> controller = mEngine.scene().CreateObject("AdController")->AddComponent<AdController>();
        controller->Initialize(std::move(providers));
        CommonObjects::SetAdController(controller);
        // Starting a run is reduced to a counter, so the menu state stays as it is when a test
        // asks for a new session.
        mMenu = std::make_unique<MainMenuGui>([this] { ++mRunsStarted; });
        mMenu->SetEnable(true);
        // The switcher's first disable hid the banner once.
        mAds->bannersClosed = 0;
    }

    // A best score no test run reaches.
    static constexpr int NoRecord = 1'000'000;

    static PlayerProfile& Profile() { return *ProfileManager::profile(); }
    // A coin challenge at iCompletion of its target, skippable or not.
    static std::shared_ptr<Challenge> Fresh(float iCompletion = 0.0f, bool iSkippable = false) {
        // The progress is a share of the target of 300: 0.5 gives 150 and an open challenge, 1.0
        // gives 300 and a completed one. Skippability comes from the session count alone, set
        // either to the threshold itself or to zero.
        std::shared_ptr<Challenge> challenge = Challenge::CreateOfKind("CollectCoinsChallenge");
        challenge->targetValue = 300.0f;
        challenge->sessionAccumulatedValue = 300.0f * iCompletion;
        challenge->completed = iCompletion >= 1.0f;
        challenge->runSessions = iSkippable ? Challenge::SkipableInRunSessions : 0;
        return challenge;
    }
    // A run of 100 distance and 20 coins beating a record of iRecord, with iResources awarded.
    std::shared_ptr<SessionStats> Run(int iRecord, std::vector<PC> iResources = {}, std::vector<std::shared_ptr<Challenge>> iRows = {}) {
        // The 2 is the multiplier that the window later writes as "x2". The record decides whether
        // this run beats it: 0 is beaten, NoRecord is not.
        auto stats = std::make_shared<SessionStats>(2, iRecord, mConfig);
        stats->distance = 100.0f;
        stats->coins = 20;
        // Resources are saved only when some are given, which is what separates the 3.2 s count
        // from the 6 s one.
        if (!iResources.empty()) stats->SaveResources(iResources);
        // An empty list stands for three fresh challenges. A test that wants no rows at all has to
        // clear sessionChallenges on the returned object before it is shown.
        stats->sessionChallenges = iRows.empty() ? std::vector<std::shared_ptr<Challenge>>{Fresh(), Fresh(), Fresh()} : std::move(iRows);
        return stats;
    }
    // The statistics are kept in mStats so that a test can compare the displayed numbers with the
    // scores computed by the very object on screen.
    EndGameWindow& Show(const std::shared_ptr<SessionStats>& iStats) {
        mStats = iStats;
        mMenu->DisplayEndGameMenu(iStats);
        return window();
    }
    // The cast is to a reference, so a window of another type throws std::bad_cast instead of
    // yielding a null that tests would have to check.
    EndGameWindow& window() const { return dynamic_cast<EndGameWindow&>(*mMenu->window(State::EndGameMenu)); }
    // Frames of the screen's longest length, with the real-time clock following.
    void Step(int iFrames) {
        // The clock moves before the menu is updated, so code that reads real time during the
        // update sees the time of the current frame. Popups are updated last, after the window had
        // its chance to open one.
        for (int i = 0; i < iFrames; ++i) {
            mEngine.time().Advance(Dt);
            mMenu->Update(Dt);
            PopupManager::Update(Dt);
        }
    }
    // Frames until the stage is reached (from the current frame).
    int StepUntilStage(Counting iStage) {
        // The limit of 1000 frames is 20 s of screen time. A stage that never comes returns 1000
        // and fails the caller's comparison instead of hanging the run; a stage already reached
        // returns 0.
        int frames = 0;
        while (window().scoreCountingState() != iStage && frames < 1000) {
            Step(1);
            ++frames;
        }
        return frames;
    }
    int StepUntilCounted() {
        // Waits on the progress flag and not on a stage, because counting without resources ends
        // while the stage is still Coins. The 1000-frame limit is the same as above.
        int frames = 0;
        while (window().scoreCountInProgress() && frames < 1000) {
            Step(1);
            ++frames;
        }
        return frames;
    }
    // Rounds to the nearest frame: 3.3 s is 165 frames. Plain truncation could lose a frame when
    // the float quotient falls just below a whole number.
    void StepSeconds(float iSeconds) { Step(static_cast<int>(iSeconds / Dt + 0.5f)); }
    // The tap goes straight to the window and bypasses the popups. Taps meant for a popup are
    // therefore sent to the popup itself in the tests below.
    void Click(const glm::vec3& iWorld) {
        EndGameWindow& shown = window();
        shown.OnInputClick(TapAt(*shown.guiCamera(), iWorld));
    }
    // The ray a tap at a world point gives through the camera.
    static Ray TapAt(const Camera& iCamera, const glm::vec3& iWorld) { return iCamera.ScreenPointToRay(iCamera.WorldToScreenPoint(iWorld)); }
    // Looks the row up afresh on each call, so after a replacement it gives the new display. The
    // checked access throws once the window has dropped its rows, as it does on hiding.
    GuiChallengeDisplay& Row(size_t iIndex) const { return *window().displayedChallenges().at(iIndex); }

    // Members are destroyed in reverse order, so the menu goes before the systems, the context and
    // the engine it was built on. Keep the engine first, since the systems take a reference to it.
    Engine mEngine;
    GameContext mContext;
    EngineSystems mSystems{mEngine, test::AssetsRoot()};
    SessionConfig mConfig;
    CountingAds* mAds = nullptr;
    int mRunsStarted = 0;
    std::unique_ptr<MainMenuGui> mMenu;
    std::shared_ptr<SessionStats> mStats;
};

// Distance takes 2 s, or 100 frames. The coin stage would last 2 s as well but stops at 60
// percent, 1.2 s or 60 frames, which gives 160 frames in all.
TEST_F(EndGameWindowTest, WithoutResourcesTheCoinStageHoldsAtSixtyPercentAndCountingEndsAfterThreePointTwoSeconds) {
    EndGameWindow& shown = Show(Run(0));
    EXPECT_EQ(shown.scoreCountingState(), Counting::Distance);
    EXPECT_TRUE(shown.scoreCountInProgress());
    EXPECT_EQ(shown.resourceBar().obscuredCoins(), 20) << "the run's coins wait for the count";
    EXPECT_EQ(shown.scoreMultiplierText().text(), "x2");

    // Stage times add up in floats, so a count may land a frame either side of its mark.
    Step(30);  // 0.6 s: half of the numbers' 1.2 s
    EXPECT_NEAR(shown.displayedDistance(), 50, 1);
    EXPECT_NEAR(shown.displayedScore(), mStats->distanceScore() / 2, 1);
    // One frame more than the remaining 30, so that a float sum slightly short of 1.2 s cannot
    // leave the numbers unfinished. The 61 frames so far explain the 39 expected up to the next
    // stage.
    Step(31);  // past 1.2 s: the numbers stand
    EXPECT_EQ(shown.displayedDistance(), 100);
    EXPECT_EQ(shown.displayedScore(), mStats->distanceScore());
    EXPECT_NEAR(StepUntilStage(Counting::Coins), 39, 1) << "2 s of distance";
    EXPECT_FLOAT_EQ(shown.distanceDisplayAlpha(), 0.0f) << "entering a stage clears both groups";

    Step(30);
    EXPECT_NEAR(shown.displayedCoins(), 10, 1);
    // The obscured amount is the part not yet counted: of 20 coins, 10 are on display and 10 are
    // still held back, so both numbers meet at the half.
    EXPECT_NEAR(shown.resourceBar().obscuredCoins(), 10, 1) << "the coins pour into the bar";
    EXPECT_NEAR(StepUntilCounted(), 30, 1) << "1.2 s of coins";
    EXPECT_FALSE(shown.scoreCountInProgress());
    EXPECT_EQ(shown.scoreCountingState(), Counting::Coins) << "the stage stays";
    // The coins' share joins the score during this stage; until then the display stood at the
    // distance score alone.
    EXPECT_EQ(shown.displayedScore(), mStats->totalScore());
    EXPECT_EQ(shown.resourceBar().obscuredCoins(), 0);
    EXPECT_GT(shown.coinDisplayAlpha(), 0.9f) << "the coin count stays on screen";
    EXPECT_TRUE(shown.newRecordDisplay().enabled()) << "a record of 0 is beaten";
    // The way out is offered after the count: by now the bottom panel and the close button are
    // both out.
    EXPECT_EQ(shown.bottomControlPanel().panelState(), MenuBottomControlPanel::PanelState::Displayed);
    EXPECT_EQ(shown.resourceBar().closeButtonState(), MenuResourceIndicator::CloseButtonState::Extended);
    EXPECT_EQ(mAds->bannersShown, 0) << "a record gets no banner";
}

// Two resources divide the last stage in halves. The first icon fades in while t runs from 0 to
// 0.5, the second from 0.5 to 1, and t covers 2 s, so 25 frames are 0.25.
TEST_F(EndGameWindowTest, WithResourcesCountingLastsSixSecondsAndEachIconFadesInOverItsShare) {
    EndGameWindow& shown = Show(Run(0, {PC(Resource::Eye, 2), PC(Resource::Brain, 2)}));
    ASSERT_EQ(shown.resourcesIcons().size(), 2u);
    for (const auto& icon : shown.resourcesIcons()) EXPECT_FALSE(icon->enable());
    // The tolerance is two frames because two stage changes lie behind this point and each may
    // land a frame off.
    EXPECT_NEAR(StepUntilStage(Counting::Resources), 200, 2) << "2 s of distance, 2 s of coins";
    Step(25);  // t = 0.25
    EXPECT_NEAR(shown.resourcesIcons()[0]->transparency(), 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(shown.resourcesIcons()[1]->transparency(), 0.0f);
    Step(50);  // t = 0.75
    // At t = 0.75 the first icon's half is over, so it is fully opaque, while the second is (0.75
    // - 0.5) / 0.5 = 0.5 of the way in.
    EXPECT_FLOAT_EQ(shown.resourcesIcons()[0]->transparency(), 1.0f);
    EXPECT_NEAR(shown.resourcesIcons()[1]->transparency(), 0.5f, 0.03f);
    EXPECT_NEAR(StepUntilCounted(), 25, 1);
    // With resources the stage does fall back to None, unlike the run without them, which remains
    // in Coins.
    EXPECT_EQ(shown.scoreCountingState(), Counting::None);
    EXPECT_EQ(shown.displayedScore(), mStats->totalScore());
    for (const auto& icon : shown.resourcesIcons()) EXPECT_TRUE(icon->enable());
}

TEST_F(EndGameWindowTest, AFrameLongerThanTwentyMillisecondsAdvancesByTwenty) {
    EndGameWindow& shown = Show(Run(0));
    // Calls the menu directly because Step always passes 0.02 s. Half a second is cut to 0.02, and
    // the negative frame adds nothing instead of turning the stage time back.
    mMenu->Update(0.5f);
    EXPECT_FLOAT_EQ(shown.stateTime(), 0.02f);
    mMenu->Update(-1.0f);
    EXPECT_FLOAT_EQ(shown.stateTime(), 0.02f);
}

TEST_F(EndGameWindowTest, TwoTouchEndsWithinHalfASecondOfRealTimeCountTwoAndAHalfTimesFaster) {
    const struct {
        const char* name;
        std::vector<float> gaps;
        bool fast;
    } cases[] = {{"one tap", {}, false}, {"two taps 0.3 s apart", {0.3f}, true}, {"two taps 0.6 s apart", {0.6f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaving first makes the next Show a fresh showing, which is what resets the fast mode
        // switched on by an earlier case.
        mMenu->SetState(State::Main);
        EndGameWindow& shown = Show(Run(0));
        EXPECT_FALSE(shown.enableFastAnimation()) << "each showing starts slow";
        // A full second keeps the first touch from pairing with the last touch of the previous
        // case, since the clock runs on through the whole loop.
        mEngine.time().Advance(1.0f);
        // An empty ray is enough: the speed depends on the time between touch ends, not on where
        // they happen.
        shown.OnInputEnded(Ray{});
        for (float gap : c.gaps) {
            mEngine.time().Advance(gap);
            shown.OnInputEnded(Ray{});
        }
        EXPECT_EQ(shown.enableFastAnimation(), c.fast);
        const float before = shown.stateTime();
        Step(1);
        // A fast frame adds 0.05 s to the stage time and a slow one 0.02 s. The clamp applies to
        // the frame, so the factor may carry the step beyond 0.02.
        EXPECT_NEAR(shown.stateTime() - before, c.fast ? 2.5f * Dt : Dt, 1e-6f);
    }
}

TEST_F(EndGameWindowTest, RowsStartOneAfterAnotherAndLeavingCollectsTheKeysFirst) {
    // Matches the two completed rows below. The keys are already in the profile, so the bar holds
    // them back until the flying keys land, and the count in the profile must not change.
    Profile().keys = 2;  // credited at the session's end
    EndGameWindow& shown = Show(Run(NoRecord, {}, {Fresh(1.0f), Fresh(), Fresh(1.0f)}));
    EXPECT_EQ(shown.obscuredKeysValue(), 2);
    EXPECT_EQ(shown.resourceBar().obscuredKeys(), 2);
    Step(40);  // 0.8 s
    EXPECT_FALSE(Row(0).animateAppearance() && Row(0).iconAppearanceAnimation() > 0.0f) << "the first row waits 0.8 s";
    Step(1);
    EXPECT_GT(Row(0).iconAppearanceAnimation(), 0.0f);
    EXPECT_FLOAT_EQ(Row(1).iconAppearanceAnimation(), 0.0f);
    // Each step of 0.65 s is long enough for one further row to start and too short for two, which
    // the untouched row after it confirms.
    StepSeconds(0.65f);
    EXPECT_GT(Row(1).iconAppearanceAnimation(), 0.0f);
    EXPECT_FLOAT_EQ(Row(2).iconAppearanceAnimation(), 0.0f);
    StepSeconds(0.65f);
    EXPECT_GT(Row(2).iconAppearanceAnimation(), 0.0f);
    // Brings the total to about 4.1 s, past the 3.2 s of counting, so the completed rows now offer
    // their keys.
    StepSeconds(2.0f);
    ASSERT_FALSE(shown.scoreCountInProgress());
    EXPECT_EQ(mAds->bannersShown, 1) << "no record, no rate-me due: the banner";
    ASSERT_TRUE(Row(0).pickUpButtonEnabled());
    ASSERT_TRUE(Row(2).pickUpButtonEnabled());

    // The back key leaves with Cancel: the keys are picked 0.4 s apart, fly, the rows are replaced.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    // A single frame reads the key, begins the shutdown and makes the first pick.
    Step(1);
    EXPECT_TRUE(shown.shutdownInProgress());
    EXPECT_EQ(shown.actionOnShutdown(), MenuBottomControlPanel::ActionFeedback::Cancel);
    EXPECT_EQ(shown.flyingKeys().size(), 1u) << "the first pick at once";
    EXPECT_FALSE(Row(0).pickUpButtonEnabled());
    // After 19 frames, 0.38 s, the second pick is not due yet; the twentieth frame completes the
    // 0.4 s.
    Step(19);
    EXPECT_EQ(shown.flyingKeys().size(), 1u);
    Step(1);
    EXPECT_EQ(shown.flyingKeys().size(), 2u) << "the second 0.4 s later";
    // The first key is now 51 frames old, about 1.02 s, and the second 31 frames. Only the landed
    // one has been released from the bar's held-back count.
    StepSeconds(0.62f);
    EXPECT_EQ(shown.flyingKeys().size(), 1u) << "the first has landed";
    EXPECT_EQ(shown.resourceBar().obscuredKeys(), 1);
    EXPECT_EQ(mMenu->state(), State::EndGameMenu);
    // Another 20 frames bring the second key to the same age of 1.02 s, so it has landed too.
    StepSeconds(0.4f);
    EXPECT_TRUE(shown.flyingKeys().empty());
    EXPECT_EQ(shown.resourceBar().obscuredKeys(), 0);
    EXPECT_EQ(Profile().keys, 2) << "the screen credits no key";
    StepSeconds(0.5f);
    EXPECT_EQ(mMenu->state(), State::EndGameMenu) << "the replaced rows are still appearing";
    // With the keys landed and the new rows in place nothing holds the shutdown back, and the
    // stored Cancel leads to the main window.
    StepSeconds(1.5f);
    EXPECT_EQ(mMenu->state(), State::Main);
    EXPECT_EQ(mAds->bannersClosed, 1);
}

// Without rows there are no keys to collect and no replacements to wait for, and a count that has
// barely begun does not delay the action either. StartSession keeps the menu state because the
// callback only counts.
TEST_F(EndGameWindowTest, LeavingWithNothingToWaitForActsInTheSameFrameAndNoneOrEventStayPut) {
    using Action = MenuBottomControlPanel::ActionFeedback;
    const struct {
        Action action;
        State state;
        int runs;
    } cases[] = {{Action::StartSession, State::EndGameMenu, 1}, {Action::Avatars, State::Avatars, 0}, {Action::Monster, State::Monsters, 0},
                 {Action::Cancel, State::Main, 0},         {Action::None, State::EndGameMenu, 0},  {Action::Event, State::EndGameMenu, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        mRunsStarted = 0;
        mMenu->SetState(State::Main);
        auto stats = Run(0);
        // Cleared after Run because an empty list passed to it would be filled with three fresh
        // challenges.
        stats->sessionChallenges.clear();
        EndGameWindow& shown = Show(stats);
        shown.Shutdown(c.action);
        Step(1);
        EXPECT_EQ(mMenu->state(), c.state);
        EXPECT_EQ(mRunsStarted, c.runs);
        // The action is stored for the shutdown, so further frames must not carry it out again.
        Step(5);
        EXPECT_EQ(mRunsStarted, c.runs) << "a run starts once";
    }
}

// The middle row is complete and holds the chest back. Picking its key starts the replacement, and
// the chest follows when no completed row is left on screen. The tutorial step selects the chest's
// picture and where accepting it leads.
TEST_F(EndGameWindowTest, TheTutorialChestsOpenOnceNoShownRowIsComplete) {
    const struct {
        TutorialState state;
        const char* texture;
        State afterAccept;
    } cases[] = {{TutorialState::CharacterUpgrade, "Gui/Prorotype/Shop Gui/Chest_Wood", State::Shop},
                 {TutorialState::Shop, "Gui/Prorotype/Shop Gui/Chest_Iron", State::Main}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        mMenu->SetState(State::Main);
        Profile().tutorialState = c.state;
        EndGameWindow& shown = Show(Run(0, {}, {Fresh(), Fresh(1.0f), Fresh()}));
        // 165 frames: the 160 of a count without resources and a few to spare for float drift.
        StepSeconds(3.3f);
        ASSERT_FALSE(shown.scoreCountInProgress());
        EXPECT_EQ(PopupManager::currentPopup(), nullptr) << "a complete row waits for its key";
        // Counting is over, yet panel and close button stay hidden in these tutorial steps, so the
        // player has the key and then the chest to deal with.
        EXPECT_EQ(shown.bottomControlPanel().panelState(), MenuBottomControlPanel::PanelState::Hidden);
        EXPECT_EQ(shown.resourceBar().closeButtonState(), MenuResourceIndicator::CloseButtonState::Hidden);
        ASSERT_TRUE(Row(1).pickUpButtonEnabled());
        Click(Row(1).pickUpButton()->position());
        EXPECT_EQ(shown.flyingKeys().size(), 1u);
        StepSeconds(0.9f);
        EXPECT_EQ(PopupManager::currentPopup(), nullptr) << "the row fades for a second";
        // Together with the 0.9 s before, this passes the one-second fade, so the new row has
        // taken the place of the complete one.
        StepSeconds(0.2f);
        auto* chest = dynamic_cast<GetChestPopup*>(PopupManager::currentPopup());
        ASSERT_NE(chest, nullptr) << "the row was replaced";
        const auto texture = chest->chestPicture()->GetComponent<MeshRenderer>()->material()->mainTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture, ResourceUtils::LoadTexture(c.texture));
        // The tap is dispatched to the popup's own buttons; Click would send it to the window
        // behind.
        chest->buttons().Dispatch(TapAt(*shown.guiCamera(), chest->acceptButton()->position()));
        EXPECT_EQ(mMenu->state(), c.afterAccept);
        // Clears what the chest may have left open, so the next case can again expect no popup at
        // first.
        PopupManager::DisablePopup();
    }
}

TEST_F(EndGameWindowTest, InCharacterUpgradeTheBackKeyDuringCountingLeavesAndSkipsTheChest) {
    Profile().tutorialState = TutorialState::CharacterUpgrade;
    EndGameWindow& shown = Show(Run(0));
    // One second in, halfway through the distance stage, so the chest is not due yet.
    Step(50);
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    Step(1);
    EXPECT_TRUE(shown.shutdownInProgress()) << "nothing blocks the back key";
    StepSeconds(2.5f);
    EXPECT_EQ(mMenu->state(), State::Main);
    // About 4.5 s have now passed since the showing, well beyond the 3.2 s at which counting would
    // have ended. A chest that had merely been late would be open by now.
    StepSeconds(1.0f);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(Profile().tutorialState, TutorialState::CharacterUpgrade) << "the step comes again at the next run's end";
}

TEST_F(EndGameWindowTest, WithoutStatisticsTheWindowLogsAndGoesToTheMainWindow) {
    LogCapture log;
    // Switches the state directly instead of through DisplayEndGameMenu, so no statistics are
    // handed over. The log capture has to exist before this line to receive the message.
    mMenu->SetState(State::EndGameMenu);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load EndGameWindow: Session stats is null"));
    EXPECT_EQ(mMenu->state(), State::Main);
    EXPECT_FALSE(window().resourceBar().enable());
}

TEST_F(EndGameWindowTest, HidingSnapsThePanelsAwayAndDropsRowsIconsAndFlyingKeys) {
    EndGameWindow& shown = Show(Run(NoRecord, {PC(Resource::Eye, 2)}, {Fresh(1.0f), Fresh(), Fresh()}));
    // One resource makes the count last 6 s, so this ends half a second after it.
    StepSeconds(6.5f);
    ASSERT_TRUE(Row(0).pickUpButtonEnabled());
    Click(Row(0).pickUpButton()->position());
    ASSERT_EQ(shown.flyingKeys().size(), 1u);
    ASSERT_EQ(shown.obscuredKeysValue(), 1);
    // No frame is stepped from here on. The checks below therefore prove that hiding clears
    // everything at once, even with a key still in the air.
    mMenu->SetState(State::Main);
    EXPECT_TRUE(shown.flyingKeys().empty());
    EXPECT_EQ(shown.obscuredKeysValue(), 0);
    EXPECT_TRUE(shown.displayedChallenges().empty());
    EXPECT_TRUE(shown.resourcesIcons().empty());
    // The window lets go of the statistics although the fixture's mStats still holds them.
    EXPECT_EQ(shown.sessionStats(), nullptr);
    EXPECT_FALSE(shown.newRecordDisplay().enabled());
    EXPECT_EQ(shown.scoreCountingState(), Counting::None);
    // The panel stands at its hidden offset straight away instead of sliding there over later
    // frames.
    EXPECT_FLOAT_EQ(shown.bottomControlPanel().panelShift(), MenuBottomControlPanel::HiddenPanelOffset);
    EXPECT_EQ(mAds->bannersShown, 1);
    EXPECT_EQ(mAds->bannersClosed, 1);
}

TEST_F(EndGameWindowTest, TheBannerShowsOnlyWithoutARecordAndWithoutRateMe) {
    const struct {
        const char* name;
        int record;
        float minutes;
        int banners;
        bool rateMe;
    } cases[] = {{"no record", NoRecord, 0.0f, 1, false}, {"a record", 0, 0.0f, 0, false}, {"rate-me due", NoRecord, 20.0f, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mMenu->SetState(State::Main);
        mAds->bannersShown = 0;
        // Set before the showing because the banner is decided at that moment: its count is
        // checked before a single frame has passed. The rating popup comes later, after the count.
        Profile().totalPlayTimeMinutes = c.minutes;
        Show(Run(c.record));
        EXPECT_EQ(mAds->bannersShown, c.banners);
        StepSeconds(3.3f);
        EXPECT_EQ(dynamic_cast<RateMePopup*>(PopupManager::currentPopup()) != nullptr, c.rateMe);
        PopupManager::DisablePopup();
    }
}

TEST_F(EndGameWindowTest, ATutorialRunNeverAsksForARating) {
    Profile().totalPlayTimeMinutes = 20.0f;
    auto stats = Run(0);
    // The run itself carries the mark, while the profile's tutorial remains completed. Twenty
    // minutes of play, enough for the popup in the banner test, bring none here.
    stats->isTutorialRun = true;
    Show(stats);
    StepSeconds(3.3f);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

TEST_F(EndGameWindowTest, AProfileWithAnUnannouncedEventGetsTheEventStartPopupAfterCounting) {
    const struct {
        const char* name;
        bool eventData;
        bool notified;
        TutorialState state;
        float minutes;
        const char* popup;
    } cases[] = {
        {"an event not yet announced", true, false, TutorialState::Completed, 0.0f, "EventStartPopup"},
        {"announced already", true, true, TutorialState::Completed, 0.0f, nullptr},
        {"no event", false, false, TutorialState::Completed, 0.0f, nullptr},
        {"still in the tutorial", true, false, TutorialState::CharacterPurchase, 0.0f, nullptr},
        {"rate-me due first", true, false, TutorialState::Completed, 20.0f, "RateMePopup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mMenu->SetState(State::Main);
        Profile().tutorialState = c.state;
        Profile().prodEventData = c.eventData ? std::make_shared<EventData>() : nullptr;
        // Written for each case because the popup sets this flag when the event is announced, and
        // a leftover value would silence the cases after it.
        Profile().eventNewNotified = c.notified;
        Profile().totalPlayTimeMinutes = c.minutes;
        EndGameWindow& shown = Show(Run(NoRecord));
        StepSeconds(3.3f);
        ASSERT_FALSE(shown.scoreCountInProgress());
        GuiPopup* popup = PopupManager::currentPopup();
        // A missing name is replaced before the comparison, since a null pointer cannot be
        // compared with a string.
        EXPECT_EQ(popup ? popup->className() : std::string(), c.popup ? c.popup : "");
        // Holds for the first case alone. Accepting closes the popup and starts the window's
        // shutdown with the Event action, which then leaves the menu where it is.
        if (auto* event = dynamic_cast<EventStartPopup*>(popup)) {
            EXPECT_TRUE(Profile().eventNewNotified);
            ASSERT_NE(event->acceptButton(), nullptr);
            event->OnInputClick(TapAt(*shown.guiCamera(), event->acceptButton()->position()));
            EXPECT_EQ(PopupManager::currentPopup(), nullptr);
            EXPECT_TRUE(shown.shutdownInProgress());
            EXPECT_EQ(shown.actionOnShutdown(), MenuBottomControlPanel::ActionFeedback::Event);
            StepSeconds(3.0f);
            EXPECT_EQ(mMenu->state(), State::EndGameMenu) << "the event leads nowhere";
        }
        PopupManager::DisablePopup();
    }
}

TEST_F(EndGameWindowTest, TheSkipOfferPicksASkippableRowAndAWatchedVideoSkipsAtTheNextUpdate) {
    // One row is complete, one is skippable and one is neither, so the offer has a single place to
    // go.
    EndGameWindow& shown = Show(Run(NoRecord, {}, {Fresh(1.0f), Fresh(0.0f, true), Fresh()}));
    StepSeconds(3.3f);
    ASSERT_TRUE(shown.skipChallengeDisplayed());
    ASSERT_NE(Row(1).skipButton(), nullptr) << "the only skippable row";
    EXPECT_EQ(Row(0).skipButton(), nullptr);
    EXPECT_EQ(Row(2).skipButton(), nullptr);
    StepSeconds(1.0f);

    // Keeps the old challenge alive, so the replacement cannot reuse its address and look
    // unchanged. The profile's challenge is a different object from the one in the row; they are
    // matched by their index.
    const std::shared_ptr<Challenge> before = (*Profile().challenges)[1];
    mAds->watched = false;
    Click(Row(1).skipButton()->position());
    // Gives an update the chance to act on the result, so the unchanged challenge shows a refusal
    // and not just a delay.
    Step(1);
    EXPECT_EQ((*Profile().challenges)[1], before) << "a video not watched skips nothing";
    EXPECT_FALSE(Row(1).fadeOutOverride());

    mAds->watched = true;
    Click(Row(1).skipButton()->position());
    EXPECT_EQ((*Profile().challenges)[1], before) << "only stored until the next update";
    Step(1);
    // The update replaces the challenge in the profile and makes the row fade out the old one.
    EXPECT_NE((*Profile().challenges)[1], before);
    EXPECT_TRUE(Row(1).fadeOutOverride());

    // The video going away withdraws every skip button.
    mAds->loaded = false;
    Step(1);
    EXPECT_FALSE(shown.skipChallengeDisplayed());
    EXPECT_EQ(Row(1).skipButton(), nullptr);
}

TEST_F(EndGameWindowTest, TheLayoutStacksTheBadgeTheScoreTheCountsAndTheRows) {
    EndGameWindow& shown = Show(Run(0));
    const Camera& camera = *shown.guiCamera();
    // The top left corner of the view. With the camera centred its x is negative, so -2 * v.x is
    // the full width and -v.x the right edge.
    const glm::vec3 v = camera.ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    test::ExpectNear(shown.redBackplate()->transform().position(), {0.0f, 0.45f, 0.08f});
    const Bounds red = shown.redBackplate()->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(red.size().x, -2.001f * v.x, 1e-3f) << "the backplate spans the view";
    // The badge sits midway between the lower bound of the resource bar's icons and the top of the
    // red backplate.
    EXPECT_NEAR(shown.newRecordDisplay().yPosition(), (shown.resourceBar().iconBoundY() + red.max().y) / 2.0f, 1e-4f);
    test::ExpectNear(shown.scoreText().position(), {0.0f, 0.46f, 0.03f}, 1e-4f);
    // Rows are 0.23 apart going down: -0.02, -0.25 and -0.48.
    for (size_t i = 0; i < 3; ++i) test::ExpectNear(Row(i).localPosition(), {0.0f, -0.02f - 0.23f * static_cast<float>(i), 0.0f});
    // The score's left edge is its centre minus half its width, so a longer score pushes the
    // multiplier further out.
    EXPECT_LT(shown.scoreMultiplierText().position().x, shown.scoreText().position().x - shown.scoreText().bounds().extents.x + 1e-4f)
        << "the multiplier stands left of the score";

    // The sparkle sweeps from the left to the right under the score.
    shown.SetGlowSparkProgression(0.0f);
    // Progress 0 and 1 lie at three quarters of the half width on either side, mirrored around the
    // centre.
    EXPECT_NEAR(shown.sparkle()->transform().position().x, 0.75f * v.x, 1e-4f);
    shown.SetGlowSparkProgression(1.0f);
    EXPECT_NEAR(shown.sparkle()->transform().position().x, -0.75f * v.x, 1e-4f);

    // The text positions are read after the count, when the coin group is the one on display.
    StepSeconds(3.3f);
    const float y = shown.coinText().position().y;
    EXPECT_NEAR(y, shown.distanceText().position().y, 1e-5f) << "both groups share their anchor";
    EXPECT_GT(y, Row(0).bounds().max().y) << "above the rows";
    EXPECT_LT(y, red.min().y) << "below the score";
    EXPECT_GE(shown.glowRaysAlpha(), 0.0f);
    EXPECT_LE(shown.glowRaysAlpha(), 1.0f);
}

// The groups are counted from the right, so the first may hold one to three digits: 1234567 splits
// into 1, 234 and 567. The minus sign is no digit and gets no blank after it. No window is needed,
// as the function is static.
TEST_F(EndGameWindowTest, TheScoreIsWrittenWithABlankBetweenGroupsOfThree) {
    const struct {
        int score;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1500, "1 500"}, {1234567, "1 234 567"}, {-1500, "-1 500"}};
    for (const auto& c : cases) EXPECT_EQ(EndGameWindow::FormatScore(c.score), c.text);
}

}  // namespace
}  // namespace grim
