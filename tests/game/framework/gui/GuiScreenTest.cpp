/*
 * Checks the base class of full screens: the camera rig it builds, how enabling shows and hides
 * it, how touch frames turn into hooks, and who consumes the back key. A small subclass builds a
 * rig in its constructor and journals its hooks, so the tests compare both calls and order.
 * Touches enter through ProcessInput, the back key is polled in Update, and the length of a press
 * follows the engine's clock. One test runs without an engine, where a screen has no rig but can
 * still be switched on and off.
 */
#include "game/framework/gui/GuiScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/framework/gui/WidgetFixture.h"

namespace grim {
namespace {

// A screen with a rig of its own that writes down its hooks.
class RigScreen : public GuiScreen {
public:
    // The 0.2f passed to the base is the hold time in seconds that separates a click from a held
    // click.
    explicit RigScreen(const GuiCameraRig::Settings& iSettings, bool iTakesBackKey = false)
        : GuiScreen(GestureDetector::RunTolerance, false, 0.2f), mTakesBackKey(iTakesBackKey) {
        // Does nothing visible when no engine runs: the camera, root and rig then stay empty, as
        // the inert test checks.
        CreateRig("Test Gui", iSettings, "Test Root");
    }
    void OnInputBegan(const Ray&) override { journal.push_back("began"); }
    void OnInputDrag(const Ray&) override { journal.push_back("drag"); }
    void OnInputHold(const Ray&) override { journal.push_back("hold"); }
    // The gesture detector still knows inside this hook whether the press was long, so a screen
    // can tell the two kinds of click apart here.
    void OnInputClick(const Ray&) override { journal.push_back(gestures().held() ? "click held" : "click"); }
    void OnInputEnded(const Ray&) override { journal.push_back("ended"); }
    bool OnBackKey() override {
        journal.push_back("back");
        // The result tells Update whether the press was acted on and should be consumed.
        return mTakesBackKey;
    }
    using GuiScreen::rig;

    std::vector<std::string> journal;

protected:
    void OnEnable() override { journal.push_back("enable"); }
    void OnDisable() override { journal.push_back("disable"); }

private:
    bool mTakesBackKey;
};

class GuiScreenTest : public test::WidgetFixture {
protected:
    // A fixed size keeps the pixel values in At predictable: the viewport point (0.5, 0.5) becomes
    // (270, 480).
    GuiScreenTest() { Screen::SetSize(540, 960); }
    static Touch At(TouchPhase iPhase, const glm::vec2& iViewport) { return Touch{0, iViewport * glm::vec2(540.0f, 960.0f), iPhase}; }
};

TEST_F(GuiScreenTest, TheRigIsAnOrthographicGuiCameraWithItsRootShownWithTheScreen) {
    RigScreen screen(GuiCameraRig::Settings{.depth = 2.0f, .farClipPlane = 1.1f});
    const Ref<Camera>& camera = screen.guiCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sceneObject().name(), "Test Gui");
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 1.0f);
    // The mask is a set of bits, one per layer, so this camera draws the GUI layer and nothing
    // else.
    EXPECT_EQ(camera->cullingMask, 1 << GuiSpace::Layer);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    // A negative near plane works because the camera is orthographic; it also shows objects up to
    // one unit behind the camera.
    EXPECT_EQ(camera->nearClipPlane, -1.0f);
    EXPECT_EQ(camera->farClipPlane, 1.1f);
    EXPECT_EQ(camera->depth, 2.0f);
    ASSERT_TRUE(screen.screenRoot());
    EXPECT_EQ(screen.screenRoot()->name(), "Test Root");
    EXPECT_EQ(screen.screenRoot()->transform().parent(), &camera->transform());
    EXPECT_FALSE(screen.screenRoot()->activeInHierarchy()) << "a screen built disabled is hidden";

    screen.SetEnable(true);
    // The repeated call must not run OnEnable again; the journal at the end holds a single
    // "enable".
    screen.SetEnable(true);
    EXPECT_TRUE(screen.screenRoot()->activeInHierarchy());
    EXPECT_TRUE(camera->enabled());
    screen.SetEnable(false);
    EXPECT_FALSE(camera->sceneObject().activeSelf());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"enable", "disable"}));
}

// A plain TEST, because the fixture would start an engine. The GameContext alone is enough for the
// screen's state.
TEST(GuiScreenInertTest, WithoutARunningEngineAScreenBuildsNothingAndTakesNoInputButKeepsItsSwitch) {
    // The state machine's own tests build the screens this way.
    GameContext context;
    EXPECT_FALSE(GuiScreen::CanBuild());
    RigScreen screen(GuiCameraRig::Settings{});
    EXPECT_FALSE(screen.guiCamera());
    EXPECT_FALSE(screen.screenRoot());
    EXPECT_EQ(screen.rig(), nullptr);
    screen.ProcessInput(Touch{0, {270.0f, 480.0f}, TouchPhase::Began}, InterpretedAction::None);
    screen.SetEnable(true);
    EXPECT_TRUE(screen.enable());
    // The touch fed above left no "began", while the switch and its hook still work.
    EXPECT_EQ(screen.journal, std::vector<std::string>{"enable"});
}

TEST_F(GuiScreenTest, FingerFramesBecomeTheHooksAndALongPressIsAHeldClick) {
    RigScreen screen(GuiCameraRig::Settings{});
    screen.SetEnable(true);
    screen.journal.clear();
    screen.ProcessInput(At(TouchPhase::Began, {0.5f, 0.5f}), InterpretedAction::None);
    // A move of 0.02 stays within the click tolerance. This frame yields both a drag and a hold,
    // the Stationary one only a hold, and the final Canceled frame nothing.
    screen.ProcessInput(At(TouchPhase::Moved, {0.52f, 0.5f}), InterpretedAction::None);
    screen.ProcessInput(At(TouchPhase::Stationary, {0.52f, 0.5f}), InterpretedAction::None);
    screen.ProcessInput(At(TouchPhase::Ended, {0.52f, 0.5f}), InterpretedAction::None);
    screen.ProcessInput(At(TouchPhase::Canceled, {0.0f, 0.0f}), InterpretedAction::None);
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"began", "drag", "hold", "hold", "click", "ended"}));

    screen.journal.clear();
    screen.ProcessInput(At(TouchPhase::Began, {0.5f, 0.5f}), InterpretedAction::None);
    // Fifteen steps of 1/60 s make 0.25 s. No touch is fed in between, so the hold is measured by
    // the engine's time and not by the number of input frames, and no "hold" entries appear.
    for (int frame = 0; frame < 15; ++frame) mEngine.Step(1.0f / 60.0f);
    screen.ProcessInput(At(TouchPhase::Ended, {0.5f, 0.5f}), InterpretedAction::None);
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"began", "click held", "ended"})) << "0.25 s is longer than the 0.2 s hold";
}

TEST_F(GuiScreenTest, TheBackKeyIsConsumedOnlyByAScreenThatActsOnIt) {
    // Both answers of OnBackKey are tried: the hook runs either way, but the press is used up only
    // if the screen returns true.
    for (bool takes : {false, true}) {
        SCOPED_TRACE(takes);
        RigScreen screen(GuiCameraRig::Settings{}, takes);
        GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
        screen.Update(0.0f);
        EXPECT_EQ(screen.journal, std::vector<std::string>{"back"});
        EXPECT_EQ(InputDeviceBackButton::isPressed(), !takes);
        screen.journal.clear();
        // Needed for the screen that left the press alone; otherwise the second Update would find
        // it and call the hook again.
        InputDeviceBackButton::ConsumePress();
        screen.Update(0.0f);
        EXPECT_TRUE(screen.journal.empty()) << "no press, no hook";
    }
}

}  // namespace
}  // namespace grim
