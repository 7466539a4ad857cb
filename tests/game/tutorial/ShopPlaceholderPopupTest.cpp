/*
 * Opens the shop placeholder through PopupManager, checks its frame, texts and button, and then
 * closes it in each of three ways. Taps and frames go through the manager, which decides whether a
 * popup is still enabled.
 */
#include "game/tutorial/ShopPlaceholderPopup.h"

#include <gtest/gtest.h>

#include "game/framework/GameContext.h"
#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/tutorial/PlaceholderPopupFixture.h"

namespace grim {
namespace {

using test::ExpectNear;

class ShopPlaceholderPopupTest : public test::PlaceholderPopupFixture {};

TEST_F(ShopPlaceholderPopupTest, TheFrameSpansTheViewWithTheHeaderMessageAndButtonsOnIt) {
    ShopPlaceholderPopup& popup = PopupManager::Open<ShopPlaceholderPopup>(mCamera, "Chests come soon");
    ExpectLayout(popup);
    EXPECT_EQ(popup.headerText()->text(), "Shop Placeholder");
    EXPECT_EQ(popup.messageText()->text(), "Chests come soon");
    EXPECT_EQ(popup.buttonText()->text(), "OK");
    EXPECT_EQ(popup.buttonText()->color(), Color::FromBytes(83, 137, 1, 255));
    ExpectNear(popup.headerText()->transform().localScale(), glm::vec3(0.01349906f));
    ExpectNear(popup.messageText()->transform().localScale(), glm::vec3(0.02205726f));
    EXPECT_NEAR(popup.okButton()->bounds().size().y, 0.15f, 1e-5f);
    EXPECT_EQ(popup.okButton()->texture()->path(), ShopPlaceholderPopup::OkButtonTextureLocation);
    EXPECT_TRUE(popup.background());
}

TEST_F(ShopPlaceholderPopupTest, TheCloseButtonTheOkButtonAndTheBackKeyEachCloseIt) {
    for (const char* way : {"close", "ok", "back key"}) {
        SCOPED_TRACE(way);
        ShopPlaceholderPopup& popup = PopupManager::Open<ShopPlaceholderPopup>(mCamera, "");
        // This is the message's position in the layout. The tap shows that the popup ignores
        // touches beside its buttons, so the closing below is due to the chosen way.
        Tap({0.0f, 0.055f, 0.0f});
        ASSERT_TRUE(PopupManager::isEnabled()) << "a tap on the message does nothing";
        // Converting to std::string compares the characters; two const char pointers would compare
        // addresses.
        if (std::string(way) == "back key") {
            // The flag is set directly in the shared state, and the next Update reads it and
            // clears it, so one press closes one popup.
            GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
            PopupManager::Update(0.016f);
            EXPECT_FALSE(InputDeviceBackButton::isPressed()) << "the press is consumed";
        } else {
            Tap(popup.buttons().Find(way)->position());
        }
        EXPECT_FALSE(PopupManager::isEnabled());
    }
}

}  // namespace
}  // namespace grim
