/*
 * Tests the offer made to a runner who has died, first inside the test process and then through
 * the app. The fixture installs a pointer and an ad provider and keeps raw pointers to both, so a
 * test decides what the next frame will find. Tests of the run's own offer reach it through
 * offer() and move it with mGame.Step, with the run substate answering its events; others build an
 * offer on the stack, subscribe counters and pass exact times to Update. The app tests replay one
 * profile with the same first input and compare reports at chosen frames, which needs equal input
 * to give equal frames.
 */
#include "game/screens/run/ResurrectionGui.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/RunSubstateResurrection.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ChallengeController.h"
#include "game/player/CollectCoinsChallenge.h"
#include "game/player/PlayerProfile.h"
#include "game/player/services/AdController.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "game/screens/run/NewRunGui.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/MenuGameFixture.h"
#include "tests/support/PointerBackend.h"
#include "tests/support/ScriptedRewardedAds.h"

namespace grim {
namespace {

using SubState = RunSuperState::SubState;
using State = TutorialController::TutorialState;
using Kind = TutorialOverlayGui::OverlayKind;
// One frame at 60 frames a second, for the updates that tests pass to an offer by hand.
constexpr float Dt = 1.0f / 60.0f;

// An ordinary player's run at the offer, with an ad network the test loads or empties and a pointer
// of its own; a second offer built by the test has no subscriber at all.
class ResurrectionGuiTest : public test::MenuGameFixture {
public:
    // The base fixture has to run first, because the pointer is installed into its game and the ad
    // controller is added to its scene. Each raw pointer is taken before the unique_ptr is moved
    // away.
    void SetUp() override {
        MenuGameFixture::SetUp();
        auto pointer = std::make_unique<test::PointerBackend>(glm::vec2(0.0f));
        mPointer = pointer.get();
        InputSystem::Install(mGame.engine(), std::move(pointer));
        auto ads = std::make_unique<test::ScriptedRewardedAds>();
        // Tests begin without a video, so a watch button appears only after a test sets this flag.
        ads->loaded = false;
        mAds = ads.get();
        std::vector<std::unique_ptr<IAdsProvider>> providers;
        providers.push_back(std::move(ads));
        Ref<AdController> controller = mGame.engine().scene().CreateObject("Test AdController")->AddComponent<AdController>();
        controller->Initialize(std::move(providers));
        CommonObjects::SetAdController(controller);
    }

    // A cast to a reference throws when the substate has another type, so a wrong substate fails
    // here and not later in a test.
    ResurrectionGui& offer() { return dynamic_cast<RunSubstateResurrection&>(*run().substate(SubState::Resurrection)).resurrectionGui(); }
    // After the start's time ramp: the offer counts scaled time.
    void Die() {
        StartRun();
        // A failed ASSERT inside StartRun leaves only StartRun, so the failure has to be asked for
        // here before the run is touched.
        if (HasFatalFailure()) return;
        RunSubstateRun& substate = run().runSubstate();
        // Stops as soon as the time ramp is over; the bound of 200 frames keeps a ramp that never
        // ends from hanging the test.
        for (int i = 0; i < 200 && substate.timeDilatationActive(); ++i) mGame.Step();
        mGame.Step();
        // Raised between two frames; the substate is checked only after the following step has
        // run.
        runner().runnerDied.Raise();
        mGame.Step();
        ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    }
    // The row's texts, their shadows left out.
    static std::vector<std::string> Texts(const GuiComplexButton& iButton) {
        std::vector<std::string> texts;
        for (const Ref<TextMesh>& text : iButton.root()->GetComponentsInChildren<TextMesh>(true)) {
            // A shadow is told by its colour alone: a text that is exactly black in all three
            // channels is left out.
            if (text->color().r != 0.0f || text->color().g != 0.0f || text->color().b != 0.0f) texts.push_back(text->text());
        }
        return texts;
    }
    static std::string Backplate(const GuiComplexButton& iButton) { return iButton.button().texture()->path(); }
    // Sets the state that the back button class reads, without going through the input system. The
    // flag stays set until something consumes it, so one call can serve a later update.
    static void PressBack() { GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true; }
    // A press on the button whose release finds the pointer iOffset viewport widths to the right.
    void Tap(ResurrectionGui& iOffer, const GuiComplexButton& iButton, float iOffset) {
        const Ref<Camera>& camera = iOffer.guiCamera();
        const glm::vec2 at(camera->WorldToScreenPoint(iButton.bounds().center));
        // The pointer is moved and a frame is stepped before the touches, so the input system has
        // read the new position when the release is judged. The touches carry the button's centre
        // in every phase; with an offset of 0.18 only the pointer lies 0.18 of the screen width to
        // the right.
        mPointer->Move(at + glm::vec2(iOffset * static_cast<float>(Screen::width()), 0.0f));
        mGame.Step();
        // Handed straight to the offer one after another, so no frame passes between press and
        // release, nor after them.
        iOffer.ProcessInput(Touch{0, at, TouchPhase::Began});
        iOffer.ProcessInput(Touch{0, at, TouchPhase::Ended});
        iOffer.ProcessInput(Touch{0, at, TouchPhase::Canceled});
    }
    // The subscription goes into ioKeep so that it lasts beyond this call. The lambda holds
    // ioCount by reference, so the counter must live for as long as the event can be raised.
    static void Counter(CallbackList<>& ioEvent, std::vector<CallbackListSubscription>& ioKeep, int& ioCount) {
        ioKeep.push_back(ioEvent.Add([&ioCount] { ++ioCount; }));
    }

    // Not owned: the input system got the pointer and the ad controller got the provider, and both
    // pointers hold only while those keep them.
    test::PointerBackend* mPointer = nullptr;
    test::ScriptedRewardedAds* mAds = nullptr;
};

// The start-up update builds a button for price 0; each offer rebuilds it when its price, its layout
// or the free flag differs from what it was built for.
TEST_F(ResurrectionGuiTest, TheResurrectButtonIsRebuiltForEachNewPriceLayoutOrFreeFlag) {
    StartRun();
    ResurrectionGui& gui = offer();
    ASSERT_NE(gui.resurrectionButton(), nullptr);
    EXPECT_EQ(gui.resurrectButtonDisplayedPrice(), 0) << "built hidden at start-up";
    EXPECT_FALSE(gui.enable());
    const std::string saveMe = TextManager::GetText("Button_SAVEME");
    // The rows run in order on one offer, and rebuilt is judged against the row before. The second
    // row repeats the first and keeps its button; the third changes only the price, the fourth
    // only the free flag, the fifth takes that back, and the sixth changes only the layout by
    // loading a video.
    const struct {
        int price;
        bool free;
        bool video;
        std::vector<std::string> texts;
        size_t elements;
        ButtonTexture backplate;
        bool rebuilt;
    } cases[] = {
        {2, false, false, {saveMe, "2"}, 3, ButtonTexture::GreenExtraSuperWide, true},
        {2, false, false, {saveMe, "2"}, 3, ButtonTexture::GreenExtraSuperWide, false},
        {4, false, false, {saveMe, "4"}, 3, ButtonTexture::GreenExtraSuperWide, true},
        {4, true, false, {TextManager::GetText("Button_FREE")}, 1, ButtonTexture::GreenExtraSuperWide, true},
        {4, false, false, {saveMe, "4"}, 3, ButtonTexture::GreenExtraSuperWide, true},
        {4, false, true, {saveMe, "4"}, 3, ButtonTexture::GreenExtraWide, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " free " << c.free << " video " << c.video);
        // Set before Start, which picks the narrow or the wide layout by whether a video is ready.
        mAds->loaded = c.video;
        // Used for the comparison of addresses alone and not read through, since Start may replace
        // the button.
        const GuiComplexButton* before = gui.resurrectionButton();
        gui.SetEnable(false);
        gui.Start(c.price, true, c.free);
        const GuiComplexButton* button = gui.resurrectionButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button != before, c.rebuilt);
        EXPECT_EQ(Texts(*button), c.texts);
        EXPECT_EQ(button->instanceElements().size(), c.elements) << "the gem icon sits between text and price";
        EXPECT_EQ(Backplate(*button), GuiComplexButton::GetTextureLocation(c.backplate));
        EXPECT_EQ(gui.watchButton() != nullptr, c.video);
        // With a video the two buttons share the row, resurrect to the left of the middle and
        // watch to the right; without one the resurrect button stands in the middle.
        if (c.video) {
            EXPECT_LT(button->bounds().center.x, 0.0f);
            EXPECT_GT(gui.watchButton()->bounds().center.x, 0.0f);
        } else {
            EXPECT_NEAR(button->bounds().center.x, 0.0f, 1e-4f);
        }
    }
}

TEST_F(ResurrectionGuiTest, WatchIsOfferedOnlyWithALoadedVideoAndSomeoneToAnswerIt) {
    Die();
    ResurrectionGui& gui = offer();
    EXPECT_EQ(gui.watchButton(), nullptr);
    // The offer is already open here, so the step shows that it looks for a video while it runs
    // and not only when it starts. The same holds for taking the button away again.
    mAds->loaded = true;
    mGame.Step();
    ASSERT_NE(gui.watchButton(), nullptr) << "added in the frame the video is loaded";
    EXPECT_EQ(Backplate(*gui.watchButton()), GuiComplexButton::GetTextureLocation(ButtonTexture::BlueExtraWide));
    EXPECT_EQ(Texts(*gui.watchButton()), std::vector<std::string>{TextManager::GetText("Button_WATCH")});
    mAds->loaded = false;
    mGame.Step();
    EXPECT_EQ(gui.watchButton(), nullptr);

    // Nobody subscribed to the video event: no button, and a press neither raises nor restarts.
    mAds->loaded = true;
    ResurrectionGui lonely;
    lonely.Start(2, true, false);
    // The first update is there to get past the appearance, as the update that ends it counts
    // nothing. The second then takes time off the countdown, so a restart by the press would show
    // as a changed value.
    lonely.Update(0.8f);
    lonely.Update(2.0f);
    EXPECT_EQ(lonely.watchButton(), nullptr);
    const float left = lonely.countdown();
    lonely.PressVideoButton();
    EXPECT_FLOAT_EQ(lonely.countdown(), left);
}

// The video's answer is acted on in the substate's next update, not inside the ad callback.
TEST_F(ResurrectionGuiTest, AWatchedVideoRestartsTheCountdownAndResurrectsInTheNextUpdate) {
    Die();
    mAds->loaded = true;
    // Long enough for the appearance and more than a second of countdown; without time used up,
    // the restart below could not be told from a countdown that never moved.
    for (int i = 0; i < 120; ++i) mGame.Step();
    ResurrectionGui& gui = offer();
    ASSERT_NE(gui.watchButton(), nullptr);
    ASSERT_LT(gui.countdown(), ResurrectionGui::Timeout - 1.0f);
    Tap(gui, *gui.watchButton(), 0.0f);
    EXPECT_EQ(mAds->shown, 1);
    EXPECT_FLOAT_EQ(gui.countdown(), ResurrectionGui::Timeout) << "restarted";
    // Tap steps the game before its touches and not after them, so the substate has not been
    // updated since the press and nothing is counted yet.
    EXPECT_EQ(run().currentSubState(), SubState::Resurrection);
    EXPECT_EQ(run().sessionStats()->resurrectionsRV, 0);
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Run);
    // A resurrection by video has a counter of its own, and the other one stays at 0.
    EXPECT_EQ(run().sessionStats()->resurrectionsRV, 1);
    EXPECT_EQ(run().sessionStats()->resurrections, 0);
}

TEST_F(ResurrectionGuiTest, TheCountdownWaitsForTheAppearanceShowsNineForSixTenthsAndClosesAtOneSecondLeft) {
    StartRun();
    ResurrectionGui gui;
    std::vector<CallbackListSubscription> keep;
    int closes = 0;
    Counter(gui.ReturnToMenu, keep, closes);
    gui.Start(2, true, false);
    EXPECT_EQ(gui.timerGui().displayedTime(), 9);
    // An update of exactly the appearance time leaves the animation active; it takes more than
    // that time to end it.
    gui.Update(ResurrectionGui::AnimationAppearanceTime);
    EXPECT_TRUE(gui.animationActive());
    EXPECT_FLOAT_EQ(gui.countdown(), ResurrectionGui::Timeout);
    gui.Update(Dt);
    EXPECT_FALSE(gui.animationActive());
    EXPECT_FLOAT_EQ(gui.countdown(), ResurrectionGui::Timeout) << "the frame that ends the appearance counts nothing";
    // The 0.6 lands on the edge and still shows 9; the next 0.001 tips the display to 8.
    gui.Update(0.6f);
    EXPECT_EQ(gui.timerGui().displayedTime(), 9);
    gui.Update(0.001f);
    EXPECT_EQ(gui.timerGui().displayedTime(), 8);
    // After 0.601 seconds this brings the total to Timeout - 1.001, so 1.001 seconds are left and
    // the offer stays open. The 0.002 after it leaves 0.999, which is below one second and closes
    // the offer.
    gui.Update(ResurrectionGui::Timeout - 1.0f - 0.602f);
    EXPECT_EQ(closes, 0) << gui.countdown();
    gui.Update(0.002f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(gui.timerGui().displayedTime(), 0);
}

TEST_F(ResurrectionGuiTest, TheBackKeyClosesTheOfferWhileTheCloseButtonIsOnTheAppearanceIncluded) {
    StartRun();
    ResurrectionGui gui;
    std::vector<CallbackListSubscription> keep;
    int closes = 0;
    Counter(gui.ReturnToMenu, keep, closes);
    gui.Start(2, true, false);
    ASSERT_TRUE(gui.animationActive());
    // The key acts only through an enabled close button. With the button off, the press is neither
    // acted on nor consumed.
    gui.menuButton().SetEnabled(false);
    PressBack();
    gui.Update(Dt);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(InputDeviceBackButton::isPressed()) << "left for whoever acts on it";
    // No second PressBack is needed: the press left over from the update before is what closes the
    // offer now.
    gui.menuButton().SetEnabled(true);
    gui.Update(Dt);
    EXPECT_TRUE(gui.animationActive());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(InputDeviceBackButton::isPressed()) << "consumed";
}

// Both ask to close in one update, and the rest of the update still runs (R1: the session ends once,
// which the run state's own test holds).
TEST_F(ResurrectionGuiTest, TheBackKeyAndTheCountdownsEndInOneUpdateDoNotCutTheUpdateShort) {
    StartRun();
    ResurrectionGui gui;
    std::vector<CallbackListSubscription> keep;
    int closes = 0;
    Counter(gui.ReturnToMenu, keep, closes);
    int videos = 0;
    // The count is not read. The subscriber is needed because the watch button is offered only
    // when someone listens to this event.
    Counter(gui.ResurrectWithRV, keep, videos);
    gui.Start(2, true, false);
    // One update ends the appearance and counts nothing, so the full Timeout is left for the
    // update below to use up in one go.
    gui.Update(ResurrectionGui::AnimationAppearanceTime + Dt);
    ASSERT_EQ(gui.watchButton(), nullptr);
    mAds->loaded = true;
    PressBack();
    gui.Update(ResurrectionGui::Timeout);
    // One call comes from the key and one from the countdown; the offer itself does not merge
    // them, so its listener must cope with being called twice.
    EXPECT_EQ(closes, 2);
    EXPECT_NE(gui.watchButton(), nullptr) << "the video check later in the same update still ran";
    EXPECT_EQ(gui.resurrectButtonState(), ResurrectionGui::ResurrectButtonState::Compact);
}

TEST_F(ResurrectionGuiTest, TapsWorkDuringTheAppearanceWithinTheRunScreensTolerance) {
    StartRun();
    ResurrectionGui gui;
    std::vector<CallbackListSubscription> keep;
    int paid = 0;
    int free = 0;
    int closes = 0;
    Counter(gui.ResurrectRunner, keep, paid);
    Counter(gui.FreeResurrect, keep, free);
    Counter(gui.ReturnToMenu, keep, closes);
    gui.Start(2, true, false);
    gui.Update(Dt);
    ASSERT_TRUE(gui.animationActive());
    // The two taps enclose the tolerance: a release 0.18 of the screen width away is refused and
    // one 0.17 away is accepted.
    Tap(gui, *gui.resurrectionButton(), 0.18f);
    EXPECT_EQ(paid, 0) << "0.18 from the press";
    Tap(gui, *gui.resurrectionButton(), 0.17f);
    EXPECT_EQ(paid, 1);
    gui.SetEnable(false);
    // Opened with the free flag, the same button raises FreeResurrect in place of ResurrectRunner,
    // so paid stays at the 1 from before.
    gui.Start(2, false, true);
    Tap(gui, *gui.resurrectionButton(), 0.0f);
    EXPECT_EQ(free, 1) << "the free token's button never pays";
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closes, 0);
}

TEST_F(ResurrectionGuiTest, ThePotionHintShowsOnlyBeforeAPaidOrFreeResurrectionAndTheHeaderGrowsWithoutIt) {
    StartRun();
    ResurrectionGui gui;
    // The second argument asks for the hint: true in this opening, false in the next one.
    gui.Start(2, true, false);
    EXPECT_TRUE(gui.getText()->sceneObject().activeSelf());
    EXPECT_TRUE(gui.energyPlusPicture()->activeSelf());
    // Read from the opening with the hint, so the second opening is measured against it and not
    // against fixed layout numbers.
    const float scale = gui.header().localScale().x;
    const float top = gui.header().localPosition().y;
    gui.SetEnable(false);
    gui.Start(4, false, false);
    EXPECT_FALSE(gui.getText()->sceneObject().activeSelf());
    EXPECT_FALSE(gui.energyPlusPicture()->activeSelf());
    EXPECT_FLOAT_EQ(gui.header().localScale().x, scale * 1.3f);
    EXPECT_LT(gui.header().localPosition().y, top);
}

TEST_F(ResurrectionGuiTest, TheRowShowsTheOpenChallengeNearestCompletionWithTiesToTheSmallerTarget) {
    // Progress is written directly and the completed flag is set apart from it, so a case can
    // combine them freely.
    auto make = [](float iTarget, float iDone, bool iCompleted) {
        auto challenge = std::make_shared<CollectCoinsChallenge>(iTarget);
        challenge->sessionAccumulatedValue = iDone;
        challenge->completed = iCompleted;
        return std::shared_ptr<Challenge>(challenge);
    };
    // The shown field is an index into the list, with -1 for no challenge. In the case with the
    // smaller target, 100 of 200 and 50 of 100 are both half done, and index 1 wins because 100 is
    // below 200.
    const struct {
        const char* label;
        std::vector<std::shared_ptr<Challenge>> list;
        int shown;
    } cases[] = {
        {"nearest", {make(100, 20, false), make(100, 60, false), make(100, 40, false)}, 1},
        {"completed skipped", {make(100, 100, true), make(100, 30, false)}, 1},
        {"tie to the smaller target", {make(200, 100, false), make(100, 50, false)}, 1},
        {"tie of equals keeps the order", {make(100, 50, false), make(100, 50, false)}, 0},
        {"1 % is not enough", {make(100, 1, false), make(100, 0, false)}, -1},
        {"none open", {make(100, 100, true)}, -1},
    };
    for (const auto& c : cases) {
        // Challenges are compared by address, so even two with equal numbers can be told apart, as
        // the tie of equals needs.
        const Challenge* expected = c.shown < 0 ? nullptr : c.list[static_cast<size_t>(c.shown)].get();
        EXPECT_EQ(ResurrectionGui::ChallengeToDisplay(c.list), expected) << c.label;
    }
    // Having no list at all is accepted too and gives no challenge, like a list with none open.
    EXPECT_EQ(ResurrectionGui::ChallengeToDisplay(std::nullopt), nullptr);
}

// The rows of the offer are made when a run starts; a death after a first offer (the warm-up, declined)
// opens the offer with the row of the challenge nearest completion, and neither that frame nor the
// offer's frames while it counts down allocate.
TEST_F(ResurrectionGuiTest, ADeathOpensTheOfferWithItsRowMadeAtTheRunsStartAndAllocatesNothing) {
    ChallengeController& challenges = *CommonObjects::challengeController();
    // Brings a new run to the point where its frames have settled, then makes the challenge at
    // iNearest the one to show. It is used for both runs, so they differ only in that index.
    const auto runUntilSteady = [&](int iNearest) {
        StartRun();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 200 && run().runSubstate().timeDilatationActive(); ++i) mGame.Step();
        // The count is dropped; the frames are run so that start-up work is over before anything
        // is measured.
        AllocationsOver(60);
        const auto& active = *challenges.activeChallenges();
        ASSERT_GT(active.size(), static_cast<size_t>(iNearest));
        ASSERT_EQ(offer().preparedChallengeDisplays().size(), active.size()) << "one row for each active challenge";
        // Every session value goes to zero and the chosen one gets half its target, for instance
        // 50 of 100, which puts it ahead of the rest.
        for (const std::shared_ptr<Challenge>& challenge : active) challenge->sessionAccumulatedValue = 0.0f;
        active[static_cast<size_t>(iNearest)]->sessionAccumulatedValue = active[static_cast<size_t>(iNearest)]->targetValue / 2.0f;
    };
    runUntilSteady(0);
    // An ASSERT in the lambda returns from the lambda alone, so the test has to stop itself.
    if (HasFatalFailure()) return;
    runner().runnerDied.Raise();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    for (int i = 0; i < 60; ++i) mGame.Step();
    offer().PressMenuButton();
    for (int i = 0; i < 600 && manager().currentGameState() != GameManager::GameState::Menu; ++i) mGame.Step();
    ASSERT_EQ(manager().currentGameState(), GameManager::GameState::Menu);

    // The index changes from 0 to 1, so the measured opening must show another row than the first
    // offer did.
    runUntilSteady(1);
    if (HasFatalFailure()) return;
    const Challenge& nearest = *(*challenges.activeChallenges())[1];
    // Taken right before the death is raised, so the count covers the raise as well as the frame
    // that opens the offer.
    const long before = test::AllocationCount();
    runner().runnerDied.Raise();
    mGame.Step();
    // Worked out before the first assertion, so that whatever the checks allocate stays out of the
    // figure.
    const long opening = test::AllocationCount() - before;
    ASSERT_EQ(run().currentSubState(), SubState::Resurrection);
    EXPECT_EQ(opening, 0) << "the frame that opens the offer";
    EXPECT_EQ(AllocationsOver(240), 0) << "the appearance, the row's animation and the countdown's ticks";
    ResurrectionGui& gui = offer();
    ASSERT_TRUE(gui.enable());
    // The display started at 9, so a 6 proves that it changed several times during the frames just
    // measured.
    EXPECT_EQ(gui.timerGui().displayedTime(), 6);
    EXPECT_EQ(gui.displayedChallengeSource(), &nearest);
    const GuiChallengeDisplay* row = gui.displayedChallenge();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(&row->challenge(), &nearest);
    EXPECT_TRUE(row->enable());
    EXPECT_EQ(row->description().text(), TextManager::GetText(nearest.descriptionKey()));
    EXPECT_EQ(row->progressionText().text(), nearest.valueText());
    EXPECT_NEAR(row->challengeProgress(), nearest.completion(), 0.05f) << "the icon filled up to the progress";
    for (const auto& prepared : gui.preparedChallengeDisplays()) EXPECT_EQ(prepared->enable(), prepared.get() == row) << "one row shows";
    EXPECT_TRUE(gui.challengesHeader().enable());
}

// The step: the missing gems are credited, the highlight starts after the appearance and holds the
// countdown; its end resurrects (a substate switch made in popup mode), then advances to Shop, then
// sends the HUD its two overlays.
TEST_F(ResurrectionGuiTest, TheResurrectionStepResurrectsThenAdvancesToShopThenSendsItsOverlays) {
    // Step and gems are set before the death, because the offer credits the missing gems when it
    // opens: 0 gems against a price of 2 gives 2.
    ProfileManager::SetTutorialState(State::Resurrection);
    ProfileManager::profile()->gems = 0;
    Die();
    ResurrectionGui& gui = offer();
    EXPECT_EQ(ProfileManager::profile()->gems, 2) << "credited for the price";
    // Each entry records an event together with the tutorial step in force at that moment, so one
    // comparison checks both the sequence and the step change in between. It is declared before
    // the subscriptions that write to it and so outlives them.
    std::vector<std::string> order;
    auto resurrect = gui.ResurrectRunner.Add([&order] {
        order.push_back(std::string("resurrect in ") + TutorialController::TutorialStateName(ProfileManager::tutorialState()));
    });
    auto overlays = CommonObjects::tutorialController()->OverlayBroadcast.Add(
        [&order, this](const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay) {
            std::string entry = iOverlay->kind() == Kind::Cleaner ? "cleaner" : "message";
            if (iOverlay->kind() == Kind::Message) entry += " " + std::static_pointer_cast<TutorialOverlayGui::OverlayMessage>(iOverlay)->text;
            entry += std::string(" in ") + TutorialController::TutorialStateName(ProfileManager::tutorialState());
            // Tells whether the run had already resumed when the overlay was sent.
            if (run().currentSubState() == SubState::Run) entry += ", running";
            order.push_back(entry);
        });
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    for (int i = 0; i < 44 && !PopupManager::currentPopup(); ++i) mGame.Step();
    auto* popup = dynamic_cast<TutorialInteractWithElementPopup*>(PopupManager::currentPopup());
    ASSERT_NE(popup, nullptr) << "at the end of the appearance";
    EXPECT_EQ(popup->messageText()->text(), TextManager::GetText("PopUp_TutorialResurrection"));
    // The countdown and the button's scale are copied as the popup appears, before the highlight
    // has moved or enlarged anything.
    const float left = gui.countdown();
    GuiComplexButton& button = *gui.resurrectionButton();
    const glm::vec3 scale = button.scale();
    // Gives the button time to reach its tutorial place and size, and would take a second and a
    // half off a countdown that was still running.
    for (int i = 0; i < 90; ++i) mGame.Step();
    EXPECT_FLOAT_EQ(gui.countdown(), left) << "the countdown stands still under the popup";
    EXPECT_NEAR(button.position().x, ResurrectionGui::TutorialButtonPosition.x, 1e-3f);
    EXPECT_NEAR(button.position().y, ResurrectionGui::TutorialButtonPosition.y, 1e-3f);
    EXPECT_NEAR(button.scale().x, scale.x * 1.2f, 1e-4f);
    ASSERT_TRUE(popup->glowRays());
    EXPECT_TRUE(order.empty());

    // The button has moved, so its present centre is turned into a screen point and back into a
    // ray, the form in which the popup takes a click.
    popup->OnInputClick(gui.guiCamera()->ScreenPointToRay(gui.guiCamera()->WorldToScreenPoint(button.bounds().center)));
    EXPECT_EQ(popup->state(), TutorialInteractWithElementPopup::State::AnimateOut);
    EXPECT_TRUE(order.empty()) << "only its destruction acts";
    // The click only starts the closing animation. The steps go on until the popup is gone, as its
    // destruction triggers the resurrection.
    for (int i = 0; i < 120 && PopupManager::currentPopup(); ++i) mGame.Step();
    ASSERT_EQ(PopupManager::currentPopup(), nullptr);
    // The first entry still names the Resurrection step, while both overlays find Shop and a
    // resumed run. Advancing the step before resurrecting, or sending an overlay before the
    // switch, would change these texts.
    const std::vector<std::string> expected{
        "resurrect in Resurrection",
        "cleaner in Shop, running",
        "message " + TextManager::GetText("Tutorial_ResurrectionEnd") + " in Shop, running",
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(run().sessionStats()->resurrections, 1);
    // The 2 credited gems are spent on the price of 2, so the player ends where they began.
    EXPECT_EQ(ProfileManager::profile()->gems, 0);
    // The message waits on the HUD of the resumed run.
    const TutorialOverlayGui* hud = run().runSubstate().runGui().tutorialOverlay();
    ASSERT_NE(hud, nullptr);
    // Two overlays were sent but one stands: the cleaner leaves no entry of its own, and the
    // message sent after it remains.
    ASSERT_EQ(hud->activeOverlays().size(), 1u);
    EXPECT_NE(dynamic_cast<const TutorialOverlayGui::OverlayMessageObject*>(hud->activeOverlays()[0].get()), nullptr);
}

// The app itself: the first run of a player past the tutorial crashes and its offer runs out; M is
// the frame the menu comes back, and 300 frames before it the offer stands.
class ResurrectionGuiAppTest : public testing::Test {
protected:
    // The shared beginning of every play. Start uses it alone, so the run it begins is left to
    // crash and its offer to expire.
    static constexpr const char* SpaceOnFrame30 = "29 key-down Space\n30 key-up Space\n";

    void Start(int iGems) {
        mProfile = test::FinishedTutorialProfile(iGems);
        // This play only finds the frame on which the menu returns. The later plays repeat the
        // same profile and input, so frames counted back from it fall at the same point of the
        // offer.
        const nlohmann::json after = test::PlayFacts(mProfile, SpaceOnFrame30, 5400);
        ASSERT_TRUE(after.is_object());
        ASSERT_EQ(after["gameState"], "Menu");
        EXPECT_TRUE(after.contains("resurrection") && after["resurrection"].is_null()) << "null outside the offer";
        mMenu = after["stateEnteredFrame"]["Menu"];
        // Keeps mMenu - 300 above frame 100, well clear of the key press on frames 29 and 30.
        ASSERT_GT(mMenu, 400);
        mOffer = test::PlayFacts(mProfile, SpaceOnFrame30, mMenu - 300);
        ASSERT_TRUE(mOffer.is_object());
        ASSERT_EQ(mOffer["runSubstate"], "Resurrection");
        ASSERT_TRUE(mOffer["buttons"]["resurrect"].is_array()) << mOffer["buttons"].dump();
    }
    // Starts again from the stored profile each time. The added lines come after the key lines, in
    // keeping with their later frames.
    nlohmann::json Play(const std::string& iMoreInput, int iFrames) { return test::PlayFacts(mProfile, std::string(SpaceOnFrame30).append(iMoreInput), iFrames); }

    std::string mProfile;
    int mMenu = 0;
    nlohmann::json mOffer;
};

TEST_F(ResurrectionGuiAppTest, WithTenGemsTheOfferAsksTwoTheBackKeyDeclinesItAndATapOnResurrectPaysThem) {
    Start(10);
    if (HasFatalFailure()) return;
    EXPECT_EQ(mOffer["resurrection"]["price"], 2);
    EXPECT_TRUE(mOffer["buttons"]["close"].is_array());
    EXPECT_FALSE(mOffer["buttons"].contains("watch")) << "no video is loaded";

    // The key falls on mMenu - 300 and the state is read 30 frames later. Left alone, the offer
    // would keep the menu away for another 270 frames, so the key must have ended it.
    const nlohmann::json declined = Play(std::to_string(mMenu - 300).append(" back\n"), mMenu - 270);
    ASSERT_TRUE(declined.is_object());
    EXPECT_EQ(declined["gameState"], "Menu");
    EXPECT_EQ(declined["lastRun"]["resurrections"], 0);
    EXPECT_TRUE(declined["resurrection"].is_null());

    // The tap uses the button position reported for the same frame of an identical play. Of the 10
    // gems, 8 are left after the price of 2.
    const nlohmann::json resurrected = Play(test::TapInput(mMenu - 300, mOffer["buttons"]["resurrect"]), mMenu - 240);
    ASSERT_TRUE(resurrected.is_object());
    EXPECT_EQ(resurrected["runSubstate"], "Run");
    EXPECT_EQ(resurrected["session"]["resurrections"], 1);
    EXPECT_EQ(resurrected["profile"]["gems"], 8);
    EXPECT_TRUE(resurrected["resurrection"].is_null());
}

// Without gems the tap asks for them: the suggestions offer the social page and the rating, and the
// countdown stands still under them; the back key closes them and the offer then runs out.
TEST_F(ResurrectionGuiAppTest, WithoutGemsTheTapOpensTheSuggestionsUnderWhichTheCountdownStandsStill) {
    Start(0);
    if (HasFatalFailure()) return;
    const std::string tap = test::TapInput(mMenu - 300, mOffer["buttons"]["resurrect"]);
    nlohmann::json shown;
    // The first frame is 10 after the tap, the second 300 past the point where the offer would
    // have run out untouched. Finding the popup and the same displayed time at both shows that the
    // countdown is stopped.
    for (const int frame : {mMenu - 290, mMenu + 300}) {
        SCOPED_TRACE(frame);
        const nlohmann::json facts = Play(tap, frame);
        ASSERT_TRUE(facts.is_object());
        EXPECT_EQ(facts["popup"], "SuggestionPopup");
        EXPECT_TRUE(facts["popupButtons"]["close"].is_array());
        EXPECT_TRUE(facts["popupButtons"]["row0"].is_array());
        EXPECT_TRUE(facts["popupButtons"]["row1"].is_array());
        EXPECT_FALSE(facts["popupButtons"].contains("row2"));
        EXPECT_EQ(facts["runSubstate"], "Resurrection");
        // The first pass stores the time and so compares it with itself; the second pass makes the
        // real comparison.
        if (shown.is_null()) shown = facts["resurrection"]["displayedTime"];
        EXPECT_EQ(facts["resurrection"]["displayedTime"], shown);
    }
    const std::string back = tap + std::to_string(mMenu - 200).append(" back\n");
    // Ten frames after the key the popup is gone but the offer remains, so one press closes the
    // popup and does not also decline the offer.
    const nlohmann::json closed = Play(back, mMenu - 190);
    ASSERT_TRUE(closed.is_object());
    EXPECT_TRUE(closed["popup"].is_null());
    EXPECT_EQ(closed["runSubstate"], "Resurrection");
    // The countdown stood still from about mMenu - 300 to mMenu - 200, so the menu is due some 100
    // frames later than mMenu; reading at mMenu + 300 leaves room for that.
    const nlohmann::json ended = Play(back, mMenu + 300);
    ASSERT_TRUE(ended.is_object());
    EXPECT_EQ(ended["gameState"], "Menu");
    EXPECT_EQ(ended["lastRun"]["resurrections"], 0);
}

}  // namespace
}  // namespace grim
