/*
 * Runs debug panels through the system that draws them and inspects what a recording backend
 * received. The fixture's panels live in an engine's scene; each draw lets the eligible ones add
 * their button, and scripted clicks come back as button presses during that same draw. The tests
 * cover which panels are drawn, in what order, and how one panel's click, failure or leftover
 * style affects the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/LogCapture.h"
#include "engine/gui/DebugGuiSystem.h"
#include "engine/gui/DebugPanel.h"
#include "engine/gui/RecordingDebugGuiBackend.h"
#include "engine/render/Screen.h"

namespace grim {
namespace {

// A panel that draws one labelled button at a fixed place and runs a reaction when clicked.
class ButtonPanel : public ComponentOf<ButtonPanel, DebugPanel> {
public:
    std::string text;
    Rect rect;
    std::function<void()> onClick;
    std::function<void(DebugGui&)> before;

    // The hook runs ahead of the button, so it can change the style the button gets, or throw
    // before anything is drawn. The reaction runs in the middle of the frame, while later panels
    // are still waiting.
    void OnGui(DebugGui& ioGui) override {
        if (before) before(ioGui);
        if (ioGui.Button(rect, text) && onClick) onClick();
    }
};

class DebugGuiSystemTest : public testing::Test {
protected:
    ButtonPanel& AddPanel(const std::string& iName, const std::string& iText, Rect iRect, Transform* iParent = nullptr) {
        auto object = mEngine.scene().CreateObject(iName, iParent);
        auto panel = object->AddComponent<ButtonPanel>();
        panel->text = iText;
        panel->rect = iRect;
        return *panel;
    }

    // The texts come in the order in which the backend recorded them, which is what the order test
    // relies on.
    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> texts;
        for (const auto& element : mBackend.elements()) texts.push_back(element.text);
        return texts;
    }

    Engine mEngine;
    RecordingDebugGuiBackend mBackend;
    // Constructed from the backend, so it has to be declared after it.
    DebugGuiSystem mSystem{mBackend};
};

TEST_F(DebugGuiSystemTest, DrawsActiveEnabledPanelsInSceneOrder) {
    ButtonPanel& first = AddPanel("first", "A", {0, 0, 10, 10});
    AddPanel("child", "B", {0, 0, 10, 10}, &first.transform());
    AddPanel("second", "C", {0, 0, 10, 10});
    ButtonPanel& hidden = AddPanel("hidden", "D", {0, 0, 10, 10});
    // One panel is left out through its object and the other through its own switch; either is
    // enough.
    hidden.sceneObject().SetActive(false);
    ButtonPanel& disabled = AddPanel("disabled", "E", {0, 0, 10, 10});
    disabled.SetEnabled(false);

    mSystem.Draw(mEngine.scene());
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(DebugGuiSystemTest, ScriptedClickReachesThePanelThatDrewTheButton) {
    int backPresses = 0;
    AddPanel("menu", "Back", {320, 890, 200, 50}).onClick = [&] { ++backPresses; };
    Screen::SetSize(540, 960);
    // The point lies inside the button, which spans 320 to 520 across and 890 to 940 down. A
    // scripted click lasts for one frame, so the second draw adds no press.
    mBackend.ScriptClick({400, 900});
    mSystem.Draw(mEngine.scene());
    EXPECT_EQ(backPresses, 1);
    mSystem.Draw(mEngine.scene());
    EXPECT_EQ(backPresses, 1);
}

TEST_F(DebugGuiSystemTest, PanelDestroyedByAnEarlierPanelIsNotDrawn) {
    ButtonPanel& closer = AddPanel("closer", "Close", {0, 0, 50, 50});
    ButtonPanel& victim = AddPanel("victim", "Gone", {100, 0, 50, 50});
    // The victim is destroyed after the frame has begun but before its turn, so being alive when
    // drawing started isn't enough to be drawn.
    closer.onClick = [&] { victim.sceneObject().Destroy(); };
    mBackend.ScriptClick({10, 10});
    mSystem.Draw(mEngine.scene());
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"Close"}));
}

TEST_F(DebugGuiSystemTest, FailingPanelIsLoggedAndLeaksNoStyle) {
    LogCapture log;
    ButtonPanel& broken = AddPanel("broken", "never", {0, 0, 10, 10});
    // It fails with its style still pushed, and the exception must not stop the panel after it.
    broken.before = [](DebugGui& ioGui) {
        ioGui.PushStyle(GuiElement::Button, {TextAnchor::LowerRight, 40, Color::Red});
        throw GameError("panel failed");
    };
    ButtonPanel& next = AddPanel("next", "next", {0, 0, 10, 10});
    next.before = [](DebugGui& ioGui) { ioGui.PushStyle(GuiElement::Button, {TextAnchor::UpperLeft, 12, Color::White}); };

    mSystem.Draw(mEngine.scene());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "panel failed"));
    ASSERT_NE(mBackend.Find("next"), nullptr);
    EXPECT_EQ(mBackend.Find("next")->style.fontSize, 12);
    // The style the second panel pushed and never restored is gone by the next frame.
    next.before = nullptr;
    // With this panel off and the other's hook cleared, nothing pushes a style in the second
    // frame, so anything but the default would be a leftover.
    broken.SetEnabled(false);
    mSystem.Draw(mEngine.scene());
    EXPECT_EQ(mBackend.Find("next")->style, DebugGui::DefaultStyle(GuiElement::Button));
}

}  // namespace
}  // namespace grim
