/*
 * Checks the popup that ends a timed event: its texts, the placing of its three reward pictures,
 * and that its button closes it where the back key and a stray tap do not. Popups are opened
 * through the popup manager, and whether one is still open is read from the manager's current
 * popup.
 */
#include "game/shop/EventEndPopup.h"

#include <gtest/gtest.h>

#include "game/framework/InputDeviceBackButton.h"
#include "tests/game/shop/EventPopupFixture.h"

namespace grim {
namespace {

class EventEndPopupTest : public test::EventPopupFixture {
protected:
    EventEndPopup& Open() { return PopupManager::Open<EventEndPopup>(mCamera); }
};

TEST_F(EventEndPopupTest, ItCongratulatesUnderTheHeaderWithThreeRewardPictures) {
    EventEndPopup& popup = Open();
    EXPECT_EQ(popup.popupName(), "Event End");
    EXPECT_EQ(popup.closeButton(), nullptr);
    EXPECT_EQ(popup.messageText()->text(), TextManager::GetText("PopUp_Event_End"));
    test::ExpectNear(popup.messageText()->transform().position(), {0.0f, 0.357f, -0.6f});
    test::ExpectNear(popup.headerText()->localPosition(), {0.0f, 0.547f, -0.6f});
    EXPECT_EQ(popup.subHeaderText()->text(), TextManager::GetText("PopUp_Event_End_Congratulations"));
    EXPECT_EQ(popup.subHeaderText()->color(), Color::FromBytes(252, 209, 79, 255));
    test::ExpectNear(popup.subHeaderText()->localScale(), glm::vec3(0.01344796f));
    test::ExpectNear(popup.subHeaderText()->localPosition(), {0.0f, 0.435f, -0.6f});

    const glm::vec3 scales[] = {glm::vec3(0.5630373f), glm::vec3(0.6593602f), glm::vec3(0.6908135f)};
    const glm::vec3 places[] = {{0.087f, -0.3f, -0.55f}, {0.271f, -0.119f, -0.54f}, {-0.228f, -0.165f, -0.54f}};
    for (size_t i = 0; i < 3; ++i) {
        test::ExpectNear(LocalScale(popup.pictures()[i]), scales[i]);
        test::ExpectNear(popup.pictures()[i]->transform().localPosition(), places[i]);
    }
    // Angles are in degrees and run up to 270 here, so they are compared with a tolerance of their
    // own.
    test::ExpectNear(popup.pictures()[1]->transform().localEulerAngles(), {82.28505f, 270.0f, 90.0f}, 1e-3f);

    EXPECT_NEAR(FrameBounds(popup).size().y, 1.3f, 1e-4f);
    // The single button is centred, at minus half the frame's height of 1.3.
    test::ExpectNear(popup.acceptButton()->position(), {0.0f, -0.65f, -0.6f});
    EXPECT_EQ(Label(*popup.acceptButton()), TextManager::GetText("Button_FINISH"));
}

TEST_F(EventEndPopupTest, OnlyItsButtonClosesIt) {
    EventEndPopup& popup = Open();
    // One popup serves all three attempts, as the first two must leave it open. The button has to
    // come last because it closes the popup.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    EXPECT_EQ(PopupManager::currentPopup(), &popup) << "the back key";
    popup.OnInputClick(RayAt({0.0f, 0.2f, -0.6f}));
    EXPECT_EQ(PopupManager::currentPopup(), &popup) << "a tap beside the button";
    popup.OnInputClick(RayAt(popup.acceptButton()->bounds().center));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

}  // namespace
}  // namespace grim
