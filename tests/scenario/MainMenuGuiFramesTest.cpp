// The menu's steady frames in the whole game: once a window is up and its animations have started,
// its frames allocate nothing, the end-of-run screen's count included.
#include "game/screens/menu/MainMenuGui.h"

#include <gtest/gtest.h>

#include "game/framework/states/MenuSuperState.h"
#include "game/screens/menu/EndGameWindow.h"
#include "tests/scenario/MenuGameFixture.h"

namespace grim {
namespace {

class MainMenuGuiFramesTest : public test::MenuGameFixture {
protected:
    MainMenuGui& gui() { return menu().mainMenuGui(); }
};

TEST_F(MainMenuGuiFramesTest, EachWindowsSteadyFramesAllocateNothing) {
    // The character and monster windows price their upgrade buttons every frame.
    for (MainMenuGui::State state : {MainMenuGui::State::Main, MainMenuGui::State::Avatars, MainMenuGui::State::Monsters,
                                     MainMenuGui::State::Shop, MainMenuGui::State::Options, MainMenuGui::State::Stats}) {
        SCOPED_TRACE(MainMenuStateName(state));
        gui().SetState(state);
        AllocationsOver(60);
        EXPECT_EQ(AllocationsOver(120), 0);
    }
}

TEST_F(MainMenuGuiFramesTest, TheEndOfRunWindowsFramesWhileItCountsAllocateNothing) {
    // With no input the runner crashes and the menu comes back with the end-of-run screen.
    StartRun();
    for (int frame = 0; frame < 6000 && manager().currentGameState() != GameManager::GameState::Menu; ++frame) mGame.Step();
    ASSERT_EQ(manager().currentGameState(), GameManager::GameState::Menu);
    ASSERT_EQ(gui().state(), MainMenuGui::State::EndGameMenu);
    const auto* window = dynamic_cast<const EndGameWindow*>(gui().activeWindow());
    ASSERT_NE(window, nullptr);
    AllocationsOver(60);
    const int counted = window->displayedScore();
    EXPECT_EQ(AllocationsOver(120), 0);
    EXPECT_TRUE(window->scoreCountInProgress()) << "every frame counted was a frame of the count";
    EXPECT_GT(window->displayedScore(), counted);
}

}  // namespace
}  // namespace grim
