/*
 * Checks the popup that tells the player of a gem reward: its message, the pop-in of its picture
 * and the way it closes. The tests drive time by hand through the popup manager's update and read
 * the picture's scale after each step. Showing the reward and crediting it are separate matters,
 * as the profile's gems stay as they were.
 */
#include "game/shop/GemRewardPopup.h"

#include <gtest/gtest.h>

#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/shop/RewardPopupFixture.h"

namespace grim {
namespace {

class GemRewardPopupTest : public test::RewardPopupFixture {};

TEST_F(GemRewardPopupTest, TheMessageNamesTheGemsAndNothingIsCredited) {
    EXPECT_EQ(GemRewardPopup::Message(20), "You got 20 gems! 20 gems!");
    // A start other than 0 lets the last check notice both an added reward and a reset.
    Profile().gems = 4;
    GemRewardPopup& popup = PopupManager::Open<GemRewardPopup>(mCamera, 20, nullptr);
    EXPECT_EQ(popup.headerText()->text(), "You got 20 gems! 20 gems!");
    EXPECT_EQ(popup.popupName(), "Tutorial Gem Reward");
    EXPECT_EQ(popup.chestPicture()->name(), "Gem Picture");
    EXPECT_FLOAT_EQ(popup.backgroundAlpha(), 1.35f) << "not clamped";
    EXPECT_EQ(popup.closeButton(), nullptr);
    Tap(popup, popup.acceptButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(Profile().gems, 4);
}

TEST_F(GemRewardPopupTest, ThePicturePopsInOverEightTenthsOfASecondFromFullScale) {
    GemRewardPopup& popup = PopupManager::Open<GemRewardPopup>(mCamera, 2, nullptr);
    EXPECT_FLOAT_EQ(PictureScale(popup), 1.0f) << "full scale until the first update";
    test::ExpectNear(popup.chestPicture()->transform().localPosition(), {0.02f, 0.17f, -0.488f});
    test::ExpectNear(popup.glowRays()->transform().localPosition(), {-0.01f, 0.12f, -0.478f});
    // An update of zero length is enough to put the animation at its start, where the scale is 0.
    PopupManager::Update(0.0f);
    EXPECT_NEAR(PictureScale(popup), 0.0f, 1e-5f);
    float largest = 0.0f;
    // Forty steps of 0.02 make the 0.8 seconds of the pop-in. The largest scale is kept because
    // the overshoot is over by the last step.
    for (int frame = 0; frame < 40; ++frame) {
        PopupManager::Update(0.02f);
        largest = std::max(largest, PictureScale(popup));
    }
    EXPECT_GT(largest, 1.05f) << "it overshoots";
    EXPECT_NEAR(PictureScale(popup), 1.0f, 1e-5f);
    PopupManager::Update(0.5f);
    EXPECT_NEAR(PictureScale(popup), 1.0f, 1e-5f);
    // The updates add up to 0 + 0.8 + 0.5 = 1.3.
    EXPECT_NEAR(popup.lifeTime(), 1.3f, 1e-4f);
}

TEST_F(GemRewardPopupTest, OnlyTheAcceptButtonClosesItAndTheCallbackRunsOnceAfterward) {
    int calls = 0;
    bool openDuringCallback = true;
    GemRewardPopup& popup = PopupManager::Open<GemRewardPopup>(mCamera, 2, [&] {
        ++calls;
        // Must be read before the next popup is opened, or that one would count as still open.
        openDuringCallback = PopupManager::currentPopup() != nullptr;
        // The callback may open the next popup.
        PopupManager::Open<GemRewardPopup>(mCamera, 3, nullptr);
    });
    Tap(popup, {0.0f, 0.8f, 0.0f});
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    EXPECT_EQ(PopupManager::currentPopup(), &popup) << "the back key does nothing";
    EXPECT_EQ(calls, 0);
    Tap(popup, popup.acceptButton()->bounds().center);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(openDuringCallback);
    auto* next = dynamic_cast<GemRewardPopup*>(PopupManager::currentPopup());
    ASSERT_NE(next, nullptr);
    // The new popup is a separate object and remains current after the tap, so closing the old one
    // did not take it along.
    EXPECT_NE(next, &popup);
    EXPECT_EQ(next->headerText()->text(), "You got 3 gems! 3 gems!");
}

}  // namespace
}  // namespace grim
