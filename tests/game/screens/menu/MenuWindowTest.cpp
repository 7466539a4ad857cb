#include "game/screens/menu/MenuWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/GameContext.h"
#include "tests/support/PointerBackend.h"

namespace grim {
namespace {

// A window with a camera that writes down the hooks it receives.
class RecordingWindow : public MenuWindow {
public:
    RecordingWindow(SceneObject& iRoot, MainMenuGui& iMenu) : MenuWindow([](MainMenuGui::State) {}, iMenu) {
        SetGuiCamera(CreateCamera(iRoot, "Recording Window"));
    }
    void Update(float) override {}
    void UpdateGuiPositions() override {}
    void OnInputClick(const Ray&) override { hooks.push_back("click"); }
    void OnInputDrag(const Ray&) override { hooks.push_back("drag"); }
    void OnInputBegan(const Ray&) override { hooks.push_back("began"); }
    void OnInputEnded(const Ray&) override { hooks.push_back("ended"); }
    void OnInterpretedAction(const Touch&, InterpretedAction) override { ++actions; }

    std::vector<std::string> hooks;
    int actions = 0;

protected:
    void OnDisable() override { hooks.push_back("disable"); }
    void OnEnable() override { hooks.push_back("enable"); }
};

using test::PointerBackend;

class MenuWindowTest : public testing::Test {
protected:
    MenuWindowTest() { Screen::SetSize(540, 960); }
    // A touch at a viewport point, in pixels.
    static Touch At(float iX, float iY, TouchPhase iPhase) {
        return Touch{0, {iX * 540.0f, iY * 960.0f}, iPhase};
    }

    Engine mEngine;
    GameContext mContext;
    MainMenuGui mMenu{[] {}};
    Ref<SceneObject> mRoot = mEngine.scene().CreateObject("Main Menu Root");
    RecordingWindow mWindow{*mRoot, mMenu};
};

TEST_F(MenuWindowTest, ATouchEndingWithinTheToleranceIsAClickAndOneFartherOnlyEnds) {
    const struct {
        float moved;
        std::vector<std::string> hooks;
    } cases[] = {{0.05f, {"began", "drag", "click", "ended"}}, {0.08f, {"began", "drag", "ended"}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.moved);
        mWindow.hooks.clear();
        mWindow.ProcessInput(At(0.5f, 0.5f, TouchPhase::Began), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f + entry.moved, 0.5f, TouchPhase::Moved), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f + entry.moved, 0.5f, TouchPhase::Stationary), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f + entry.moved, 0.5f, TouchPhase::Ended), InterpretedAction::None);
        mWindow.ProcessInput(At(0.0f, 0.0f, TouchPhase::Canceled), InterpretedAction::None);
        EXPECT_EQ(mWindow.hooks, entry.hooks);
    }
    EXPECT_EQ(mWindow.actions, 10) << "the interpreted action goes to the window every frame";
}

TEST_F(MenuWindowTest, ASecondBeganWithoutACanceledFrameIsIgnoredAndTheFirstStartCounts) {
    mWindow.ProcessInput(At(0.2f, 0.2f, TouchPhase::Began), InterpretedAction::None);
    mWindow.ProcessInput(At(0.2f, 0.2f, TouchPhase::Ended), InterpretedAction::None);
    mWindow.hooks.clear();
    mWindow.ProcessInput(At(0.7f, 0.7f, TouchPhase::Began), InterpretedAction::None);
    mWindow.ProcessInput(At(0.7f, 0.7f, TouchPhase::Ended), InterpretedAction::None);
    EXPECT_EQ(mWindow.hooks, (std::vector<std::string>{"ended"})) << "measured from the first touch's start";
}

TEST_F(MenuWindowTest, TheClickIsMeasuredAtThePlatformPointerNotTheTouchRecord) {
    const struct {
        glm::vec2 pointer;
        std::vector<std::string> hooks;
    } cases[] = {{{0.5f, 0.52f}, {"began", "click", "ended"}}, {{0.9f, 0.5f}, {"began", "ended"}}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pointer.x);
        InputSystem input(std::make_unique<PointerBackend>(entry.pointer * glm::vec2(540.0f, 960.0f)));
        input.Sample();
        mWindow.hooks.clear();
        // The touch record ends where it began: only the pointer can tell a click from a swipe.
        mWindow.ProcessInput(At(0.5f, 0.5f, TouchPhase::Began), InterpretedAction::None);
        mWindow.ProcessInput(At(0.5f, 0.5f, TouchPhase::Ended), InterpretedAction::None);
        mWindow.ProcessInput(At(0.0f, 0.0f, TouchPhase::Canceled), InterpretedAction::None);
        EXPECT_EQ(mWindow.hooks, entry.hooks);
    }
}

TEST_F(MenuWindowTest, EnablingShowsTheCameraAndRunsTheHookOnlyOnAChange) {
    ASSERT_TRUE(mWindow.guiCamera());
    EXPECT_TRUE(mWindow.enable());
    EXPECT_EQ(mWindow.guiCamera()->depth, 1.0f);
    mWindow.SetEnable(true);
    mWindow.SetEnable(false);
    mWindow.SetEnable(false);
    EXPECT_FALSE(mWindow.guiCamera()->sceneObject().activeSelf());
    mWindow.SetEnable(true);
    EXPECT_TRUE(mWindow.guiCamera()->sceneObject().activeSelf());
    EXPECT_EQ(mWindow.hooks, (std::vector<std::string>{"disable", "enable"}));
}

}  // namespace
}  // namespace grim
