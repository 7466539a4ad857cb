/*
 * Drives the main menu through its states and checks which window is shown, which changes are
 * announced and which first visits the profile records. SetState is the centre: it hides the old
 * window, shows the new one, records the state and raises StateChange, and the other entries, such
 * as a window's close button, the end-of-run call or a replaced profile, are judged by the state
 * they lead to. The fixture notes each raised state in a list from the moment the menu is built,
 * so tests compare whole sequences. The menu starts disabled in None, and most tests enable it
 * first.
 */
#include "game/screens/menu/MainMenuGui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/EndGameWindow.h"
#include "game/screens/menu/MenuWindow.h"
#include "game/screens/menu/ResourceBarWindow.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

using State = MainMenuGui::State;

class MainMenuGuiTest : public test::MenuFixture {
protected:
    MainMenuGuiTest() {
        // Subscribed once the menu exists, so a change raised while it was being built would not
        // be in the list.
        mChanges = mMenu.StateChange.Add([this](State iState) { changes.push_back(iState); });
    }

    std::vector<State> visited() const {
        const auto& list = Profile().analyticsFirstTimeMenu;
        // The profile may hold no list yet, which is read as no visits.
        return list ? *list : std::vector<State>{};
    }
    // The cast is to a reference, so a slot holding another kind of window throws instead of
    // giving null.
    ResourceBarWindow& barWindow(State iState) const { return dynamic_cast<ResourceBarWindow&>(*mMenu.window(iState)); }
    // The windows that are enabled, in slot order.
    std::vector<State> enabledWindows() const {
        std::vector<State> shown;
        // Goes through all the slots, including hidden ones, so a window left on by mistake shows
        // up in the result.
        for (int slot = 0; slot < static_cast<int>(State::StateCount); ++slot) {
            if (mMenu.window(static_cast<State>(slot))->enable()) shown.push_back(static_cast<State>(slot));
        }
        return shown;
    }

    SessionConfig mConfig;
    int mRunsStarted = 0;
    MainMenuGui mMenu{[this] { ++mRunsStarted; }};
    std::vector<State> changes;
    // Declared after the menu and the list, so the subscription is released before both of them.
    CallbackListSubscription mChanges;
};

TEST_F(MainMenuGuiTest, BuiltDisabledInNoneWithEveryWindowHiddenByItsOwnDisable) {
    EXPECT_FALSE(mMenu.enable());
    EXPECT_EQ(mMenu.state(), State::None);
    EXPECT_TRUE(enabledWindows().empty()) << "every window starts enabled, so each ran its OnDisable";
    for (int slot = 0; slot < static_cast<int>(State::StateCount); ++slot) {
        const MenuWindow* window = mMenu.window(static_cast<State>(slot));
        ASSERT_NE(window, nullptr) << slot;
        // Windows without a camera of their own have no object to look at, so for those the test
        // checks the slot number instead.
        if (const Ref<Camera>& camera = window->guiCamera()) {
            EXPECT_FALSE(camera->sceneObject().activeSelf()) << slot;
            EXPECT_EQ(camera->transform().parent()->sceneObject().name(), "Main Menu Root");
        } else {
            // The debug windows draw with the debug GUI.
            EXPECT_TRUE(slot == 0 || slot == 2 || slot == 3 || slot == 5) << slot;
        }
    }
    // None has a window of its own too, so the active window is not null even while the menu is
    // off.
    EXPECT_EQ(mMenu.activeWindow(), mMenu.window(State::None));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(visited().empty());
    // The end-of-run slot holds the end-of-run window, the others the window of their state.
    EXPECT_NE(dynamic_cast<EndGameWindow*>(mMenu.window(State::EndGameMenu)), nullptr);
}

TEST_F(MainMenuGuiTest, AStateChangeShowsOnlyTheNewWindowRecordsItAndRaisesTheEvent) {
    mMenu.SetEnable(true);
    mMenu.SetState(State::Shop);
    EXPECT_EQ(enabledWindows(), std::vector<State>{State::Shop});
    EXPECT_TRUE(barWindow(State::Shop).resourceBar().enable()) << "the window's OnEnable ran";
    EXPECT_TRUE(mMenu.window(State::Shop)->guiCamera()->sceneObject().activeSelf());
    mMenu.SetState(State::Options);
    EXPECT_EQ(enabledWindows(), std::vector<State>{State::Options});
    EXPECT_FALSE(barWindow(State::Shop).resourceBar().enable());
    // The same state again changes nothing.
    mMenu.SetState(State::Options);
    mMenu.SetState(State::Shop);
    EXPECT_EQ(changes, (std::vector<State>{State::Shop, State::Options, State::Shop}));
    // The sequence went to Shop twice, so the event list has three entries and the profile's list
    // two.
    EXPECT_EQ(visited(), (std::vector<State>{State::Shop, State::Options})) << "a state is recorded the first time only";
}

TEST_F(MainMenuGuiTest, ASwitchFromInsideAStateChangeEndsInTheLastStateWithOnlyItsWindowShown) {
    mMenu.SetEnable(true);
    CallbackListSubscription nested = mMenu.StateChange.Add([this](State iState) {
        // Runs inside the first SetState, before that call has returned. The fixture's own
        // recorder was subscribed earlier and has noted Stats by then, which gives the order
        // expected below.
        if (iState == State::Stats) mMenu.SetState(State::Monsters);
    });
    mMenu.SetState(State::Stats);
    EXPECT_EQ(mMenu.state(), State::Monsters);
    EXPECT_EQ(enabledWindows(), std::vector<State>{State::Monsters});
    EXPECT_EQ(changes, (std::vector<State>{State::Stats, State::Monsters}));
}

TEST_F(MainMenuGuiTest, AWindowClosingItselfFromItsClickRunsOnHiddenAndTheMainWindowShows) {
    mMenu.SetEnable(true);
    mMenu.SetState(State::Stats);
    GuiButton& close = barWindow(State::Stats).resourceBar().closeButton();
    // The ray is made while the window is still shown and is used again at the end to prove that
    // the same tap no longer hits.
    const Ray tap = TapAt(*mMenu.window(State::Stats)->guiCamera(), close.bounds().center);
    // The close button changes the menu's state while the window's own click handler is still
    // running, so hiding a window must not destroy it.
    mMenu.window(State::Stats)->OnInputClick(tap);
    EXPECT_EQ(mMenu.state(), State::Main);
    EXPECT_EQ(enabledWindows(), std::vector<State>{State::Main});
    EXPECT_FALSE(close.Raycast(tap)) << "the hidden window's buttons no longer hit";
}

TEST_F(MainMenuGuiTest, DisablingInMainHidesTheWindowThenRecordsAndRaisesNone) {
    mMenu.SetEnable(true);
    // A step of zero time is enough: the switch to Main depends on being enabled in None, not on
    // time passing.
    mMenu.Update(0.0f);
    ASSERT_EQ(mMenu.state(), State::Main) << "an update while enabled in None switches to Main";
    mMenu.SetEnable(false);
    EXPECT_EQ(mMenu.state(), State::None);
    // This differs from a freshly built menu, where no window at all is enabled: here None was
    // entered by a real state change.
    EXPECT_EQ(enabledWindows(), std::vector<State>{State::None}) << "the None window, which shows nothing";
    EXPECT_EQ(changes, (std::vector<State>{State::Main, State::None}));
    EXPECT_EQ(visited(), (std::vector<State>{State::Main, State::None}));
}

TEST_F(MainMenuGuiTest, AResizeSeenInOneUpdateLaysEveryWindowOutAtTheStartOfTheNext) {
    mMenu.SetEnable(true);
    mMenu.Update(0.0f);
    // The shop is hidden, so its close button shows whether the layout reaches windows other than
    // the active one.
    GuiButton& hiddenClose = barWindow(State::Shop).resourceBar().closeButton();
    const glm::vec3 before = hiddenClose.position();
    Screen::SetSize(ScreenWidth * 2, ScreenHeight);
    mMenu.Update(0.0f);
    EXPECT_EQ(hiddenClose.position(), before) << "the change is only seen at the end of this update";
    // No new resize is needed: the size noted at the end of the previous update is applied now.
    mMenu.Update(0.0f);
    EXPECT_GT(hiddenClose.position().x, before.x + 0.1f) << "the hidden shop's bar follows the wider screen";
}

TEST_F(MainMenuGuiTest, EveryWriteOfTheSplashFlagRaisesItsEventUnchangedValuesToo) {
    std::vector<bool> raised;
    CallbackListSubscription splash = mMenu.SplashScreenChangedState.Add([&](bool iActive) { raised.push_back(iActive); });
    mMenu.SetSplashScreenActive(false);
    mMenu.SetSplashScreenActive(true);
    mMenu.SetSplashScreenActive(true);
    mMenu.SetSplashScreenActive(false);
    EXPECT_EQ(raised, (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(mMenu.splashScreenActive());
}

TEST_F(MainMenuGuiTest, TheEndOfRunScreenGetsTheStatisticsBeforeItShowsAndNullIsRefused) {
    mMenu.SetEnable(true);
    mMenu.SetState(State::Main);
    LogCapture log;
    // A refused call must leave the menu where it was, so the player is not taken to an end-of-run
    // screen without data.
    mMenu.DisplayEndGameMenu(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load EndGameWindow: Session stats is null"));
    EXPECT_EQ(mMenu.state(), State::Main);
    const auto stats = std::make_shared<SessionStats>(1, 0, mConfig);
    mMenu.DisplayEndGameMenu(stats);
    EXPECT_EQ(mMenu.state(), State::EndGameMenu);
    EXPECT_EQ(dynamic_cast<EndGameWindow&>(*mMenu.activeWindow()).sessionStats(), stats);
    // Again while shown: the new statistics, no second change.
    const auto next = std::make_shared<SessionStats>(1, 0, mConfig);
    // The state is already the end-of-run one, so SetState alone would do nothing; the statistics
    // have to be handed over separately from the change of state.
    mMenu.DisplayEndGameMenu(next);
    EXPECT_EQ(dynamic_cast<EndGameWindow&>(*mMenu.activeWindow()).sessionStats(), next);
    EXPECT_EQ(changes, (std::vector<State>{State::Main, State::EndGameMenu}));
}

TEST_F(MainMenuGuiTest, AReplacedProfileTakesAnEnabledMenuBackToTheMainWindow) {
    // The same event is raised twice in this test, first with the menu off and then on, so the
    // difference comes from the enabled flag.
    ProfileManager::ProfileChanged().Raise();
    EXPECT_EQ(mMenu.state(), State::None) << "a disabled menu stays off";
    mMenu.SetEnable(true);
    mMenu.SetState(State::Options);
    ProfileManager::ProfileChanged().Raise();
    EXPECT_EQ(mMenu.state(), State::Main);
}

}  // namespace
}  // namespace grim
