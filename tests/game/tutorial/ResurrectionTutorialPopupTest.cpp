/*
 * Opens the resurrection popup through PopupManager and checks that it keeps the shop
 * placeholder's layout and its two closing buttons under a header and root name of its own.
 */
#include "game/tutorial/ResurrectionTutorialPopup.h"

#include <gtest/gtest.h>

#include "tests/game/tutorial/PlaceholderPopupFixture.h"

namespace grim {
namespace {

class ResurrectionTutorialPopupTest : public test::PlaceholderPopupFixture {};

TEST_F(ResurrectionTutorialPopupTest, ItIsTheShopPlaceholderUnderItsOwnHeader) {
    ResurrectionTutorialPopup& popup = PopupManager::Open<ResurrectionTutorialPopup>(mCamera, "Come back to life");
    ExpectLayout(popup);
    EXPECT_EQ(popup.headerText()->text(), "Resurrection Placeholder");
    EXPECT_EQ(popup.root()->name(), "Popup (Resurrection Placeholder) Root");
    EXPECT_EQ(popup.messageText()->text(), "Come back to life");
}

TEST_F(ResurrectionTutorialPopupTest, BothButtonsCloseIt) {
    for (const char* button : {"close", "ok"}) {
        SCOPED_TRACE(button);
        // The previous pass has closed its popup, so each button is tried on a fresh one, tapped
        // at its world position.
        ResurrectionTutorialPopup& popup = PopupManager::Open<ResurrectionTutorialPopup>(mCamera, "");
        Tap(popup.buttons().Find(button)->position());
        EXPECT_FALSE(PopupManager::isEnabled());
    }
}

}  // namespace
}  // namespace grim
