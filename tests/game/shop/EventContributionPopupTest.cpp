/*
 * Checks the popup that shows a gathered contribution and lets the player send it or put it off:
 * its layout, what its two buttons do, the back key and the least contribution by event type. The
 * tests open it through the popup manager and tap it by handing rays to its click handler. Results
 * are read from the manager's current popup and from two fields that the accept callback sets.
 */
#include "game/shop/EventContributionPopup.h"

#include <gtest/gtest.h>

#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/shop/EventPopupFixture.h"

namespace grim {
namespace {

class EventContributionPopupTest : public test::EventPopupFixture {
protected:
    EventContributionPopup& Open() {
        return PopupManager::Open<EventContributionPopup>(mCamera, [this] {
            ++mPressedOk;
            // Records whether the manager still had a popup when the callback ran, which shows the
            // order of closing and calling back.
            mOpenDuringCallback = PopupManager::currentPopup() != nullptr;
        });
    }
    void Tap(EventContributionPopup& ioPopup, const glm::vec3& iWorld) { ioPopup.OnInputClick(RayAt(iWorld)); }

    int mPressedOk = 0;
    // Starts as true, so the order check cannot pass unless the callback has run and cleared it.
    bool mOpenDuringCallback = true;
};

TEST_F(EventContributionPopupTest, ItShowsTheGatheredContributionBetweenTheSendAndLaterButtons) {
    Profile().accumulatedEventContribution = 1234;
    EventContributionPopup& popup = Open();
    const float w = ViewWidth();
    EXPECT_EQ(popup.popupName(), "Event Contribution");
    EXPECT_EQ(popup.closeButton(), nullptr);
    EXPECT_EQ(popup.messageText()->text(), TextManager::GetText("PopUp_Event_Contribution"));
    test::ExpectNear(LocalScale(popup.messageText()->sceneObject().ref()), glm::vec3(0.01483603f));
    test::ExpectNear(popup.messageText()->transform().position(), {0.0f, 0.215f, -0.6f});
    test::ExpectNear(popup.headerText()->localPosition(), {0.0f, 0.294f, -0.6f});
    test::ExpectNear(popup.headerText()->localScale(), glm::vec3(0.012f));

    EXPECT_EQ(popup.contributionPrefixText()->text(), TextManager::GetText("PopUp_Event_Contribution_Prefix"));
    EXPECT_EQ(popup.contributionPrefixText()->color(), Color::FromBytes(221, 213, 44, 255));
    test::ExpectNear(popup.contributionPrefixText()->localPosition(), {0.082f, -0.038f, -0.623f});
    EXPECT_EQ(popup.contributionText()->text(), "1234");
    test::ExpectNear(popup.contributionText()->localPosition(), {0.088f, -0.136f, -0.77f});
    EXPECT_EQ(popup.contributionCounterBackplate()->name(), "Indicator Backplate");
    test::ExpectNear(LocalScale(popup.contributionCounterBackplate()), glm::vec3(0.22f));
    test::ExpectNear(popup.contributionCounterBackplate()->transform().localPosition(), {0.0f, -0.143f, -0.6f});
    EXPECT_EQ(popup.picture()->name(), "Event Picture");
    test::ExpectNear(popup.picture()->transform().localPosition(), {w / 2.0f - 0.07f, -0.097f, -0.55f});

    const Bounds frame = FrameBounds(popup);
    EXPECT_NEAR(frame.size().y, 0.8f, 1e-4f);
    // The buttons stand 0.23 of the view width to the right and left of the centre (0.5 - 0.27),
    // at minus half the frame's height of 0.8.
    test::ExpectNear(popup.acceptButton()->position(), {w / 2.0f - 0.27f * w, -0.4f, -0.6f});
    test::ExpectNear(popup.declineButton()->position(), {-w / 2.0f + 0.27f * w, -0.4f, -0.6f});
    EXPECT_EQ(popup.acceptButton()->button().texture()->path(), GuiComplexButton::GetTextureLocation(ButtonTexture::Green));
    EXPECT_EQ(popup.declineButton()->button().texture()->path(), GuiComplexButton::GetTextureLocation(ButtonTexture::Blue));
    EXPECT_EQ(Label(*popup.acceptButton()), TextManager::GetText("Button_EVENT"));
    EXPECT_EQ(Label(*popup.declineButton()), TextManager::GetText("Button_LATER"));
}

TEST_F(EventContributionPopupTest, SendClosesThenRunsTheCallbackAndLaterOnlyCloses) {
    EventContributionPopup& sent = Open();
    Tap(sent, sent.acceptButton()->bounds().center);
    EXPECT_EQ(mPressedOk, 1);
    EXPECT_FALSE(mOpenDuringCallback);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);

    // The first popup is gone, so the second way out needs a new one; the count staying at 1 shows
    // that this button skips the callback.
    EventContributionPopup& later = Open();
    Tap(later, later.declineButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(mPressedOk, 1);
}

TEST_F(EventContributionPopupTest, TheBackKeyLeavesItOpen) {
    EventContributionPopup& popup = Open();
    // The press is set by hand in the shared input state. It is still there after the update, so
    // the popup neither closes on it nor consumes it.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
    EXPECT_TRUE(InputDeviceBackButton::isPressed());
}

TEST_F(EventContributionPopupTest, TheLeastContributionByEventTypeAndNoOfferAfterARun) {
    struct Case {
        int type;
        int minimum;
    };
    // Types 3, 4 and -1 share the highest minimum of 10000; the type is printed to tell which case
    // failed.
    for (const Case& c : {Case{0, 100}, Case{1, 1000}, Case{2, 10}, Case{3, 10000}, Case{4, 10000}, Case{-1, 10000}}) {
        EXPECT_EQ(EventContributionPopup::GetMinContribution(static_cast<EventData::EventType>(c.type)), c.minimum) << c.type;
    }
    // Asked with the profile as the fixture leaves it, as no contribution is set here.
    EXPECT_FALSE(EventContributionPopup::ShouldSpawnPopup());
}

}  // namespace
}  // namespace grim
