/*
 * Checks the popup that announces a timed event: its layout against the view, the fitting of its
 * description, and the ways to close it. Tests open it with or without an accept callback, then
 * send it taps as rays or set the back key and run the popup manager's update. The outcome is read
 * from the manager's current popup and from what the callback recorded. Accepting closes the popup
 * before the callback runs, which lets the callback open another popup.
 */
#include "game/shop/EventStartPopup.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/NotificationPopup.h"
#include "tests/game/shop/EventPopupFixture.h"

namespace grim {
namespace {

class EventStartPopupTest : public test::EventPopupFixture {
protected:
    // Takes the callback as given, including a null one; the overload below supplies one that
    // counts its calls.
    EventStartPopup& Open(std::function<void()> iOnPressedOk) {
        return PopupManager::Open<EventStartPopup>(mCamera, std::move(iOnPressedOk));
    }
    EventStartPopup& Open() {
        return Open([this] {
            ++mPressedOk;
            mOpenDuringCallback = PopupManager::currentPopup() != nullptr;
        });
    }
    void Tap(EventStartPopup& ioPopup, const glm::vec3& iWorld) { ioPopup.OnInputClick(RayAt(iWorld)); }

    int mPressedOk = 0;
    // True until a callback clears it, so a callback that never ran cannot look like one that ran
    // after closing.
    bool mOpenDuringCallback = true;
};

TEST_F(EventStartPopupTest, ItAnnouncesTheEventWithThreeRewardPicturesOnAFrameAsWideAsTheView) {
    EventStartPopup& popup = Open();
    const float w = ViewWidth();
    EXPECT_EQ(popup.popupName(), "Event Start");
    EXPECT_EQ(popup.root()->name(), "Popup (Event Start) Root");
    ASSERT_TRUE(popup.background());

    EXPECT_EQ(popup.messageText()->text(), TextManager::GetText("EventWindow_EventDescription"));
    EXPECT_EQ(popup.messageText()->anchor(), TextAnchor::UpperCenter);
    EXPECT_EQ(popup.messageText()->font()->path(), ResourceUtils::DefaultFontLocation);
    test::ExpectNear(LocalScale(popup.messageText()->sceneObject().ref()), glm::vec3(0.01806199f));
    test::ExpectNear(popup.messageText()->transform().position(), {0.0f, 0.422f, -0.6f});
    EXPECT_EQ(popup.headerText()->text(), TextManager::GetText("EventWindow_Header"));
    test::ExpectNear(popup.headerText()->localPosition(), {0.0f, 0.497f, -0.6f});
    test::ExpectNear(popup.headerText()->localScale(), glm::vec3(0.011f));

    struct Picture {
        const char* texture;
        float scale;
        glm::vec3 euler;
        glm::vec3 local;
    };
    // The order is the order of the popup's pictures, since both are walked with the same index.
    const Picture pictures[] = {
        {"Gui/Prorotype/Event Gui/Winter/CookeReward", 0.5233377f, {78.85159f, 90.00014f, 270.0002f}, {0.363f, -0.106f, -0.55f}},
        {"Gui/Prorotype/Event Gui/Winter/ZantaReward", 0.6593599f, {90.0f, 180.0f, 0.0f}, {0.0f, -0.189f, -0.55f}},
        {"Gui/Prorotype/Event Gui/Winter/MonsterZantaReward", 0.5155595f, {87.01968f, 90.00085f, 270.0009f}, {-0.355f, -0.093f, -0.55f}},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Ref<SceneObject>& picture = popup.pictures()[i];
        EXPECT_EQ(picture->name(), "Event Picture");
        EXPECT_EQ(picture->layer(), GuiPopup::Layer);
        EXPECT_EQ(picture->GetComponent<MeshRenderer>()->material()->mainTexture()->path(), pictures[i].texture);
        test::ExpectNear(LocalScale(picture), glm::vec3(pictures[i].scale));
        test::ExpectNear(picture->transform().localEulerAngles(), pictures[i].euler, 1e-3f);
        test::ExpectNear(picture->transform().localPosition(), pictures[i].local);
    }

    // The backplate's origin is its top-right corner, at half the width and half the height of
    // 1.2, while the bounds below are centred on the view.
    test::ExpectNear(popup.backplate()->transform().position(), {w / 2.0f, 0.6f, -0.5f});
    const Bounds frame = FrameBounds(popup);
    EXPECT_NEAR(frame.size().x, w, 1e-4f);
    EXPECT_NEAR(frame.size().y, 1.2f, 1e-4f);
    EXPECT_NEAR(frame.center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(frame.center.y, 0.0f, 1e-4f);
    // The button sits on the middle of the frame's lower edge, at -1.2 / 2.
    test::ExpectNear(popup.acceptButton()->position(), {0.0f, -0.6f, -0.6f});
    EXPECT_EQ(popup.acceptButton()->button().texture()->path(), GuiComplexButton::GetTextureLocation(ButtonTexture::OrangeExtraWide));
    EXPECT_EQ(Label(*popup.acceptButton()), TextManager::GetText("Button_EVENT"));
    // The close button is inset into the frame's top-right corner.
    const Bounds close = popup.closeButton()->bounds();
    // The insets are measured from the button's outer edges and not from its centre: 0.02 from the
    // right side, and 0.03 from the top, which puts the upper edge at 0.57.
    EXPECT_NEAR(close.max().x, w / 2.0f - 0.02f, 1e-4f);
    EXPECT_NEAR(close.max().y, 0.6f - 0.03f, 1e-4f);
    EXPECT_NEAR(close.center.z, -0.6f, 1e-4f);
}

TEST_F(EventStartPopupTest, ADescriptionWiderThanTheViewIsShrunkToItsWidthAndANarrowOneKeepsItsScale) {
    // The table has to be rewritten before the popup is opened, for the text is fitted when the
    // popup is built.
    WriteTexts("Run with every player of the world and fill the great winter goal together for the rewards");
    EventStartPopup& wide = Open();
    // The room for the text is the view's width less 0.1. A wider text is scaled down until it
    // fills that room exactly, and a narrower one is not scaled up.
    EXPECT_NEAR(RenderedWidth(wide.messageText()), ViewWidth() - 0.1f, 1e-4f);
    EXPECT_LT(LocalScale(wide.messageText()->sceneObject().ref()).x, 0.01806199f);

    WriteTexts("Snow");
    EventStartPopup& narrow = Open();
    EXPECT_LT(RenderedWidth(narrow.messageText()), ViewWidth() - 0.1f);
    test::ExpectNear(LocalScale(narrow.messageText()->sceneObject().ref()), glm::vec3(0.01806199f));
}

TEST_F(EventStartPopupTest, AcceptClosesThePopupFirstThenRunsTheCallbackOnce) {
    EventStartPopup& popup = Open();
    // This tap hits neither button and has to leave the popup open, so the single call counted
    // later comes from the accept button alone.
    Tap(popup, {0.0f, 0.2f, -0.6f});
    EXPECT_EQ(PopupManager::currentPopup(), &popup) << "a tap beside the buttons";
    Tap(popup, popup.acceptButton()->bounds().center);
    EXPECT_EQ(mPressedOk, 1);
    EXPECT_FALSE(mOpenDuringCallback);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

TEST_F(EventStartPopupTest, WithoutACallbackAcceptOnlyCloses) {
    // A null callback is allowed: accepting has to close the popup without trying to call it.
    EventStartPopup& popup = Open(nullptr);
    Tap(popup, popup.acceptButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

TEST_F(EventStartPopupTest, TheCloseButtonAndTheBackKeyCloseWithoutTheCallback) {
    EventStartPopup& tapped = Open();
    Tap(tapped, tapped.closeButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);

    // The tap has closed the first popup, so the back key needs a new one. The count is checked
    // once at the end and covers both ways of closing.
    Open();
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_FALSE(InputDeviceBackButton::isPressed()) << "the press is consumed";
    EXPECT_EQ(mPressedOk, 0);
}

TEST_F(EventStartPopupTest, OneTapOnBothButtonsLeavesOpenThePopupTheCallbackOpened) {
    // The callback opens the next popup while the click on the old one is still being handled.
    EventStartPopup& popup = Open([this] {
        ++mPressedOk;
        PopupManager::Open<NotificationPopup>(mCamera, "Next", nullptr);
    });
    const glm::vec3 close = popup.closeButton()->position();
    // The accept button is moved onto the close button, 0.01 apart in z, so that one ray meets
    // both. The close position is read beforehand and serves as the tap's target.
    popup.acceptButton()->SetPosition(close + glm::vec3(0.0f, 0.0f, 0.01f));
    Tap(popup, close);
    EXPECT_EQ(mPressedOk, 1);
    ASSERT_NE(PopupManager::currentPopup(), nullptr);
    // Had the close button also acted after the callback, it would have closed the notification,
    // which is by then the current popup.
    EXPECT_EQ(PopupManager::currentPopup()->className(), "NotificationPopup");
}

}  // namespace
}  // namespace grim
