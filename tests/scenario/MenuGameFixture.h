// What the run scenarios share: the whole game in the test process, at the menu with the tutorial
// done, its game states at hand, and a run started as the main window's start button starts it.
#pragma once

#include <gtest/gtest.h>

#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/MenuSuperState.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/ProfileManager.h"
#include "game/screens/menu/MainMenuGui.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/support/AllocationCounter.h"

namespace grim::test {

class MenuGameFixture : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(mGame.StepUntilMenu());
        ProfileManager::SetTutorialState(TutorialController::TutorialState::Completed);
    }

    GameManager& manager() { return *const_cast<GameManager*>(mGame.runtime().gameManager()); }
    RunSuperState& run() { return *dynamic_cast<RunSuperState*>(manager().GameStatesProcessors(GameManager::GameState::RunSession)); }
    MenuSuperState& menu() { return *dynamic_cast<MenuSuperState*>(manager().GameStatesProcessors(GameManager::GameState::Menu)); }
    RoadRunner& runner() { return *CommonObjects::runnerController(); }

    void StartRun() {
        menu().InitiateShutdown();
        mGame.Step();
        ASSERT_EQ(manager().currentGameState(), GameManager::GameState::RunSession);
    }

    // The heap allocations of the whole game over iFrames frames.
    long AllocationsOver(int iFrames) {
        const long before = AllocationCount();
        for (int i = 0; i < iFrames; ++i) mGame.Step();
        return AllocationCount() - before;
    }

    InProcessGame mGame{""};
};

}  // namespace grim::test
