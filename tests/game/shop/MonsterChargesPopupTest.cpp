/*
 * Checks the popup that shows the monster charges and offers more for gems: its layout against the
 * camera's view, the two lines it writes on each update, and its two buttons. The texts follow the
 * active profile, so tests change the profile, run PopupManager::Update and read the text back.
 * Taps go straight to the popup as rays. Buying is left to the callback given at opening, so the
 * tests count its calls and expect gems and charges to stay as they were.
 */
#include "game/shop/MonsterChargesPopup.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GuiSpace.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/TimeManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/states/RootGameScript.h"
#include "tests/game/framework/gui/WidgetFixture.h"
#include "tests/game/screens/run/RunScreensFixture.h"

namespace grim {
namespace {

class MonsterChargesPopupTest : public test::RunScreensFixture {
protected:
    // The popup and time managers are set up here, before a test body can open a popup or run an
    // update.
    MonsterChargesPopupTest() {
        PopupManager::Initialize({}, {});
        TimeManager::Initialize(RootGameScript::TimeSources());
    }

    MonsterChargesPopup& Open() {
        // The callback only counts, so a press of the buy button shows up in mBuyPresses and
        // nowhere else.
        return PopupManager::Open<MonsterChargesPopup>(mCamera, [this] { ++mBuyPresses; });
    }
    void Tap(MonsterChargesPopup& ioPopup, const glm::vec3& iWorld) { ioPopup.OnInputClick(RayAt(iWorld)); }

    int mBuyPresses = 0;
};

TEST_F(MonsterChargesPopupTest, ItIsLaidOutOnABackplateAsWideAsTheViewAndNearlyHalfAsHigh) {
    MonsterChargesPopup& popup = Open();
    const glm::vec2 view = GuiBuilders::ViewSize(*mCamera);
    const float w = view.x;
    // The frame takes 0.45 of the view's height: a view 2 units high gives h = 0.9, with the
    // frame's top edge at 0.45 and its bottom edge at -0.45.
    const float h = 0.45f * view.y;
    EXPECT_EQ(popup.popupName(), "Monster Charges Popup");
    EXPECT_EQ(popup.root()->name(), "Popup (Monster Charges Popup) Root");
    // The plate's transform stands at (w/2, h/2) and not at the middle of the view, so its extent
    // is read from the renderer's bounds below.
    test::ExpectNear(popup.backplate()->transform().position(), {w / 2.0f, h / 2.0f, -0.5f});
    const Bounds frame = popup.backplate()->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(frame.size().x, w, 1e-4f);
    EXPECT_NEAR(frame.size().y, h, 1e-4f);

    // The close button sits in the frame's top-right corner, the picture on its bottom-left one.
    const Bounds close = popup.closeButton()->bounds();
    // The button's outer edges are inset by 0.02 from the side and 0.03 from the top. Comparing
    // edges instead of centres keeps the check independent of the button's own size.
    EXPECT_NEAR(close.max().x, w / 2.0f - 0.02f, 1e-4f);
    EXPECT_NEAR(close.max().y, h / 2.0f - 0.03f, 1e-4f);
    const Bounds picture = popup.monsterPicture()->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(picture.min().x, -w / 2.0f, 1e-4f);
    EXPECT_NEAR(picture.min().y, -h / 2.0f, 1e-4f);
    EXPECT_NEAR(picture.center.z, -0.55f, 1e-4f);

    // The buy button is placed on the frame's bottom edge, and its icon and price share that
    // height. Depth goes from the plate at -0.5 through the picture at -0.55 and the button at
    // -0.6 to the icon and price at -0.61, so no two layers share a plane.
    test::ExpectNear(popup.buyButton()->position(), {0.0f, -h / 2.0f, -0.6f});
    test::ExpectNear(popup.gemIcon()->transform().position(), {-0.0647f, -h / 2.0f, -0.61f});
    test::ExpectNear(popup.gemPrice()->transform().position(), {0.051f, -h / 2.0f, -0.61f});
    test::ExpectNear(popup.headerText()->transform().position(), {0.0f, h / 2.0f - 0.05f, -0.6f});
    test::ExpectNear(popup.chargesText()->transform().position(), {0.0f, -0.143f, -0.6f});
    test::ExpectNear(popup.chargesTimeText()->transform().position(), {0.0f, 0.055f, -0.6f});

    EXPECT_EQ(popup.gemIcon()->name(), "Stats Indicator GemIcon");
    EXPECT_EQ(popup.gemIcon()->layer(), GuiSpace::Layer);
    EXPECT_EQ(popup.headerText()->text(), "Release Your Inner\nMonster");
    EXPECT_EQ(popup.headerText()->anchor(), TextAnchor::UpperCenter);
    EXPECT_EQ(popup.gemPrice()->text(), "3");
    // These scales are small, so the tolerance is too: 1e-4, as used for the positions, would be
    // nearly one percent of the second one.
    EXPECT_NEAR(popup.chargesText()->transform().localScale().x, 0.02205726f, 1e-7f);
    EXPECT_NEAR(popup.chargesTimeText()->transform().localScale().x, 0.01079238f, 1e-7f);
    EXPECT_EQ(popup.chargesText()->text(), "") << "nothing is written before the first update";
    // The shown count starts at -1, a value no real count has, so that a count of 0 still differs
    // from it at the first update and gets written.
    EXPECT_EQ(popup.chargesDisplay(), -1);
}

TEST_F(MonsterChargesPopupTest, TheFirstUpdateWritesTheCountEvenWhenItIsZero) {
    struct Case {
        int charges;
        const char* text;
    };
    // The charges are set before a new popup is opened for each case. The case of 0 is the one
    // that would fail if the shown count started at 0, since the text would then stay empty.
    for (const Case& c : {Case{0, "0/5"}, Case{3, "3/5"}, Case{5, "5/5"}}) {
        ProfileManager::profile()->monsterCharges = c.charges;
        MonsterChargesPopup& popup = Open();
        PopupManager::Update(0.02f);
        EXPECT_EQ(popup.chargesText()->text(), c.text) << c.charges;
        EXPECT_EQ(popup.chargesDisplay(), c.charges);
    }
}

TEST_F(MonsterChargesPopupTest, TheCountIsWrittenOnlyWhenItChanges) {
    ProfileManager::profile()->monsterCharges = 2;
    MonsterChargesPopup& popup = Open();
    PopupManager::Update(0.02f);
    // The text is overwritten behind the popup's back. If the next update wrote the count again
    // without a change, this marker would be replaced by "2/5".
    popup.chargesText()->SetText("stale");
    PopupManager::Update(0.02f);
    EXPECT_EQ(popup.chargesText()->text(), "stale");
    ProfileManager::profile()->monsterCharges = 4;
    PopupManager::Update(0.02f);
    EXPECT_EQ(popup.chargesText()->text(), "4/5");
}

TEST_F(MonsterChargesPopupTest, TheRechargeLineReadsFullyRechargedOrAWaitThatNeverCountsDown) {
    MonsterChargesPopup& popup = Open();
    // The flag is changed after the popup was opened, so the line has to be taken from the profile
    // at each update and not once at opening.
    ProfileManager::profile()->monsterRechargeEnabled = false;
    PopupManager::Update(0.02f);
    EXPECT_EQ(popup.chargesTimeText()->text(), "Fully Recharged");
    ProfileManager::profile()->monsterRechargeEnabled = true;
    // Three updates of a whole second each would move a real countdown; the line must read the
    // same after every one.
    for (int frame = 0; frame < 3; ++frame) {
        PopupManager::Update(1.0f);
        EXPECT_EQ(popup.chargesTimeText()->text(), "Wait 00:00");
    }
    ProfileManager::profile()->monsterRechargeEnabled = false;
    PopupManager::Update(0.02f);
    EXPECT_EQ(popup.chargesTimeText()->text(), "Fully Recharged");
}

TEST_F(MonsterChargesPopupTest, TheBuyButtonOnlyRunsTheCallbackAndTheCloseButtonOnlyCloses) {
    ProfileManager::profile()->gems = 10;
    ProfileManager::profile()->monsterCharges = 1;
    MonsterChargesPopup& popup = Open();
    PopupManager::Update(0.02f);
    // This point is at mid-width and above the middle, while the buy button is on the bottom edge
    // and the close button in the top-right corner.
    Tap(popup, {0.0f, 0.3f, -0.6f});
    EXPECT_EQ(mBuyPresses, 0) << "a tap beside the buttons";
    Tap(popup, popup.buyButton()->bounds().center);
    EXPECT_EQ(mBuyPresses, 1);
    // A buy press leaves the popup up, so closing it after a purchase is for the callback's owner
    // to do.
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
    EXPECT_EQ(ProfileManager::profile()->gems, 10) << "nothing is bought here";
    EXPECT_EQ(ProfileManager::profile()->monsterCharges, 1);
    Tap(popup, popup.closeButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(mBuyPresses, 1);
}

TEST_F(MonsterChargesPopupTest, OneTapOnBothButtonsClosesThePopupAndRunsTheCallback) {
    bool openDuringCallback = true;
    // Opened without the fixture's helper, because this callback also has to note whether the
    // popup was still current when it ran.
    MonsterChargesPopup& overlapped = PopupManager::Open<MonsterChargesPopup>(mCamera, [&] {
        ++mBuyPresses;
        openDuringCallback = PopupManager::currentPopup() != nullptr;
    });
    const glm::vec3 close = overlapped.closeButton()->position();
    // The buy button is moved onto the close button, 0.01 apart in depth, so that one ray passes
    // through both. The position was copied first, so the tap lands on the same spot.
    overlapped.buyButton()->SetPosition(close + glm::vec3(0.0f, 0.0f, 0.01f));
    Tap(overlapped, close);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(mBuyPresses, 1);
    EXPECT_FALSE(openDuringCallback) << "the close comes first";
}

TEST_F(MonsterChargesPopupTest, TheBackKeyLeavesItOpenAndUnconsumed) {
    MonsterChargesPopup& popup = Open();
    // Without this, the popup might stay open merely because its close button was disabled, and
    // the test would prove nothing about the back key.
    ASSERT_TRUE(popup.closeButton()->enabled());
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.02f);
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
    // The press is still reported after the update, so other code that asks for it in the same
    // frame can act on it.
    EXPECT_TRUE(InputDeviceBackButton::isPressed());
}

TEST_F(MonsterChargesPopupTest, ACallbackOfNoneMakesTheBuyButtonDoNothing) {
    // With no callback to run, the press must pass without a call; the popup still being current
    // shows that it neither failed nor closed.
    MonsterChargesPopup& popup = PopupManager::Open<MonsterChargesPopup>(mCamera, nullptr);
    Tap(popup, popup.buyButton()->bounds().center);
    EXPECT_EQ(PopupManager::currentPopup(), &popup);
}

}  // namespace
}  // namespace grim
