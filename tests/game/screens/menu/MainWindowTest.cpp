/*
 * Runs the main window inside a real menu and checks which buttons a tutorial step allows, who
 * gets a click, how the panel slides in, and when markers, the event notice and tutorial
 * highlights appear. The tutorial step is read when the window is shown, so Show writes the step
 * to the profile and then leaves and re-enters the window. Keys, chest and event data are read by
 * Update, so those tests change the profile after Show and step one frame. Clicks go straight to
 * the window or to the highlight popup, and the result is seen in the menu's state or in the count
 * of started runs.
 */
#include "game/screens/menu/MainWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/EventData.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "game/screens/menu/MenuBottomControlPanel.h"
#include "game/screens/menu/MenuMaxScoreIndicator.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

using test::ExpectNear;
using State = MainMenuGui::State;
using TutorialState = TutorialController::TutorialState;
using Highlight = TutorialInteractWithElementPopup;

class MainWindowTest : public test::MenuFixture {
protected:
    MainWindowTest() {
        // The menu is already built at this point but still disabled. The popups are made ready
        // before it is enabled, since showing the main window can open one.
        PopupManager::Initialize(nullptr, nullptr);
        mMenu.SetEnable(true);
    }
    MainWindow& window() const { return dynamic_cast<MainWindow&>(*mMenu.window(State::Main)); }
    // Shows the main window afresh, as a return from another window does.
    void Show(TutorialState iState) {
        Profile().tutorialState = iState;
        // Setting the state the menu already has does nothing, so a detour through another window
        // is needed to get a fresh showing. The step is written first because the window takes it
        // over at that moment.
        mMenu.SetState(State::Options);
        mMenu.SetState(State::Main);
    }
    // Calls the window directly, so an open popup does not get the tap first.
    void Click(const glm::vec3& iWorld) { window().OnInputClick(TapAt(*window().guiCamera(), iWorld)); }
    std::vector<std::string> LiveButtons() const {
        std::vector<std::string> names;
        // Lists the buttons the window reports on screen, in its own order. Disabled ones are
        // missing from it, which the table of tutorial steps relies on.
        for (const GuiButtonSet::Centre& centre : window().buttons().PixelCentres(*window().guiCamera())) names.emplace_back(centre.name);
        return names;
    }
    // Null means that no popup is open or that the open one is of another kind.
    static Highlight* CurrentHighlight() { return dynamic_cast<Highlight*>(PopupManager::currentPopup()); }

    int mRunsStarted = 0;
    // The callback stands in for starting a run and merely counts, so tests can tell a started run
    // from a changed window.
    MainMenuGui mMenu{[this] { ++mRunsStarted; }};
};

TEST_F(MainWindowTest, EachTutorialStepEnablesItsButtonsAtTheShowing) {
    // The steps add buttons as they go on, with one exception: CharacterUpgrade takes the start
    // button away, leaving the characters button as the way forward. The crown is reported
    // together with the badge.
    const struct {
        TutorialState state;
        bool badge, stats, shop, start, characters, monsters;
        std::vector<std::string> report;
    } cases[] = {
        {TutorialState::Controls, false, false, false, true, false, false, {"options", "startRun"}},
        {TutorialState::MonsterTransform, false, false, false, true, false, false, {"options", "startRun"}},
        {TutorialState::CharacterUpgrade, false, false, false, false, true, false, {"options", "characters"}},
        {TutorialState::MonsterRecharge, false, false, false, true, true, false, {"options", "startRun", "characters"}},
        {TutorialState::Resurrection, false, false, false, true, true, false, {"options", "startRun", "characters"}},
        {TutorialState::Shop, false, false, true, true, true, false, {"options", "shop", "startRun", "characters"}},
        {TutorialState::MonsterUpgrade, false, false, true, true, true, true, {"options", "shop", "startRun", "characters", "monsters"}},
        {TutorialState::CharacterPurchase, true, true, true, true, true, true,
         {"options", "stats", "shop", "crown", "startRun", "characters", "monsters"}},
        {TutorialState::Completed, true, true, true, true, true, true, {"options", "stats", "shop", "crown", "startRun", "characters", "monsters"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state));
        Show(entry.state);
        // Some of these steps open a highlight as the window shows. It is closed so that the
        // buttons are checked without it and it does not reach the next case.
        PopupManager::DisablePopup();
        MainWindow& main = window();
        EXPECT_TRUE(main.optionsButton().enabled());
        EXPECT_EQ(main.maxScoreIndicator().enable(), entry.badge);
        EXPECT_EQ(main.statsButton().enabled(), entry.stats);
        EXPECT_EQ(main.shopButton().enabled(), entry.shop);
        EXPECT_EQ(main.bottomControlPanel().startSessionButton().enabled(), entry.start);
        EXPECT_EQ(main.bottomControlPanel().avatarButton().enabled(), entry.characters);
        EXPECT_EQ(main.bottomControlPanel().monstersButton().enabled(), entry.monsters);
        std::vector<std::string> expected = entry.report;
        // Debug builds add the debug windows' buttons after the player's.
        if (ApplicationUtils::isDebugBuild()) expected.insert(expected.end(), {"debugChallenges", "debugNetwork", "debugProfile"});
        EXPECT_EQ(LiveButtons(), expected);
    }
}

TEST_F(MainWindowTest, AStepReachedWhileTheWindowShowsCountsAtTheNextShowing) {
    Show(TutorialState::Resurrection);
    Profile().tutorialState = TutorialState::Completed;
    // A frame passes with the new step in the profile, yet the buttons keep what they got at the
    // showing.
    window().Update(0.016f);
    EXPECT_FALSE(window().statsButton().enabled());
    EXPECT_FALSE(window().maxScoreIndicator().enable());
    Show(TutorialState::Completed);
    EXPECT_TRUE(window().statsButton().enabled());
    EXPECT_TRUE(window().maxScoreIndicator().enable());
    mMenu.SetState(State::Options);
    EXPECT_FALSE(window().maxScoreIndicator().enable()) << "the badge hides with the window";
}

TEST_F(MainWindowTest, AClickGoesToThePanelThenTheBadgeThenTheShopOptionsAndStats) {
    Show(TutorialState::Completed);
    MainWindow& main = window();
    // A copy, because the other buttons are moved to this spot and the start button is later
    // switched off.
    const glm::vec3 start = main.bottomControlPanel().startSessionButton().position();
    // Everything on the start button's spot: the order alone decides.
    const auto pile = [&] {
        main.maxScoreIndicator().leaderboardButton()->SetPosition(start);
        for (GuiButton* button : {&main.shopButton(), &main.optionsButton(), &main.statsButton()}) button->SetPosition(start);
    };
    pile();
    // The panel is asked first, so the run starts and the shop button on the same spot does not
    // react.
    Click(start);
    EXPECT_EQ(mRunsStarted, 1);
    EXPECT_EQ(mMenu.state(), State::Main);
    // With the start button off, the click passes the panel and reaches the badge's crown, the
    // next in order.
    main.bottomControlPanel().startSessionButton().SetEnabled(false);
    Click(start);
    EXPECT_NE(dynamic_cast<ConfirmationPopup*>(PopupManager::currentPopup()), nullptr) << "signed out, the crown offers the sign-in";
    EXPECT_EQ(mMenu.state(), State::Main);
    PopupManager::DisablePopup();
    // Hiding the badge takes its crown out of the order too, so the third click falls through to
    // the shop.
    main.maxScoreIndicator().SetEnable(false);
    Click(start);
    EXPECT_EQ(mMenu.state(), State::Shop);

    const struct {
        // A function instead of a pointer, so the table can be written before the window's buttons
        // are looked up.
        GuiButton* (*button)(MainWindow&);
        State state;
    } cases[] = {{[](MainWindow& iMain) { return &iMain.optionsButton(); }, State::Options},
                 {[](MainWindow& iMain) { return &iMain.statsButton(); }, State::Stats},
                 {[](MainWindow& iMain) { return &iMain.shopButton(); }, State::Shop},
                 {[](MainWindow& iMain) { return &iMain.bottomControlPanel().avatarButton(); }, State::Avatars},
                 {[](MainWindow& iMain) { return &iMain.bottomControlPanel().monstersButton(); }, State::Monsters}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state));
        Show(TutorialState::Completed);
        // The window object stays the same from one showing to the next, so the reference taken at
        // the top is still good here.
        Click(entry.button(main)->position());
        EXPECT_EQ(mMenu.state(), entry.state);
    }
    Show(TutorialState::Completed);
    Click({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(mMenu.state(), State::Main) << "a tap on nothing";
    EXPECT_EQ(mRunsStarted, 1);
}

TEST_F(MainWindowTest, ThePanelSlidesInAtEveryShowingByAtMostAFiftiethOfASecondAFrame) {
    Show(TutorialState::Completed);
    MenuBottomControlPanel& panel = window().bottomControlPanel();
    // At the moment of showing the panel is already in its displayed state but still at the hidden
    // offset: the state names the goal, and the frames close the distance.
    EXPECT_EQ(panel.panelShift(), MenuBottomControlPanel::HiddenPanelOffset);
    EXPECT_EQ(panel.panelState(), MenuBottomControlPanel::PanelState::Displayed);
    window().Update(0.05f);
    // The frame of 0.05 s counts as 0.02 s, which closes 12 percent of the distance: 0.5 * 0.88 =
    // 0.44 is left.
    EXPECT_NEAR(panel.panelShift(), -0.5f * 0.88f, 1e-6f);
    window().Update(-1.0f);
    EXPECT_NEAR(panel.panelShift(), -0.5f * 0.88f, 1e-6f) << "a negative frame does not move it";
    // If each capped frame leaves 0.88 of the shift, 200 of them leave far less than the
    // tolerance, so a plain approach is enough to arrive.
    for (int i = 0; i < 200; ++i) window().Update(0.5f);
    EXPECT_NEAR(panel.panelShift(), 0.0f, 1e-6f) << "never snapping, even on long frames";
    Show(TutorialState::Completed);
    EXPECT_EQ(panel.panelShift(), MenuBottomControlPanel::HiddenPanelOffset);
}

TEST_F(MainWindowTest, TheShopMarkerShowsWhileAChestCanBeOpenedAndTheShopButtonIsOn) {
    // Five keys or a charged free chest are each enough, and four keys are not. The last case has
    // both, but its step keeps the shop button off, and with it the marker.
    const struct {
        TutorialState state;
        int keys;
        bool freeChest;
        bool marked;
    } cases[] = {{TutorialState::Completed, 5, false, true}, {TutorialState::Completed, 0, true, true},
                 {TutorialState::Completed, 4, false, false}, {TutorialState::Resurrection, 5, true, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.keys);
        Show(entry.state);
        // Set after the showing on purpose: unlike the tutorial step, these values are followed
        // from frame to frame.
        Profile().keys = entry.keys;
        Profile().freeChestCharged = entry.freeChest;
        window().Update(0.016f);
        EXPECT_EQ(window().shopIndicator()->activeSelf(), entry.marked);
        // The offset is checked in all cases, so the marker stays with the shop button even while
        // it is hidden.
        ExpectNear(window().shopIndicator()->transform().position(), window().shopButton().position() + glm::vec3(0.1f, 0.085f, -0.02f));
        EXPECT_FALSE(window().eventButton().enabled());
        EXPECT_FALSE(window().eventButtonGlow()->activeSelf());
    }
}

TEST_F(MainWindowTest, TheEventIsMarkedAnnouncedOnlyPastTheTutorialWithEventDataAndNoConflict) {
    // CharacterPurchase is the telling case: all the buttons are on by then, yet the event is not
    // announced until the tutorial is Completed.
    const struct {
        TutorialState state;
        bool eventData;
        bool notified;
    } cases[] = {{TutorialState::Completed, true, true}, {TutorialState::CharacterPurchase, true, false},
                 {TutorialState::Completed, false, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state));
        Show(entry.state);
        // Cleared for each case, so a notice from the case before cannot pass for a new one.
        Profile().eventNewNotified = false;
        Profile().prodEventData = entry.eventData ? std::make_shared<EventData>() : nullptr;
        window().Update(0.016f);
        EXPECT_EQ(Profile().eventNewNotified, entry.notified);
    }
    Profile().prodEventData = nullptr;
}

TEST_F(MainWindowTest, TheShopStepFloatsTheShopButtonOnceTheSplashIsGoneAndItsTapOpensTheShop) {
    // Set before the showing, so the step is reached while the splash still covers the window and
    // its highlight has to wait.
    mMenu.SetSplashScreenActive(true);
    Show(TutorialState::Shop);
    EXPECT_FALSE(PopupManager::isEnabled()) << "not over the splash";
    // Noted before the highlight opens, since the popup then moves this very button.
    const glm::vec3 home = window().shopButton().position();
    // Clearing the flag raises its event, and the highlight is open as soon as the call returns,
    // without an Update of the window.
    mMenu.SetSplashScreenActive(false);
    Highlight* highlight = CurrentHighlight();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(window().bottomControlPanel().panelShift(), 0.0f) << "the panel is snapped first";
    // Three seconds in steps of 0.05 s, enough for the button to finish its move of 0.5 along
    // negative z.
    for (int i = 0; i < 60; ++i) PopupManager::Update(0.05f);
    ExpectNear(window().shopButton().position(), home + glm::vec3(0.0f, 0.0f, -0.5f));
    ASSERT_TRUE(highlight->glowRays());
    // The tap goes to the popup, which passes it on to the action of the button it floats.
    highlight->OnInputClick(TapAt(*window().guiCamera(), window().shopButton().position()));
    EXPECT_EQ(mMenu.state(), State::Shop);
    // The shop goes on with the step: its own highlight of the silver chest replaced this one.
    Highlight* shopHighlight = CurrentHighlight();
    ASSERT_NE(shopHighlight, nullptr);
    EXPECT_NE(shopHighlight, highlight);
    // Closing the highlight has put the button back, so the next showing starts from the normal
    // layout.
    ExpectNear(window().shopButton().position(), home);
}

TEST_F(MainWindowTest, TheMonsterUpgradeStepFloatsTheMonstersButtonAndOnlyOneStepStartsAtATime) {
    const struct {
        TutorialState state;
        bool highlight;
    } cases[] = {{TutorialState::Resurrection, false}, {TutorialState::Shop, true}, {TutorialState::MonsterUpgrade, true},
                 {TutorialState::Completed, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.state));
        Show(entry.state);
        EXPECT_EQ(CurrentHighlight() != nullptr, entry.highlight);
        // A highlight left open would be taken for the next case's own.
        PopupManager::DisablePopup();
    }
    Show(TutorialState::MonsterUpgrade);
    MenuBottomControlPanel& panel = window().bottomControlPanel();
    // Read after the showing but before the first popup update, so the button has not yet begun to
    // float.
    const glm::vec3 home = panel.monstersButton().position();
    for (int i = 0; i < 60; ++i) PopupManager::Update(0.05f);
    ExpectNear(panel.monstersButton().position(), home + glm::vec3(0.0f, 0.0f, -0.5f));
    CurrentHighlight()->OnInputClick(TapAt(*window().guiCamera(), panel.monstersButton().position()));
    EXPECT_EQ(mMenu.state(), State::Monsters);
}

TEST_F(MainWindowTest, TheBadgeShowsTheRecordAtTheFirstShowingAndCountsUpAtTheNext) {
    // The record is in the profile before the first showing, which takes it over without counting.
    // At the second showing the badge still has the old number and counts up from there.
    Profile().scoreRecord = 12000;
    Show(TutorialState::Completed);
    EXPECT_EQ(window().maxScoreIndicator().displayedScore(), 12000);
    Profile().scoreRecord = 15500;
    Show(TutorialState::Completed);
    EXPECT_EQ(window().maxScoreIndicator().displayedScore(), 12000);
    // Sixteen frames of 0.1 s give 1.6 s. Under the panel's limit of 0.02 s a frame they would
    // count as 0.32 s.
    for (int i = 0; i < 16; ++i) window().Update(0.1f);
    EXPECT_EQ(window().maxScoreIndicator().displayedScore(), 15500) << "counted on the unclamped frame time";
    EXPECT_TRUE(window().maxScoreIndicator().isPulsing());
}

TEST_F(MainWindowTest, TheButtonsHangFromTheTopCornersAtTheirSizes) {
    Show(TutorialState::Completed);
    MainWindow& main = window();
    const Camera& camera = *main.guiCamera();
    // In viewport coordinates (0, 1) is the top left corner and (1, 1) the top right, so the
    // expected places follow the screen's shape.
    const glm::vec3 topLeft = camera.ViewportToWorldPoint({0, 1, 0});
    const glm::vec3 topRight = camera.ViewportToWorldPoint({1, 1, 0});
    const glm::vec3 options = main.optionsButton().bounds().extents;
    const glm::vec3 stats = main.statsButton().bounds().extents;
    const glm::vec3 shop = main.shopButton().bounds().extents;
    const glm::vec3 event = main.eventButton().bounds().extents;
    // Extents are half sizes, so they are doubled to compare with the full height.
    EXPECT_NEAR(2.0f * options.y, 0.153f, 1e-5f);
    EXPECT_NEAR(2.0f * shop.y, 0.238f, 1e-5f);
    // The margin of 0.04 runs from the screen's edge to the button's edge, so half the button's
    // size is added to reach its centre.
    ExpectNear(main.optionsButton().position(), {topLeft.x + 0.04f + options.x, topLeft.y - 0.04f - options.y, 0.0f});
    // The same 0.04 separates the two buttons edge to edge, which makes the distance of their
    // centres 0.04 plus half of both heights.
    ExpectNear(main.statsButton().position(), main.optionsButton().position() - glm::vec3(0.0f, 0.04f + options.y + stats.y, 0.0f));
    ExpectNear(main.shopButton().position(), {topRight.x - 0.04f - shop.x, topRight.y - 0.04f - shop.y, 0.0f});
    ExpectNear(main.eventButton().position(), main.shopButton().position() - glm::vec3(0.0f, 0.04f + shop.y + event.y, 0.0f));
    ExpectNear(main.eventButtonGlow()->transform().position(), main.eventButton().position() + glm::vec3(0.0f, 0.0f, 0.1f));
    EXPECT_EQ(main.debugChallengesButton() != nullptr, ApplicationUtils::isDebugBuild());
}

}  // namespace
}  // namespace grim
