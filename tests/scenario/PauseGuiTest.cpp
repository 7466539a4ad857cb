/*
 * Tests the pause screen of a run: its taps, texts, layout and the tutorial step in which charges
 * are bought. Most tests start a run in process, request the Pause substate and step one frame to
 * enter it, then send touches or call the screen directly. Tutorial state is set before the run
 * starts, and substate requests are given a frame before the current substate is checked. The last
 * test instead plays scripted input through the whole app and reads back JSON facts at chosen
 * frames.
 */
#include "game/screens/run/PauseGui.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/RunSubstatePause.h"
#include "game/framework/states/RunSubstateRun.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/screens/run/NewRunGui.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"
#include "tests/scenario/GameProcess.h"
#include "tests/scenario/MenuGameFixture.h"
#include "tests/support/PointerBackend.h"

namespace grim {
namespace {

using SubState = RunSuperState::SubState;
using State = TutorialController::TutorialState;
using Kind = TutorialOverlayGui::OverlayKind;

// An ordinary player's run, paused; the pointer is the test's, so a release can land beside its press.
class PauseGuiTest : public test::MenuGameFixture {
public:
    void SetUp() override {
        MenuGameFixture::SetUp();
        // Ownership goes to the input system, while mPointer keeps a plain pointer for moving it.
        // It is usable only as long as this backend stays installed.
        auto pointer = std::make_unique<test::PointerBackend>(glm::vec2(0.0f));
        mPointer = pointer.get();
        InputSystem::Install(mGame.engine(), std::move(pointer));
    }
    // The screen size is static and would carry over into later tests, so the size changed by the
    // narrow-screen test is put back.
    void TearDown() override { Screen::SetSize(540, 960); }

    // Casting to a reference throws if the substate is of another type, so a wrong setup cannot go
    // on with a null screen.
    PauseGui& pause() { return dynamic_cast<RunSubstatePause&>(*run().substate(SubState::Pause)).pauseGui(); }
    void Pause() {
        StartRun();
        // A failed ASSERT inside StartRun returns only from StartRun, so the failure has to be
        // passed on here.
        if (HasFatalFailure()) return;
        // This only records a request; the following step carries it out.
        run().SetNextSubstate(SubState::Pause);
        mGame.Step();
        ASSERT_EQ(run().currentSubState(), SubState::Pause);
        ASSERT_TRUE(pause().enable());
    }
    glm::vec2 Pixels(const glm::vec3& iWorld) { return glm::vec2(pause().guiCamera()->WorldToScreenPoint(iWorld)); }
    // Goes to the screen and back, giving the ray a click on that world point would cast.
    Ray RayAt(const glm::vec3& iWorld) {
        const Ref<Camera>& camera = pause().guiCamera();
        return camera->ScreenPointToRay(camera->WorldToScreenPoint(iWorld));
    }
    // A press at iWorld whose release finds the pointer iOffset viewport widths to the right.
    void Tap(const glm::vec3& iWorld, float iOffset = 0.0f) {
        const glm::vec2 at = Pixels(iWorld);
        // The pointer is moved and a frame stepped before the touches, so the input system can
        // pick up the new place. The touches keep the press position; only the pointer carries the
        // offset. At a width of 540, an offset of 0.08 is 43.2 pixels.
        mPointer->Move(at + glm::vec2(iOffset * static_cast<float>(Screen::width()), 0.0f));
        mGame.Step();
        // The touches go straight to the screen with no frame between them, so a caller can look
        // at a pending substate before stepping.
        pause().ProcessInput(Touch{0, at, TouchPhase::Began});
        pause().ProcessInput(Touch{0, at, TouchPhase::Ended});
        pause().ProcessInput(Touch{0, at, TouchPhase::Canceled});
    }
    // Records overlays in order of arrival from this call on. The subscription is held in a member
    // so that it lasts beyond this function.
    void ListenToOverlays() {
        mOverlays = CommonObjects::tutorialController()->OverlayBroadcast.Add(
            [this](const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay) { mReceived.push_back(iOverlay); });
    }

    test::PointerBackend* mPointer = nullptr;
    CallbackListSubscription mOverlays;
    std::vector<std::shared_ptr<TutorialOverlayGui::Overlay>> mReceived;
};

TEST_F(PauseGuiTest, AReleaseCountsAsATapWithinThreeQuartersOfAHundredthOfTheViewport) {
    Pause();
    const glm::vec3 centre = pause().continueButton().bounds().center;
    // The limit lies between 0.07 and 0.08 of the width. The rejected tap comes first because it
    // leaves the pause open for the accepted one.
    Tap(centre, 0.08f);
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Pause) << "0.08 from the press";
    Tap(centre, 0.07f);
    mGame.Step();
    EXPECT_EQ(run().currentSubState(), SubState::Run);
}

// The buttons are tested one after another whatever the earlier found; only a sound switch ends the tap.
TEST_F(PauseGuiTest, EveryButtonIsTestedAfterAHitExceptThatASoundSwitchEndsTheTap) {
    Pause();
    // Both buttons now share one spot, so a single tap hits both and each effect can be checked.
    pause().continueButton().SetPosition(pause().exitToMenuButton().bounds().center);
    Tap(pause().exitToMenuButton().bounds().center);
    EXPECT_EQ(run().nextSubState(), SubState::Run) << "continue";
    auto* confirmation = dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup());
    ASSERT_NE(confirmation, nullptr) << "and the menu's confirmation";
    EXPECT_EQ(confirmation->messageText()->text(), TextManager::GetText("Popup_Pause_ExitToMenu"));
    // Undoes both effects of the tap: the popup is closed, and the request for Run is replaced by
    // one for Pause before any frame could carry it out. The layout then runs again, as a button
    // was moved by hand.
    PopupManager::DisablePopup();
    run().SetNextSubstate(SubState::Pause);
    pause().UpdateGuiPositions();

    ProfileManager::profile()->monsterCharges = 2;
    ProfileManager::profile()->gems = 20;
    // The profile was changed directly, so the screen needs an update before the panel's buy
    // button is fetched.
    pause().Update(0.0f);
    GuiComplexButton* buyOne = pause().monsterIndicator().buyOneCharge();
    ASSERT_NE(buyOne, nullptr);
    const glm::vec3 buy = buyOne->bounds().center;
    const glm::vec3 sound = pause().soundButtons().soundButtonPosition();
    // Only x and y are taken from the buy button; the sound button keeps its own depth. The old
    // position is saved above for the second half.
    pause().soundButtons().SetSoundButtonPosition({buy.x, buy.y, sound.z});
    Tap(buy);
    EXPECT_FALSE(ProfileManager::profile()->audioOptions->sfxEnabled());
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 2) << "the switch ended the tap";
    pause().soundButtons().SetSoundButtonPosition(sound);
    // The same tap, with the sound button out of the way, now buys: charges go from 2 to 3 and
    // gems from 20 to 17, so one charge costs 3.
    Tap(buy);
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 3);
    EXPECT_EQ(ProfileManager::profile()->gems, 17);
}

TEST_F(PauseGuiTest, TheScoreHasBlankGroupsAndTheDistanceASmallM) {
    // Covers both sides of the first group break, 999 and 1000, a middle group that keeps its
    // digits, and a minus sign, which must not count as a digit.
    const struct {
        int score;
        const char* text;
    } scores[] = {{0, "0"}, {999, "999"}, {1000, "1 000"}, {12345, "12 345"}, {1234567, "1 234 567"}, {-1234, "-1 234"}};
    for (const auto& c : scores) EXPECT_EQ(PauseGui::FormatScore(c.score), c.text) << c.score;
    EXPECT_EQ(PauseGui::FormatDistance(98), "98 <size=22>M</size> ");

    StartRun();
    // Set before the pause opens, as the screen is then expected to show it. 98.6 must give 98:
    // the fraction is cut, where rounding would give 99.
    run().sessionStats()->distance = 98.6f;
    run().SetNextSubstate(SubState::Pause);
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Pause);
    EXPECT_EQ(pause().displayedDistance(), 98);
    EXPECT_EQ(pause().distanceText()->text(), "98 <size=22>M</size> ");
    EXPECT_EQ(pause().scoreText()->text(), PauseGui::FormatScore(run().sessionStats()->totalScore()));
    EXPECT_TRUE(pause().scoreText()->sceneObject().activeInHierarchy());
    EXPECT_FALSE(pause().tutorialText()->sceneObject().activeInHierarchy());
    EXPECT_EQ(pause().coinCounterText()->text(), std::to_string(run().sessionStats()->coins));
    EXPECT_EQ(pause().gemCounterText()->text(), std::to_string(ProfileManager::profile()->gems));
    ProfileManager::profile()->gems += 5;
    mGame.Step();
    EXPECT_EQ(pause().gemCounterText()->text(), std::to_string(ProfileManager::profile()->gems)) << "the counters follow every frame";
}

TEST_F(PauseGuiTest, DuringATutorialRunItShowsTheTutorialLineInPlaceOfScoreAndDistance) {
    // Must come before the run starts, so that the run has its tutorial controller enabled, as
    // asserted below.
    ProfileManager::SetTutorialState(State::Controls);
    Pause();
    ASSERT_TRUE(CommonObjects::tutorialController()->enabled());
    EXPECT_TRUE(pause().tutorialText()->sceneObject().activeInHierarchy());
    EXPECT_EQ(pause().tutorialText()->text(), TextManager::GetText("Pause_InTutorial"));
    EXPECT_FALSE(pause().scoreText()->sceneObject().activeInHierarchy());
    EXPECT_FALSE(pause().distanceText()->sceneObject().activeInHierarchy());
    // Unlike in the charge step, the way to the menu stays open here.
    EXPECT_TRUE(pause().exitToMenuButton().enabled());
}

// The backplate's top is read before the layout moves it: the first layout finds it at the origin.
TEST_F(PauseGuiTest, TheFirstLayoutFindsTheTopLowerThanEveryLaterOne) {
    StartRun();
    // A separate screen is built to catch the very first layout, which has already happened when
    // the constructor returns. The second layout raises the top from 0.56 to 0.605.
    PauseGui fresh(nullptr, run(), {}, {}, {});
    EXPECT_FLOAT_EQ(fresh.lastLayoutTop(), 0.56f);
    fresh.UpdateGuiPositions();
    EXPECT_FLOAT_EQ(fresh.lastLayoutTop(), 0.605f);
    run().SetNextSubstate(SubState::Pause);
    mGame.Step();
    // The game's own screen has been laid out more than once by now, so it shows the later value.
    EXPECT_FLOAT_EQ(pause().lastLayoutTop(), 0.605f);
}

TEST_F(PauseGuiTest, ANarrowScreenShrinksTheScreenInTheNextUpdateAndKeepsTheCountersInItsCorners) {
    Pause();
    EXPECT_FLOAT_EQ(pause().screenRoot()->transform().localScale().x, 1.0f) << "540 x 960 is wide enough";
    Screen::SetSize(400, 960);
    // The scale lags one update behind the size, so a single call after a resize is not enough to
    // see the shrink.
    pause().Update(0.0f);
    EXPECT_FLOAT_EQ(pause().screenRoot()->transform().localScale().x, 1.0f) << "laid out at the start of the next update";
    pause().Update(0.0f);
    const glm::vec3 topLeft = pause().guiCamera()->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 topRight = pause().guiCamera()->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // The screen shrinks only when the camera's right edge lies below 0.545; an edge at 0.5 would
    // give a scale of about 0.917. The ASSERT makes sure that 400 pixels is narrow enough for this
    // case.
    ASSERT_LT(topRight.x, 0.545f);
    EXPECT_NEAR(pause().screenRoot()->transform().localScale().x, topRight.x / 0.545f, 1e-4f);
    const Bounds coin = pause().coinIcon()->GetComponent<MeshRenderer>()->bounds();
    const Bounds gem = pause().gemIcon()->GetComponent<MeshRenderer>()->bounds();
    // Measured on world bounds, after the root's scale: the icons' outer edges must stay 0.02
    // inside the corners although the rest has shrunk.
    EXPECT_NEAR(coin.min().x, topLeft.x + 0.02f, 1e-3f);
    EXPECT_NEAR(gem.max().x, topRight.x - 0.02f, 1e-3f);
    EXPECT_NEAR(coin.center.y, topLeft.y - 0.077f, 1e-3f);
}

// The charge step: the gems are topped up to five charges' worth, the panel floats in a highlight that
// answers the buy-one button only, and once it has gone the HUD is sent its three overlays in order.
TEST_F(PauseGuiTest, TheChargeStepLeadsThroughFiveSingleBuysAndThenSendsItsOverlays) {
    ProfileManager::SetTutorialState(State::MonsterRecharge);
    // Below the 15 gems that five charges cost, so the top-up has something to do.
    ProfileManager::profile()->gems = 4;
    Pause();
    // Subscribed only after the pause has opened, so whatever was sent before is not counted.
    ListenToOverlays();
    EXPECT_EQ(ProfileManager::profile()->gems, 15) << "3 x 5";
    EXPECT_EQ(pause().gemCounterText()->text(), "15");
    EXPECT_FALSE(pause().exitToMenuButton().enabled());
    auto* popup = dynamic_cast<TutorialInteractWithElementPopup*>(PopupManager::currentPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->messageText(), nullptr);
    EXPECT_EQ(popup->messageText()->text(), TextManager::GetText("PopUp_TutorialPauseMonsterCharge"));
    EXPECT_EQ(popup->state(), TutorialInteractWithElementPopup::State::Wait);
    PauseMonsterIndicatorGui& panel = pause().monsterIndicator();
    EXPECT_EQ(panel.buyMaxCharges(), nullptr) << "never offered in this step";
    // At 60 frames a second, 48 steps are 0.8 seconds; the 70 after them give the panel time to
    // reach its place.
    for (int i = 0; i < 48; ++i) mGame.Step();
    EXPECT_EQ(popup->state(), TutorialInteractWithElementPopup::State::Wait) << "0.8 s before it starts";
    for (int i = 0; i < 70; ++i) mGame.Step();
    const glm::vec3 floated = panel.position();
    EXPECT_NEAR(floated.x, PauseGui::TutorialPanelPosition.x, 1e-3f);
    EXPECT_NEAR(floated.y, PauseGui::TutorialPanelPosition.y, 1e-3f);
    EXPECT_NEAR(floated.z, PauseGui::TutorialPanelPosition.z, 1e-3f);

    EXPECT_TRUE(mReceived.empty());
    for (int bought = 1; bought <= 5; ++bought) {
        // Fetched anew in each round, because the panel can return null when it has no such button
        // to offer.
        GuiComplexButton* buyOne = panel.buyOneCharge();
        ASSERT_NE(buyOne, nullptr) << bought;
        // The click is handed to the popup as a ray, since the popup takes the input while it is
        // open and the buy has to pass through its highlight.
        popup->OnInputClick(RayAt(buyOne->bounds().center));
        EXPECT_EQ(ProfileManager::profile()->monsterCharges, bought);
        // The gems shown go 12, 9, 6, 3, 0. The frame is stepped only at the end of the round, so
        // this value cannot come from an update.
        EXPECT_EQ(pause().gemDisplay(), 15 - 3 * bought) << "refreshed by the buy itself, the screen is not updated";
        EXPECT_EQ(panel.displayedCharges(), bought);
        EXPECT_EQ(PopupManager::currentPopup(), popup);
        // The first four buys must leave the popup as it is; the fifth starts its way out.
        EXPECT_EQ(popup->state() == TutorialInteractWithElementPopup::State::AnimateOut, bought == 5) << bought;
        mGame.Step();
    }
    EXPECT_TRUE(pause().continueGlowRays()->activeSelf());
    EXPECT_TRUE(mReceived.empty()) << "sent once the popup has gone";
    // Stops as soon as the popup has gone; the limit of 120 frames keeps a stuck popup from
    // hanging the test. The popup pointer is not used after this.
    for (int i = 0; i < 120 && PopupManager::currentPopup(); ++i) mGame.Step();
    ASSERT_EQ(PopupManager::currentPopup(), nullptr);
    ASSERT_EQ(mReceived.size(), 3u);
    // The cleaner has to arrive first, or it would clear the message and gesture that follow.
    EXPECT_EQ(mReceived[0]->kind(), Kind::Cleaner);
    ASSERT_EQ(mReceived[1]->kind(), Kind::Message);
    EXPECT_EQ(std::static_pointer_cast<TutorialOverlayGui::OverlayMessage>(mReceived[1])->text,
              TextManager::GetText("Tutorial_MutantRechargeAfterPause"));
    ASSERT_EQ(mReceived[2]->kind(), Kind::Gesture);
    EXPECT_EQ(std::static_pointer_cast<TutorialOverlayGui::OverlayGesture>(mReceived[2])->gestureType,
              TutorialOverlayGui::OverlayGesture::GestureType::MonsterBtnTap);
    for (const auto& overlay : mReceived) EXPECT_FLOAT_EQ(overlay->triggerTimeOffset(), 0.0f);
    EXPECT_EQ(ProfileManager::tutorialState(), State::MonsterRecharge) << "the list's end advances the step, not the pause";
    EXPECT_EQ(run().currentSubState(), SubState::Pause);
    pause().PressContinueButton();
    mGame.Step();
    ASSERT_EQ(run().currentSubState(), SubState::Run);
    const TutorialOverlayGui* hud = run().runSubstate().runGui().tutorialOverlay();
    ASSERT_NE(hud, nullptr);
    // Three overlays were sent, but the cleaner does not stay in the active list.
    ASSERT_EQ(hud->activeOverlays().size(), 2u) << "the message and the gesture wait on the HUD";
    EXPECT_NE(dynamic_cast<const TutorialOverlayGui::OverlayMessageObject*>(hud->activeOverlays()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const TutorialOverlayGui::OverlayGestureMonsterBtnTap*>(hud->activeOverlays()[1].get()), nullptr);
}

TEST_F(PauseGuiTest, AtFiveChargesTheChargeStepLogsAndOpensNoHighlight) {
    ProfileManager::SetTutorialState(State::MonsterRecharge);
    StartRun();
    // Set after the run has started and before the pause opens, which is when the screen decides
    // whether to start the highlight.
    ProfileManager::profile()->monsterCharges = 5;
    // Capturing has to begin before the pause opens, because the error is logged at that moment.
    LogCapture log;
    run().SetNextSubstate(SubState::Pause);
    mGame.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Pause Gui: Max Monster charges while trying to start monster charge tutorial in pause. This should not happen."));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_FALSE(pause().exitToMenuButton().enabled()) << "MENU stays off in the step";
}

// The app itself, a run of the charge step with 4 gems: the charge freeze waits with the monster bar
// in place, two taps on the failing monster button open the pause with the highlight, and five buys
// fill the charges with the 15 gems the step tops up.
TEST(PauseGuiAppTest, TheChargeStepRunsFromTheFailedMonsterButtonThroughFiveBuysInThePause) {
    const std::string profile = test::FinishedTutorialProfile(4, "MonsterRecharge");
    // Each line starts with the frame at which it applies: Space goes down at 29 and up at 30.
    std::string input = "29 key-down Space\n30 key-up Space\n";
    const int l = 900;
    // Each PlayFacts call gets the same profile and the whole input so far, so a later call
    // repeats the earlier frames and goes further. Positions read from one play are thus good for
    // taps in the next, as long as the game plays out the same.
    const nlohmann::json frozen = test::PlayFacts(profile, input, l);
    ASSERT_TRUE(frozen.is_object());
    EXPECT_EQ(frozen["tutorial"]["timeFreeze"], "MonsterMode");
    EXPECT_EQ(frozen["timeScale"], 0);
    EXPECT_NEAR(frozen["hud"]["monsterPanelShift"].get<float>(), 0.0f, 0.02f) << "the bar slid in before the freeze";
    EXPECT_EQ(frozen["profile"]["monsterCharges"], 0);
    ASSERT_TRUE(frozen["buttons"]["monster"].is_array()) << frozen["buttons"].dump();

    // The taps fall at frames 910 and 920, once the game has frozen, and use the button position
    // reported at frame 900.
    input += test::TapInput(l + 10, frozen["buttons"]["monster"]) + test::TapInput(l + 20, frozen["buttons"]["monster"]);
    const nlohmann::json paused = test::PlayFacts(profile, input, l + 120);
    ASSERT_TRUE(paused.is_object());
    EXPECT_EQ(paused["runSubstate"], "Pause");
    EXPECT_EQ(paused["popup"], "TutorialInteractWithElementPopup");
    EXPECT_EQ(paused["profile"]["gems"], 15);
    // Tested with contains, because reading a missing key of a const JSON object with [] is
    // undefined.
    EXPECT_FALSE(paused["buttons"].contains("menu")) << "MENU is off in the step";

    // The buy button moves with the floating panel, so its position is read at frame 1080, when
    // the panel has settled, and not at 1020.
    const nlohmann::json floated = test::PlayFacts(profile, input, l + 180);
    ASSERT_TRUE(floated.is_object());
    ASSERT_TRUE(floated["buttons"]["buyOne"].is_array()) << floated["buttons"].dump();
    EXPECT_FALSE(floated["buttons"].contains("buyMax"));
    // Five taps at frames 1090, 1110, 1130, 1150 and 1170; the facts are read at 1300, which
    // leaves time for the popup to close.
    for (int i = 0; i < 5; ++i) input += test::TapInput(l + 190 + 20 * i, floated["buttons"]["buyOne"]);
    const nlohmann::json charged = test::PlayFacts(profile, input, l + 400);
    ASSERT_TRUE(charged.is_object());
    EXPECT_EQ(charged["profile"]["monsterCharges"], 5);
    // Five charges at 3 gems use up exactly the 15 the step provided.
    EXPECT_EQ(charged["profile"]["gems"], 0);
    EXPECT_TRUE(charged["popup"].is_null());
    EXPECT_EQ(charged["runSubstate"], "Pause");
}

}  // namespace
}  // namespace grim
