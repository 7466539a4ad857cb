/*
 * Tests the bar that shows coins, gems and keys at the top of the menu. The tests write amounts
 * into the player profile, open the bar so that it copies them, then change the profile, the
 * obscured amounts or the close button and read back counters, text and positions. Counters catch
 * up with the profile through Update, one step per call whatever the delta, while the slide of the
 * close button does depend on the delta. A counter records each run of the cancel callback,
 * whether it came from the back key or from a click.
 */
#include "game/screens/menu/MenuResourceIndicator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/gui/GuiButton.h"
#include "tests/game/screens/menu/MenuFixture.h"

namespace grim {
namespace {

class MenuResourceIndicatorTest : public test::MenuFixture {
protected:
    MenuResourceIndicatorTest() {
        // The body runs after the member initialisers, so the camera and the bar already exist;
        // the bar is laid out here, before a test reads any position.
        mBar->UpdateGuiPositions(0.0f);
    }
    // Profile values, then the bar opened on them (snapped).
    void OpenAt(int iCoins, int iGems, int iKeys) {
        Profile().coins = iCoins;
        Profile().gems = iGems;
        Profile().keys = iKeys;
        // The amounts must be in the profile first, because enabling is what copies them into the
        // counters without stepping.
        mBar->SetEnable(true);
    }
    static std::string Text(const Ref<TextMesh>& iCounter) { return iCounter->text(); }

    Ref<Camera> mCamera = MakeGuiCamera();
    int mCancels = 0;
    // Declared after the camera and the counter: members initialise in declaration order, and the
    // bar takes the camera here along with a callback that writes to the counter.
    std::unique_ptr<MenuResourceIndicator> mBar = std::make_unique<MenuResourceIndicator>(mCamera, [this] { ++mCancels; });
};

TEST_F(MenuResourceIndicatorTest, TheStepGrowsWithTheDistanceToTheTarget) {
    // Rows sit on both sides of each threshold, and the threshold itself still belongs to the
    // smaller step: a distance of 1000 moves coins by 21 and gems by 8, 1001 by 52 and 16. Gems
    // stop growing at 16 while coins go on to 103 and 304. The last row, 2 to the power 40, does
    // not fit in 32 bits, so the distance has to stay 64-bit.
    const struct {
        int64_t distance;
        int coins;
        int gems;
    } cases[] = {{0, 21, 1},       {30, 21, 1},     {31, 21, 2},      {100, 21, 2},     {101, 21, 4},   {500, 21, 4},
                 {501, 21, 8},     {1000, 21, 8},   {1001, 52, 16},   {5000, 52, 16},   {5001, 103, 16}, {10000, 103, 16},
                 {10001, 304, 16}, {int64_t{1} << 40, 304, 16}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.distance);
        EXPECT_EQ(MenuResourceIndicator::CoinStep(entry.distance), entry.coins);
        EXPECT_EQ(MenuResourceIndicator::GemStep(entry.distance), entry.gems);
    }
}

TEST_F(MenuResourceIndicatorTest, CountersStepPerUpdateEvenAtDeltaZeroAndLandExactlyOnTheTarget) {
    OpenAt(3000, 700, 3);
    // A purchase of 2500 coins, all the gems and a gain of two keys.
    Profile().coins = 500;
    Profile().gems = 0;
    Profile().keys = 5;
    // Update number -> coins, gems shown after it.
    const struct {
        int update;
        int coins;
        int gems;
    } checkpoints[] = {{1, 2948, 692}, {25, 1700, 500},  {26, 1648, 496}, {29, 1492, 484}, {30, 1471, 480}, {76, 505, 296},
                       {77, 500, 292}, {125, 500, 100}, {126, 500, 98},  {160, 500, 30},  {161, 500, 29}, {190, 500, 0}};
    // Coins start 2500 away and fall by 52 an update until update 29 leaves 992 to go, where the
    // step drops to 21. Update 76 shows 505, and the remaining 5 is less than a step, so update 77
    // stops at 500 instead of passing it. Gems go down by 8, 4, 2 and finally 1, reaching 0 at
    // update 190.
    int update = 0;
    for (const auto& checkpoint : checkpoints) {
        // Runs only the updates missing since the previous row, so the count is cumulative across
        // the table.
        while (update < checkpoint.update) {
            mBar->Update(0.0f);
            ++update;
            if (update == 1) {
                EXPECT_EQ(mBar->keyDisplay(), 4) << "keys count one per update";
            }
        }
        SCOPED_TRACE(update);
        EXPECT_EQ(mBar->coinDisplay(), checkpoint.coins);
        EXPECT_EQ(mBar->gemDisplay(), checkpoint.gems);
    }
    EXPECT_EQ(mBar->keyDisplay(), 5);
    EXPECT_EQ(Text(mBar->coinCounter()), "500");
    EXPECT_EQ(Text(mBar->gemCounter()), "0");
    EXPECT_EQ(Text(mBar->keyCounter()), "5");
}

TEST_F(MenuResourceIndicatorTest, OpeningSnapsTheCountersToTheProfileAndHidesOnlyTheRoot) {
    OpenAt(123456, 42, 7);
    // No Update runs before these checks, so the values can only come from the snap on opening.
    EXPECT_EQ(mBar->coinDisplay(), 123456);
    EXPECT_EQ(Text(mBar->coinCounter()), "123456");
    EXPECT_EQ(Text(mBar->gemCounter()), "42");
    EXPECT_EQ(Text(mBar->keyCounter()), "7");
    EXPECT_TRUE(mBar->root()->activeSelf());
    mBar->SetEnable(false);
    EXPECT_FALSE(mBar->root()->activeSelf());
    EXPECT_TRUE(mBar->closeButton().gameObject()->activeSelf()) << "the close button hangs under the camera, not the root";
}

TEST_F(MenuResourceIndicatorTest, TheBackKeyIsTakenInEveryUpdateAndRunsTheCancelOnlyWithTheCloseButtonEnabled) {
    OpenAt(0, 0, 0);
    PressBackKey();
    // Even a delta of zero handles the key: the press is consumed and the cancel runs once.
    mBar->Update(0.0f);
    EXPECT_FALSE(InputDeviceBackButton::isPressed());
    EXPECT_EQ(mCancels, 1);
    mBar->SetCancelButtonEnabled(false);
    PressBackKey();
    mBar->Update(0.016f);
    EXPECT_FALSE(InputDeviceBackButton::isPressed()) << "consumed with the close button disabled too";
    EXPECT_EQ(mCancels, 1);
    // Without an active profile the bar does nothing at all.
    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    // With the button enabled again, the missing profile is the one thing left that can hold the
    // cancel back; the press also stays pending instead of being consumed.
    mBar->SetCancelButtonEnabled(true);
    PressBackKey();
    mBar->Update(0.016f);
    EXPECT_TRUE(InputDeviceBackButton::isPressed());
    EXPECT_EQ(mCancels, 1);
}

TEST_F(MenuResourceIndicatorTest, AClickOnTheEnabledCloseButtonRunsTheCancel) {
    OpenAt(0, 0, 0);
    GuiButton& close = mBar->closeButton();
    // The ray is taken once and used again after disabling, so the later release hits the same
    // spot and only the enabled flag differs.
    const Ray onClose = TapAt(*mCamera, close.bounds().center);
    mBar->OnInputRelease(TapAt(*mCamera, {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mCancels, 0);
    mBar->OnInputRelease(onClose);
    EXPECT_EQ(mCancels, 1);
    mBar->SetCancelButtonEnabled(false);
    EXPECT_FALSE(mBar->cancelButtonEnabled());
    mBar->OnInputRelease(onClose);
    // The direct call is gated by the same flag as the click, so neither adds to the count.
    mBar->OnCancelButtonPress();
    EXPECT_EQ(mCancels, 1);
}

TEST_F(MenuResourceIndicatorTest, TheCloseButtonSitsInTheTopRightCornerAndSlidesUpWhenHidden) {
    OpenAt(0, 0, 0);
    const glm::vec3 topRight = mCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const Bounds extended = mBar->closeButton().bounds();
    EXPECT_NEAR(extended.max().x, topRight.x - 0.015f, 1e-4f);
    EXPECT_NEAR(extended.max().y, topRight.y - 0.015f, 1e-4f);
    const float lowerEdge = mBar->iconBoundY();
    EXPECT_NEAR(lowerEdge, extended.min().y, 1e-5f);
    mBar->SetCloseButtonState(MenuResourceIndicator::CloseButtonState::Hidden);
    mBar->Update(0.0f);
    EXPECT_EQ(mBar->closeButton().bounds().center, extended.center) << "with delta 0 the button does not move";
    // 120 frames of 0.05 make 6 seconds, enough for the slide to settle within 0.001 of its end.
    for (int frame = 0; frame < 120; ++frame) mBar->Update(0.05f);
    EXPECT_NEAR(mBar->closeButton().bounds().center.y, extended.center.y + MenuResourceIndicator::CloseButtonHiddenOffset, 1e-3f);
    EXPECT_NEAR(mBar->iconBoundY(), lowerEdge, 1e-5f) << "the lower edge does not follow the hidden button";
    mBar->SetCloseButtonState(MenuResourceIndicator::CloseButtonState::Extended);
    for (int frame = 0; frame < 120; ++frame) mBar->Update(0.05f);
    EXPECT_NEAR(mBar->closeButton().bounds().center.y, extended.center.y, 1e-3f);
}

TEST_F(MenuResourceIndicatorTest, ObscuredAmountsAreSubtractedFromTheShownTextWithoutMovingAnything) {
    OpenAt(100, 0, 10);
    const glm::vec3 keyIcon = mBar->keyPosition();
    mBar->SetObscuredKeys(2);
    mBar->SetObscuredCoins(30);
    EXPECT_EQ(Text(mBar->keyCounter()), "8");
    EXPECT_EQ(Text(mBar->coinCounter()), "70");
    mBar->SetObscuredKeys(0);
    EXPECT_EQ(Text(mBar->keyCounter()), "10");
    // Coins are still obscured by 30 here, so their text is one digit shorter than at the start,
    // yet the key icon has not moved: a shorter text alone does not shift the layout.
    EXPECT_EQ(mBar->keyPosition(), keyIcon);
    EXPECT_EQ(mBar->keyDisplay(), 10);
}

TEST_F(MenuResourceIndicatorTest, TheIconsRunLeftToRightAndAWiderCoinCounterMovesTheOthers) {
    OpenAt(1, 1, 1);
    const glm::vec3 topLeft = mCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 key = mBar->keyPosition();
    EXPECT_NEAR(key.y, topLeft.y - 0.06f, 1e-5f);
    EXPECT_NEAR(key.z, -0.1f, 1e-5f);
    EXPECT_GT(key.x, topLeft.x + 0.2f);
    // Sets the shown amount directly, with no stepping, from one digit to seven; the key icon
    // stands to the right of the coins, so it has to give way.
    mBar->SetCoinDisplay(1000000);
    EXPECT_GT(mBar->keyPosition().x, key.x + 0.02f) << "a counter's width moves the next icons";
}

}  // namespace
}  // namespace grim
