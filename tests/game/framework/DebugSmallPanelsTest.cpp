// The small debug panels that nothing in the game builds yet, drawn through the recording backend.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/DebugGuiSystem.h"
#include "engine/gui/RecordingDebugGuiBackend.h"
#include "engine/render/Screen.h"
#include "game/framework/debug/DebugGui_SessionFinilizationGUI.h"
#include "game/framework/debug/Debug_EventServerContributionDisplay.h"
#include "game/framework/debug/GuiFpsCounter.h"

namespace grim {
namespace {

// Shared by the three panel tests through aliases. Panels live in the engine's scene, Draw sends
// that scene through the system, and the backend keeps what was drawn so the tests can read it and
// script clicks.
class DebugPanelFixture : public testing::Test {
protected:
    DebugPanelFixture() { Screen::SetSize(540, 960); }
    template <typename T>
    Ref<T> Panel(const std::string& iName) {
        return mEngine.scene().CreateObject(iName)->AddComponent<T>();
    }
    void Draw() { mSystem.Draw(mEngine.scene()); }

    Engine mEngine;
    RecordingDebugGuiBackend mBackend;
    // Built from mBackend, so it must stay declared after it.
    DebugGuiSystem mSystem{mBackend};
};

using GuiFpsCounterTest = DebugPanelFixture;

TEST_F(GuiFpsCounterTest, TheFrameTimeIsSmoothedAndDrawnInYellowAcrossTheTop) {
    Ref<GuiFpsCounter> counter = Panel<GuiFpsCounter>("Debug Gui FPS");
    mEngine.Step(0.02f);
    // From 0 the first step gives 0.002, and the second adds a tenth of the remaining 0.018, which
    // makes 0.0038.
    mEngine.Step(0.02f);
    // Each frame moves a tenth of the way to the frame's time.
    EXPECT_NEAR(counter->deltaTime, 0.02f * 0.1f + 0.02f * 0.9f * 0.1f, 1e-6f);
    // After 302 steps the remaining gap is 0.02 * 0.9^302, far below the tolerance, so the label
    // shows round numbers: 0.02 s is 20.0 ms, and 1 / 0.02 is 50 fps.
    for (int frame = 0; frame < 300; ++frame) mEngine.Step(0.02f);
    EXPECT_NEAR(counter->deltaTime, 0.02f, 1e-5f);
    Draw();
    const RecordingDebugGuiBackend::Element* label = mBackend.Find("20.0 ms (50 fps)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, GuiElement::Label);
    EXPECT_EQ(label->rect, (Rect{0, 0, 540, 960 * 2.0f / 100.0f}));
    // Two hundredths of the height of 960 is 19.2, which becomes a whole font size of 19.
    EXPECT_EQ(label->style.fontSize, 19);
    EXPECT_EQ(label->style.textColor, Color::Yellow);
}

using Debug_EventServerContributionDisplayTest = DebugPanelFixture;

TEST_F(Debug_EventServerContributionDisplayTest, ASuccessShowsTheContributionAndAFailureTheError) {
    Ref<Debug_EventServerContributionDisplay> display = Panel<Debug_EventServerContributionDisplay>("Event Server");
    const struct {
        bool success;
        const char* text;
        float width;
    } cases[] = {{true, "Event Server Accepted contribution: 120", 450}, {false, "Event Server contribution Error", 300}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.text);
        // The error text leaves the amount out, so 120 shows up in the success case alone.
        display->Set(entry.success, 120);
        Draw();
        // Finding one element on the second pass too shows that a draw starts a new recording
        // instead of adding to the last.
        ASSERT_EQ(mBackend.elements().size(), 1u);
        const RecordingDebugGuiBackend::Element& box = mBackend.elements().front();
        EXPECT_EQ(box.text, entry.text);
        EXPECT_EQ(box.rect, (Rect{50, 30, entry.width, 40}));
        EXPECT_EQ(box.style.alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(box.style.fontSize, 20);
    }
}

using DebugGui_SessionFinilizationGUITest = DebugPanelFixture;

TEST_F(DebugGui_SessionFinilizationGUITest, ItsOkButtonBelowTheMiddleReturnsToTheMenu) {
    Ref<DebugGui_SessionFinilizationGUI> panel = Panel<DebugGui_SessionFinilizationGUI>("Session End");
    int calls = 0;
    panel->SwitchToMenuiAction = [&calls] { ++calls; };
    Draw();
    const RecordingDebugGuiBackend::Element* ok = mBackend.Find("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->rect, (Rect{230, 768, 220, 80}));
    // The click is just scripted here; the button sees it during the next Draw, which is when the
    // action runs.
    mBackend.ScriptClick(ok->rect.center());
    Draw();
    EXPECT_EQ(calls, 1);
    Draw();
    EXPECT_EQ(calls, 1) << "a click is spent by one frame";
}

}  // namespace
}  // namespace grim
