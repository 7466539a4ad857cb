#include <gtest/gtest.h>

#include "engine/gui/DebugGui.h"
#include "engine/gui/RecordingDebugGuiBackend.h"

namespace grim {
namespace {

class RecordingDebugGuiBackendTest : public testing::Test {
protected:
    // One frame of a panel with two buttons side by side and an overlapping third drawn after them.
    void DrawFrame() {
        mBackend.BeginFrame(540, 960);
        mSkipClicked = mGui.Button({500, 100, 60, 50}, "Skip");
        mBackClicked = mGui.Button({320, 890, 200, 50}, "Back");
        mOverlapClicked = mGui.Button({510, 110, 40, 40}, "Under");
        mBackend.EndFrame();
    }

    RecordingDebugGuiBackend mBackend;
    DebugGui mGui{mBackend};
    bool mSkipClicked = false;
    bool mBackClicked = false;
    bool mOverlapClicked = false;
};

TEST_F(RecordingDebugGuiBackendTest, ScriptedClickReachesTheButtonDrawnUnderIt) {
    mBackend.ScriptClick({530, 125});
    DrawFrame();
    EXPECT_TRUE(mSkipClicked);
    EXPECT_FALSE(mBackClicked);
    // The first button under the pointer takes the click, so the one drawn over it later does not.
    EXPECT_FALSE(mOverlapClicked);
    ASSERT_NE(mBackend.clickedButton(), nullptr);
    EXPECT_EQ(mBackend.clickedButton()->text, "Skip");
}

TEST_F(RecordingDebugGuiBackendTest, ClickIsSpentByOneFrameEvenWhenItMisses) {
    mBackend.ScriptClick({10, 10});
    DrawFrame();
    EXPECT_EQ(mBackend.clickedButton(), nullptr);
    EXPECT_FALSE(mSkipClicked || mBackClicked || mOverlapClicked);

    mBackend.ScriptClick({420, 900});
    DrawFrame();
    EXPECT_TRUE(mBackClicked);
    DrawFrame();
    EXPECT_FALSE(mBackClicked);
    EXPECT_EQ(mBackend.clickedButton(), nullptr);
}

TEST_F(RecordingDebugGuiBackendTest, RecordsTheLastFrameWithStyles) {
    mBackend.BeginFrame(540, 960);
    mGui.PushStyle(GuiElement::Box, {TextAnchor::MiddleCenter, 25, Color::White});
    mGui.Box({20, 30, 200, 50}, "Challenges");
    mGui.PopStyle(GuiElement::Box);
    mGui.Label({0, 0, 540, 19}, "<color=green>Online</color>");
    mBackend.EndFrame();

    ASSERT_EQ(mBackend.elements().size(), 2u);
    const auto* box = mBackend.Find("Challenges");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, GuiElement::Box);
    EXPECT_EQ(box->rect, (Rect{20, 30, 200, 50}));
    EXPECT_EQ(box->style.fontSize, 25);
    EXPECT_EQ(box->style.alignment, TextAnchor::MiddleCenter);
    // Labels keep their rich text as written.
    EXPECT_NE(mBackend.Find("<color=green>Online</color>"), nullptr);

    DrawFrame();
    EXPECT_EQ(mBackend.Find("Challenges"), nullptr);
    EXPECT_EQ(mBackend.elements().size(), 3u);
}

}  // namespace
}  // namespace grim
