/*
 * Checks the layout and the closing order of the one-button notification popup. Expected sizes are
 * derived from the camera's own view instead of fixed numbers, so they hold for whatever view the
 * fixture's camera has. The OK action records whether a popup was still showing when it ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "tests/game/framework/gui/PopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class NotificationPopupTest : public test::PopupFixture {
protected:
    void SetUp() override {
        WriteText("Localization/Localization.csv", "Key,English\nButton_OK,OK\n");
        TextManager::Initialize();
        mCamera = MakeGuiCamera();
    }
    NotificationPopup& Open(const std::string& iMessage) {
        // The lambda captures the fixture, whose journal receives the entry. It reads the manager
        // at the moment of the call, so "ok" proves that the popup was no longer current.
        return PopupManager::Open<NotificationPopup>(mCamera, iMessage, [this] {
            mJournal.push_back(PopupManager::isEnabled() ? "ok while a popup shows" : "ok");
        });
    }
    glm::vec2 ViewSize() const {
        // The distance between opposite viewport corners at equal depth gives the view's width and
        // height in world units; abs keeps both positive whichever way the axes run.
        return glm::abs(glm::vec2(mCamera->ViewportToWorldPoint({1, 1, 0}) - mCamera->ViewportToWorldPoint({0, 0, 0})));
    }

    Ref<Camera> mCamera;
    std::vector<std::string> mJournal;
};

TEST_F(NotificationPopupTest, TheFrameIsAThirdOfTheViewHighWhateverTheMessage) {
    const glm::vec2 view = ViewSize();
    for (const char* message : {"", "No connection", "One\nTwo\nThree\nFour"}) {
        SCOPED_TRACE(message);
        // Opening replaces the popup of the previous pass, so the loop needs no close.
        NotificationPopup& popup = Open(message);
        const Bounds frame = popup.backplate()->GetComponent<MeshRenderer>()->bounds();
        ExpectNear(frame.size(), {view.x, 0.3f * view.y, 0.0f}, 1e-4f);
        ExpectNear(frame.center, {0.0f, 0.0f, GuiPopup::CameraDepthOffset}, 1e-4f);
        // The frame is 0.3 of the view height and centred, so its lower edge is at -0.15 of it,
        // and the button is centred on that edge. For a view 2 units high, the frame is 0.6 high
        // and the button is at y = -0.3.
        ExpectNear(popup.acceptButton()->position(), {0.0f, -0.15f * view.y, -0.6f}, 1e-4f);
        EXPECT_EQ(popup.acceptButton()->root()->GetComponentInChildren<TextMesh>()->text(), "OK");
    }
}

TEST_F(NotificationPopupTest, AWideMessageShrinksToTheViewLessATenth) {
    NotificationPopup& popup = Open("A message far too long to fit across the screen of any phone held upright");
    // The margin is 0.1 world units in total, not a tenth of the width.
    EXPECT_NEAR(popup.messageText()->GetComponent<MeshRenderer>()->bounds().size().x, ViewSize().x - 0.1f, 1e-4f);
}

TEST_F(NotificationPopupTest, OkRunsTheActionOnceThePopupIsGone) {
    NotificationPopup& popup = Open("No connection");
    const glm::vec2 screen(mCamera->WorldToScreenPoint(popup.acceptButton()->position()));
    popup.ProcessInput(Touch{0, screen, TouchPhase::Began}, InterpretedAction::None, 0.0f);
    popup.ProcessInput(Touch{0, screen, TouchPhase::Ended}, InterpretedAction::None, 0.0f);
    EXPECT_EQ(mJournal, std::vector<std::string>{"ok"});
    EXPECT_FALSE(PopupManager::isEnabled());
}

}  // namespace
}  // namespace grim
