/*
 * Checks that a change of screen size leads to one new layout, made at the start of the following
 * update. DeferredRelayout compares the screen size with the last one it saw and keeps a request
 * until it is taken. The tests drive it through a screen, directly, and through an open popup.
 */
#include "game/framework/gui/DeferredRelayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiScreen.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

// A screen that writes down its layouts and updates in order.
class LayoutScreen : public GuiScreen {
public:
    LayoutScreen() : GuiScreen(GestureDetector::RunTolerance) {}
    void UpdateGuiPositions() override { journal.push_back("layout"); }
    std::vector<std::string> journal;

protected:
    void UpdateScreen(float) override { journal.push_back("update"); }
};

// Four updates are traced: the first sees no change, the second notices the resize after its
// layout step has passed, the third lays out before updating, and the fourth has no request left.
TEST(DeferredRelayoutTest, AResizeSeenInOneUpdateIsLaidOutOnceAtTheStartOfTheNext) {
    GameContext context;
    Screen::SetSize(540, 960);
    LayoutScreen screen;
    screen.Update(0.0f);
    Screen::SetSize(960, 540);
    screen.Update(0.0f);
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"update", "update"})) << "the frame of the change is not laid out";
    screen.journal.clear();
    screen.Update(0.0f);
    screen.Update(0.0f);
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"layout", "update", "update"}));
}

TEST(DeferredRelayoutTest, TwoChangesBeforeAnUpdateAreOneLayoutAndAReturnToTheOldSizeIsAChange) {
    Screen::SetSize(540, 960);
    DeferredRelayout relayout;
    relayout.CheckScreenResize();
    EXPECT_FALSE(relayout.TakeRequest());
    Screen::SetSize(600, 960);
    relayout.CheckScreenResize();
    // Each check compares with the size seen last, so 540 to 600 and back to 540 are two changes,
    // yet they leave a single request that the first TakeRequest uses up.
    Screen::SetSize(540, 960);
    relayout.CheckScreenResize();
    EXPECT_TRUE(relayout.TakeRequest());
    EXPECT_FALSE(relayout.TakeRequest()) << "once";
    Screen::SetSize(700, 960);
    // Reset records 700 as the seen size, so the next check finds no difference.
    relayout.Reset();
    relayout.CheckScreenResize();
    EXPECT_FALSE(relayout.TakeRequest()) << "a layout made meanwhile takes the new size as seen";
}

class PopupRelayoutTest : public test::PopupFixture {};

TEST_F(PopupRelayoutTest, APopupIsLaidOutAgainAfterAResize) {
    Screen::SetSize(540, 960);
    WriteText("Localization/Localization.csv", "Key,English\nButton_OK,OK\n");
    TextManager::Initialize();
    PopupManager::Initialize(nullptr, nullptr);
    const Ref<Camera> camera = MakeGuiCamera();
    NotificationPopup& popup = PopupManager::Open<NotificationPopup>(camera, "Saved.", nullptr);
    const float narrow = popup.backplate()->GetComponent<MeshRenderer>()->bounds().size().x;
    Screen::SetSize(1080, 960);
    // This update only notices the new size, so the frame keeps its old width until the second
    // one. The view's height stays the same while the pixel width doubles from 540 to 1080, hence
    // twice the width in world units.
    PopupManager::Update(0.0f);
    EXPECT_NEAR(popup.backplate()->GetComponent<MeshRenderer>()->bounds().size().x, narrow, 1e-4f);
    PopupManager::Update(0.0f);
    const float wide = popup.backplate()->GetComponent<MeshRenderer>()->bounds().size().x;
    EXPECT_NEAR(wide, narrow * 2.0f, 1e-3f) << "the frame spans the wider view";
    const float viewWidth = std::abs(camera->ViewportToWorldPoint({1, 1, 0}).x - camera->ViewportToWorldPoint({0, 0, 0}).x);
    EXPECT_NEAR(wide, viewWidth, 1e-3f);
}

}  // namespace
}  // namespace grim
