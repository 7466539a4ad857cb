/*
 * Drives the game manager with three fake states that write their calls into one journal, and
 * compares it with the expected order of Shutdown, Initialize and Update. A request only names the
 * next state; the switch is made inside the manager's Update and waits until the old state reports
 * ShutDown. The fakes move their own state value along as a real state would, because the manager
 * decides by it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/GameManager.h"

namespace grim {
namespace {

using GameState = GameManager::GameState;
using State = BaseGameSuperState::State;

// One journal for all fakes keeps the calls of different states in a single order. Being static it
// outlasts each test, so SetUp has to clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> sJournal;
    return sJournal;
}

class FakeState : public BaseGameSuperState {
public:
    FakeState(GameManager& iManager, std::string iName) : BaseGameSuperState(iManager), mName(std::move(iName)) {}
    void Initialize() override {
        Journal().push_back(mName + ":init");
        mState = State::Initialized;
    }
    void Update(float iDeltaTime) override {
        mState = State::Running;
        // to_string writes six decimals and the cut keeps four characters: 0.5 becomes "0.500000"
        // and then "0.50".
        Journal().push_back(mName + ":update " + std::to_string(iDeltaTime).substr(0, 4));
        // The request is made from inside the manager's own Update, and only once: clearing it
        // keeps a state that is entered again from asking again.
        if (requestOnUpdate != GameState::None) {
            mGameManager.SetNextGameState(requestOnUpdate);
            requestOnUpdate = GameState::None;
        }
    }
    void ProcessInput(const Touch&, InterpretedAction, float) override {}
    // Each state's key says whether the manager told it that it is current.
    void WriteReport(JsonWriter& ioWriter, bool iCurrent) const override { ioWriter.Key(mName).Value(iCurrent); }
    void Shutdown() override {
        Journal().push_back(mName + ":shutdown");
        // Counts the calls that leave the state value as it was. With a delay of 1 the first
        // Shutdown returns early and the second one reaches ShutDown.
        if (shutdownDelay > 0) {
            --shutdownDelay;
            return;
        }
        mState = State::ShutDown;
    }
    GameState requestOnUpdate = GameState::None;
    int shutdownDelay = 0;

private:
    std::string mName;
};

class GameManagerTest : public testing::Test {
public:
    void SetUp() override {
        Journal().clear();
        auto start = std::make_unique<FakeState>(mManager, "start");
        auto menu = std::make_unique<FakeState>(mManager, "menu");
        auto run = std::make_unique<FakeState>(mManager, "run");
        // The plain pointers are taken before the moves below hand the fakes over to the manager,
        // which owns them from then on.
        mStart = start.get();
        mMenu = menu.get();
        mRun = run.get();
        // The start-up fake goes in before Initialize, while the menu and run fakes have to wait
        // until after it, since they replace the real states that Initialize builds.
        mManager.SetGameStateProcessor(GameState::Initialization, std::move(start));
        mManager.Initialize();
        mManager.SetGameStateProcessor(GameState::Menu, std::move(menu));
        mManager.SetGameStateProcessor(GameState::RunSession, std::move(run));
    }
    // The real menu and run states that Initialize builds reach the game's services.
    GameContext mContext;
    GameManager mManager;
    FakeState* mStart = nullptr;
    FakeState* mMenu = nullptr;
    FakeState* mRun = nullptr;
};

TEST_F(GameManagerTest, SwitchesFollowTheTwoPhaseRule) {
    struct Step {
        const char* what;
        std::function<void(GameManagerTest&)> act;
        std::vector<std::string> expected;
        GameState current;
    };
    // All steps work on the same manager, each starting from where the one before it stopped, so
    // they cannot be reordered or run alone. Each step stands for one frame of 0.5 seconds.
    const std::vector<Step> steps = {
        {"the first frame turns None into the start-up state and runs it", [](GameManagerTest&) {},
         {"start:init", "start:update 0.50"}, GameState::Initialization},
        {"a request from inside an update is carried out in the same frame with the same delta",
         [](GameManagerTest& t) { t.mStart->requestOnUpdate = GameState::Menu; },
         {"start:update 0.50", "start:shutdown", "menu:init", "menu:update 0.50"}, GameState::Menu},
        {"a state that does not reach ShutDown holds the switch",
         [](GameManagerTest& t) {
             // The old state stays current while it delays, but it gets no update in that frame:
             // the journal holds its Shutdown call and nothing else.
             t.mMenu->shutdownDelay = 1;
             t.mManager.SetNextGameState(GameState::RunSession);
         },
         {"menu:shutdown"}, GameState::Menu},
        {"the held switch retries Shutdown and then goes on",
         [](GameManagerTest&) {}, {"menu:shutdown", "run:init", "run:update 0.50"}, GameState::RunSession},
        {"re-entering a state that was shut down initializes it again",
         [](GameManagerTest& t) { t.mRun->requestOnUpdate = GameState::Menu; },
         {"run:update 0.50", "run:shutdown", "menu:init", "menu:update 0.50"}, GameState::Menu},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Journal().clear();
        step.act(*this);
        mManager.Update(0.5f);
        EXPECT_EQ(Journal(), step.expected);
        EXPECT_EQ(mManager.currentGameState(), step.current);
    }
}

TEST_F(GameManagerTest, AStateRunningAlreadyIsNeitherInitializedNorUpdatedOnEntry) {
    mManager.Update(0.1f);
    // The first frame has made the start-up state current. The menu is now set to Running by hand,
    // without passing through its Initialize, so the manager finds it already under way when it
    // switches.
    mMenu->SetState(State::Running);
    mManager.SetNextGameState(GameState::Menu);
    Journal().clear();
    mManager.Update(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start:shutdown"}));
    EXPECT_EQ(mManager.currentGameState(), GameState::Menu);
}

TEST_F(GameManagerTest, RequestBeforeInitializeIsLoggedAndKept) {
    LogCapture log;
    // A manager of its own, on which Initialize is not called, unlike the fixture's. Asking for
    // the start-up state is accepted silently; asking for the menu logs an error, yet the request
    // is still stored.
    GameManager manager;
    manager.SetNextGameState(GameState::Initialization);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    manager.SetNextGameState(GameState::Menu);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameManager: Next state > Intro while final initialization hasn't been completed!"));
    EXPECT_EQ(manager.nextGameState(), GameState::Menu);
}

}  // namespace
}  // namespace grim

namespace grim {
namespace {

TEST_F(GameManagerTest, ARequestFromTheFirstUpdateOfANewStateWaitsForTheNextFrame) {
    // Differs from the second step of the table above, where the start-up state was already
    // running and its request was met in the same frame. Here the request comes in the very frame
    // in which the state is entered.
    mStart->requestOnUpdate = GameState::Menu;
    mManager.Update(0.5f);
    // The start-up state was entered, so it is current; the menu was never initialized.
    EXPECT_EQ(mManager.currentGameState(), GameState::Initialization);
    EXPECT_EQ(mMenu->state(), State::None);
    Journal().clear();
    mManager.Update(0.5f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start:shutdown", "menu:init", "menu:update 0.50"}));
    EXPECT_EQ(mManager.currentGameState(), GameState::Menu);
}

TEST_F(GameManagerTest, TheReportHoldsTheCurrentStateEveryStatesOwnKeysAndThePopup) {
    mManager.Update(0.5f);
    mManager.SetNextGameState(GameState::Menu);
    mManager.Update(0.5f);
    JsonWriter writer;
    writer.BeginObject();
    mManager.WriteReport(writer);
    writer.EndObject();
    // Both texts are parsed before the comparison, so key order and spacing do not count. Only the
    // menu reports true, as the manager passes that flag to the current state alone.
    EXPECT_EQ(nlohmann::json::parse(writer.text()), nlohmann::json::parse(R"({"gameState": "Menu", "stateEnteredFrame": {},
        "start": false, "menu": true, "run": false, "popup": null, "popupButtons": null})"));
}

}  // namespace
}  // namespace grim
