/*
 * Checks what the root script hands on in each frame, with a counting state in place of the real
 * start-up state. Without a popup the state gets an update and an input call per frame; an open
 * popup gets the update instead, while the clocks go on. Each test calls Start first, which
 * installs scripted input, the root script and the counting state. Input lines begin with a frame
 * number, and each call of Frame is one such frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/states/RootGameScript.h"
#include "game/framework/TimeManager.h"
#include "game/framework/TimeScaleController.h"
#include "game/framework/gui/GuiPopup.h"
#include "game/framework/gui/PopupManager.h"

namespace grim {
namespace {

class CountingState : public BaseGameSuperState {
public:
    using BaseGameSuperState::BaseGameSuperState;
    void Initialize() override { mState = State::Initialized; }
    void Update(float iDeltaTime) override {
        mState = State::Running;
        // Counted before the throw below, so a failed update still shows in the total.
        ++updates;
        lastDelta = iDeltaTime;
        if (throwInUpdate) throw GameError("state failed");
    }
    void ProcessInput(const Touch&, InterpretedAction iAction, float) override {
        ++inputs;
        // Calls without a gesture raise inputs but leave no entry here, so an empty list means
        // that no action was recognised.
        if (iAction != InterpretedAction::None) actions.push_back(iAction);
    }
    void Shutdown() override { mState = State::ShutDown; }
    int updates = 0;
    float lastDelta = 0.0f;
    int inputs = 0;
    bool throwInUpdate = false;
    std::vector<InterpretedAction> actions;
};

class TestPopup : public GuiPopup {
public:
    // The counter belongs to the test and is kept by pointer, so it must live as long as the popup
    // is updated.
    TestPopup(int* iUpdates, bool iCloseInUpdate) : GuiPopup(Ref<Camera>()), mUpdates(iUpdates), mClose(iCloseInUpdate) {}
    std::string popupName() const override { return "Test"; }
    void Update(float iDeltaTime) override {
        GuiPopup::Update(iDeltaTime);
        ++*mUpdates;
        // Closes the popup from within its own update, so it is already gone when the root script
        // goes on with the frame.
        if (mClose) Disable();
    }

private:
    int* mUpdates;
    bool mClose;
};

class RootGameScriptTest : public testing::Test {
protected:
    void Start(const std::string& iInput, bool iTouch = false) {
        ApplicationUtils::SetMobilePlatform(iTouch);
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(iInput, script, error)) << error;
        InputSystem::Install(mEngine, std::make_unique<ScriptedInputBackend>(std::move(script), iTouch));
        auto root = std::make_unique<RootGameScript>();
        mRoot = root.get();
        mEngine.SetRootScript(std::move(root));
        // The state needs the root script's game manager, so it can only be made now. It takes the
        // start-up slot before the first frame, and the real start-up state therefore never runs.
        auto state = std::make_unique<CountingState>(*mRoot->gameManager());
        mState = state.get();
        mRoot->gameManager()->SetGameStateProcessor(GameManager::GameState::Initialization, std::move(state));
    }
    void Frame() { mEngine.Step(1.0f / 60.0f); }

    Engine mEngine;
    GameContext mContext;
    // A member and not a local, so that it also catches what is logged while Start creates the
    // root script.
    LogCapture mLog;
    RootGameScript* mRoot = nullptr;
    CountingState* mState = nullptr;
};

TEST_F(RootGameScriptTest, CreationLogsTheNetworkSetUpTimeAndTheFirstFrameStartsTheGame) {
    Start("");
    EXPECT_TRUE(mLog.Contains(LogLevel::Info, "NetworkController took: 00:00:00"));
    Frame();
    EXPECT_EQ(mRoot->gameManager()->currentGameState(), GameManager::GameState::Initialization);
    EXPECT_EQ(mState->updates, 1);
    // The input script is empty, yet the state gets its input call: it comes with every game
    // frame, with or without a touch.
    EXPECT_EQ(mState->inputs, 1);
}

TEST_F(RootGameScriptTest, TheRootsTimeScaleLivesInTheContextAndScalesTheDeltasItHandsOn) {
    Start("");
    EXPECT_EQ(RootGameScript::TimeScale(), 1.0f);
    GameContext::State<RootGameScript::Shared>().timeScale = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(mState->lastDelta, 0.5f / 60.0f);
    // The new context becomes the current one and brings its own Shared, so the 0.5 set above is
    // no longer seen.
    GameContext fresh;
    EXPECT_EQ(RootGameScript::TimeScale(), 1.0f);
}

TEST_F(RootGameScriptTest, APopupStopsTheGameButNotTheClocks) {
    Start("");
    Frame();
    int popupUpdates = 0;
    PopupManager::Open<TestPopup>(&popupUpdates, false);
    EXPECT_EQ(mRoot->state(), RootGameScript::State::PopupManager);
    TimeScaleController::SetTimeScale(TimeScaleController::TimeScaleType::AnimatingStopped);
    // Read after the new scale type is set, so a lower value later can only come from the frames
    // run under the popup.
    const float scaleBefore = mEngine.time().timeScale();
    const float realTimeBefore = TimeManager::realTimeSinceStartup();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(popupUpdates, 3);
    EXPECT_EQ(mState->updates, 1);
    EXPECT_EQ(mState->inputs, 1);
    EXPECT_LT(mEngine.time().timeScale(), scaleBefore);
    // Real time is not slowed by the falling time scale: three frames of 1/60 second add up to
    // 0.05.
    EXPECT_NEAR(TimeManager::realTimeSinceStartup() - realTimeBefore, 3.0f / 60.0f, 1e-5f);
}

TEST_F(RootGameScriptTest, APopupClosingInItsUpdateLetsTheGameRunInThatFrame) {
    Start("");
    Frame();
    int popupUpdates = 0;
    PopupManager::Open<TestPopup>(&popupUpdates, true);
    Frame();
    EXPECT_EQ(popupUpdates, 1);
    EXPECT_EQ(mRoot->state(), RootGameScript::State::GameManager);
    // One update from the frame before the popup and one from the frame in which it closed.
    EXPECT_EQ(mState->updates, 2);
    EXPECT_EQ(mState->inputs, 2);
}

TEST_F(RootGameScriptTest, ASwipeThatCrossesItsThresholdUnderAPopupIsSpentThere) {
    // Begun in the game, 0.3 inch to the right at 160 dpi under a popup, then further in the game.
    Start("1 touch-began 100 400\n2 touch-moved 148 400\n3 touch-moved 300 400\n4 touch-ended 300 400\n", true);
    Frame();
    int popupUpdates = 0;
    PopupManager::Open<TestPopup>(&popupUpdates, false);
    // Frame 2: the move from 100 to 148 is 48 pixels, which at 160 dpi makes the 0.3 inch, and it
    // is read while the popup is open.
    Frame();
    PopupManager::DisablePopup();
    Frame();
    Frame();
    // Had the popup's frame not read the swipe, the move of frame 3 would turn the runner.
    EXPECT_TRUE(mState->actions.empty());
    // Frames 1, 3 and 4 reached the state; frame 2 went to the popup.
    EXPECT_EQ(mState->inputs, 3);
}

TEST_F(RootGameScriptTest, AStateThatThrowsIsLoggedAndTheClocksStillRun) {
    Start("");
    Frame();
    mState->throwInUpdate = true;
    TimeScaleController::SetTimeScale(TimeScaleController::TimeScaleType::AnimatingStopped);
    const float scaleBefore = mEngine.time().timeScale();
    Frame();
    Frame();
    // One good update and two that threw, each of which is logged once: the exception does not
    // leave Step, and the state is called again in the next frame.
    EXPECT_EQ(mState->updates, 3);
    EXPECT_EQ(mLog.Count(LogLevel::Exception), 2);
    // Two frames have to bring the scale down by more than a tenth, which shows that the clocks
    // run after the state has failed.
    EXPECT_LT(mEngine.time().timeScale(), scaleBefore * 0.9f);
}

TEST_F(RootGameScriptTest, TheBackKeyCountsOnlyInTheFrameOfItsRelease) {
    Start("2 key-down Escape\n4 key-up Escape\n6 back\n");
    std::string pressed;
    for (int frame = 1; frame <= 7; ++frame) {
        Frame();
        // Noted before the press is consumed below, so frame 6 still adds a 1.
        pressed += InputDeviceBackButton::isPressed() ? '1' : '0';
        if (frame == 6) {
            InputDeviceBackButton::ConsumePress();
            EXPECT_FALSE(InputDeviceBackButton::isPressed());
        }
    }
    // One digit per frame. The key held from frame 2 counts only on its release in frame 4, the
    // "back" line counts in frame 6 itself, and by frame 7 nothing is left of it.
    EXPECT_EQ(pressed, "0001010");
}

}  // namespace
}  // namespace grim
