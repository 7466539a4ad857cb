#include "game/shop/ShopChestOpenPopup.h"

#include <gtest/gtest.h>

#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Display = ShopChestOpenPopup::DisplayState;
using Single = ShopChestOpenPopup::SingleRewardState;

class ShopChestOpenPopupTest : public test::ShopFixture {
protected:
    ShopChestOpenPopupTest() { WriteTexture("Gui/Prorotype/Buttons/Button_New_OrangeSuperWide", 256, 64); }
    ShopChestOpenPopup& Open(std::vector<PC> iRewards, std::function<void()> iOnEnd = nullptr) {
        return PopupManager::Open<ShopChestOpenPopup>(mCamera, ChestType::Silver, std::move(iRewards), std::move(iOnEnd));
    }
    void TapChest(ShopChestOpenPopup& ioPopup) { ioPopup.OnInputClick(TapAt(*mCamera, ioPopup.chestButton().bounds().center)); }
    void TapCollect(ShopChestOpenPopup& ioPopup) { ioPopup.OnInputClick(TapAt(*mCamera, ioPopup.collectButton().bounds().center)); }
    static void Frames(int iCount, float iDeltaTime = 0.0625f) {
        for (int i = 0; i < iCount; ++i) PopupManager::Update(iDeltaTime);
    }
};

TEST_F(ShopChestOpenPopupTest, ThreeTapsOpenTheChestEachRewardWaitsForATapAndCollectingEndsOnceAfterTheDestruction) {
    int ended = 0;
    bool openAtEnd = true;
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250), PC(Resource::Keys, 1)}, [&] {
        ++ended;
        openAtEnd = PopupManager::currentPopup() != nullptr;
    });
    EXPECT_EQ(popup.popupName(), "Shop Chest");
    TapChest(popup);
    TapChest(popup);
    Frames(3);
    EXPECT_EQ(popup.displayState(), Display::ChestClosed);
    TapChest(popup);
    Frames(1);
    EXPECT_EQ(popup.displayState(), Display::ChestOpen);
    // Taps while the chest bursts open are discarded when the first reward comes out.
    TapChest(popup);
    Frames(16);
    EXPECT_EQ(popup.displayState(), Display::ChestOpen);
    Frames(1);
    ASSERT_EQ(popup.displayState(), Display::SingleReward);
    EXPECT_EQ(popup.activeRewardIndex(), 0);
    EXPECT_EQ(popup.chestTaps(), 0);
    Frames(8);
    EXPECT_EQ(popup.singleRewardState(), Single::WaitingForTap);
    Frames(40);
    EXPECT_EQ(popup.singleRewardState(), Single::WaitingForTap) << "the wait ends only by a tap";
    TapChest(popup);
    Frames(1);
    EXPECT_EQ(popup.singleRewardState(), Single::AnimateOut);
    Frames(5);
    EXPECT_EQ(popup.activeRewardIndex(), 1);
    EXPECT_EQ(popup.singleRewardState(), Single::AnimateIn);
    // A tap while the reward comes out ends the following wait at once.
    TapChest(popup);
    Frames(9);
    EXPECT_EQ(popup.singleRewardState(), Single::AnimateOut);
    Frames(5);
    ASSERT_EQ(popup.displayState(), Display::RewardSummery);
    EXPECT_FALSE(popup.collectButton().enabled()) << "until the summary's first frame";
    Frames(1);
    EXPECT_TRUE(popup.collectButton().enabled());
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    Frames(2);
    EXPECT_EQ(PopupManager::currentPopup(), &popup) << "the back key is ignored";
    TapCollect(popup);
    EXPECT_EQ(popup.displayState(), Display::CollectingExiting);
    Frames(14);
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(openAtEnd);
}

TEST_F(ShopChestOpenPopupTest, TheCollectButtonDoesNothingBeforeTheSummaryAndTheShakeIsCappedAndDecays) {
    ShopChestOpenPopup& popup = Open({PC(Resource::Coins, 250)});
    EXPECT_FALSE(popup.collectButton().enabled());
    TapCollect(popup);
    EXPECT_EQ(popup.displayState(), Display::ChestClosed);
    for (int i = 0; i < 2; ++i) TapChest(popup);
    EXPECT_FLOAT_EQ(popup.shakePower(), 0.02f);
    for (int i = 0; i < 3; ++i) TapChest(popup);
    EXPECT_FLOAT_EQ(popup.shakePower(), ShopChestOpenPopup::MaxShakePower);
    PopupManager::Update(0.1f);
    EXPECT_NEAR(popup.shakePower(), 0.03f * 0.6f, 1e-6f);
}

TEST(ShopChestOpenPopupSummaryTest, TheFirstHalfRoundedUpStandsOnTopInCentredRows) {
    const glm::vec2 icon{0.1f, 0.1f};
    const struct {
        int count;
        int top;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.count);
        int onTop = 0;
        float topSum = 0.0f;
        float bottomSum = 0.0f;
        for (int i = 0; i < entry.count; ++i) {
            const glm::vec2 place = ShopChestOpenPopup::SummeryPosition(i, entry.count, icon);
            if (place.y >= 0.4f) {
                ++onTop;
                topSum += place.x;
            } else {
                bottomSum += place.x;
            }
        }
        EXPECT_EQ(onTop, entry.top);
        EXPECT_NEAR(topSum / entry.top, 0.0f, 1e-5f) << "the top row is centred";
        if (entry.count == 4) {
            EXPECT_NEAR(bottomSum / 2.0f, 0.0f, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(ShopChestOpenPopup::SummeryPosition(0, 1, icon).y, 0.4f) << "a single reward sits on the middle line";
    EXPECT_FLOAT_EQ(ShopChestOpenPopup::SummeryPosition(1, 3, icon).x - ShopChestOpenPopup::SummeryPosition(0, 3, icon).x, 0.14f);
}

}  // namespace
}  // namespace grim
