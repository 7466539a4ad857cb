/*
 * Opens the popup through PopupManager, drives it with PopupManager::Update and taps it at world
 * points, reading the result from its accessors. One test follows the chest picture growing from
 * nothing to full size along with its texts, placement and glow. The other tries the ways out of
 * the popup and expects only the accept button to close it, with the callback run after the close
 * and the profile's keys unchanged.
 */
#include "game/shop/GetChestPopup.h"

#include <gtest/gtest.h>

#include "engine/assets/ShaderProperty.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/shop/RewardPopupFixture.h"

namespace grim {
namespace {

class GetChestPopupTest : public test::RewardPopupFixture {
protected:
    GetChestPopup& Open(std::function<void()> iOnClose = nullptr) {
        return PopupManager::Open<GetChestPopup>(mCamera, std::move(iOnClose), "Gui/Prorotype/Shop Gui/Chest_Wood", "A free chest!",
                                                 Color(0.0f, 0.5f, 0.8f, 1.0f));
    }
};

TEST_F(GetChestPopupTest, TheChestStartsHiddenAndPopsIn) {
    GetChestPopup& popup = Open();
    EXPECT_EQ(popup.popupName(), "Free Chest");
    EXPECT_EQ(popup.chestPicture()->name(), "Chest Picture");
    EXPECT_EQ(popup.headerText()->text(), "A free chest!");
    EXPECT_FLOAT_EQ(popup.backgroundAlpha(), 1.35f);
    EXPECT_NEAR(PictureScale(popup), 0.0f, 1e-5f) << "updated once with time 0";
    EXPECT_FLOAT_EQ(popup.lifeTime(), 0.0f);
    test::ExpectNear(popup.chestPicture()->transform().localPosition(), {-0.02f, 0.1f, -0.488f});
    // The negative x mirrors the rays; their size is 1.6 on every axis.
    test::ExpectNear(popup.glowRays()->transform().localScale(), {-1.6f, 1.6f, 1.6f});
    const auto& glow = popup.glowRays()->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(glow->GetColor(ShaderProperty::Color()), Color(0.0f, 0.5f, 0.8f, 1.0f));
    const float alpha = glow->GetFloat(ShaderProperty::Alpha());
    // The alpha is only held to a band, 0.7 give or take 0.15, with a small margin for float
    // rounding.
    EXPECT_GE(alpha, 0.55f - 1e-5f);
    EXPECT_LE(alpha, 0.85f + 1e-5f);
    // At 0.4 seconds the picture need only be past half size; at 0.8 it must have settled at
    // exactly 1.
    PopupManager::Update(0.4f);
    EXPECT_GT(PictureScale(popup), 0.5f);
    PopupManager::Update(0.4f);
    EXPECT_NEAR(PictureScale(popup), 1.0f, 1e-5f);
}

TEST_F(GetChestPopupTest, TheAcceptButtonClosesThenRunsTheCallbackAndNothingElseCloses) {
    int calls = 0;
    bool openDuringCallback = true;
    GetChestPopup& popup = Open([&] {
        ++calls;
        // Recorded inside the callback, because after the tap the popup is gone whichever of the
        // two came first.
        openDuringCallback = PopupManager::currentPopup() != nullptr;
    });
    Profile().keys = 1;
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    // The back key and this tap away from the button are both tried before the one check that the
    // popup is still open.
    Tap(popup, {0.4f, 0.8f, 0.0f});
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
    Tap(popup, popup.acceptButton()->bounds().center);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(openDuringCallback);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(Profile().keys, 1) << "nothing credited";
}

}  // namespace
}  // namespace grim
