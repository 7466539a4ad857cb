/*
 * Checks that pushed styles are kept apart by kind of element, last until popped, and give way to
 * the default beneath them.
 */
#include <gtest/gtest.h>

#include "engine/gui/DebugGui.h"
#include "engine/gui/RecordingDebugGuiBackend.h"

namespace grim {
namespace {

TEST(DebugGuiTest, PushedStylesApplyToTheirKindUntilRestored) {
    RecordingDebugGuiBackend backend;
    DebugGui gui(backend);
    const GuiStyle boxDefault = gui.style(GuiElement::Box);
    const GuiStyle left25{TextAnchor::MiddleLeft, 25, Color::White};
    const GuiStyle button30{TextAnchor::MiddleCenter, 30, Color::Yellow};

    // The two kinds are pushed one after the other and popped in the same order, which a single
    // shared stack would get wrong: the first pop would take the button's style.
    gui.PushStyle(GuiElement::Box, left25);
    gui.PushStyle(GuiElement::Button, button30);
    EXPECT_EQ(gui.style(GuiElement::Box), left25);
    EXPECT_EQ(gui.style(GuiElement::Button), button30);
    // Labels keep theirs.
    EXPECT_EQ(gui.style(GuiElement::Label), DebugGui::DefaultStyle(GuiElement::Label));

    gui.PopStyle(GuiElement::Box);
    EXPECT_EQ(gui.style(GuiElement::Box), boxDefault);
    EXPECT_EQ(gui.style(GuiElement::Button), button30);
    // Restoring more often than pushed keeps the default.
    gui.PopStyle(GuiElement::Box);
    // Nothing is left to pop here, and the default must survive.
    gui.PopStyle(GuiElement::Box);
    EXPECT_EQ(gui.style(GuiElement::Box), boxDefault);
}

}  // namespace
}  // namespace grim
