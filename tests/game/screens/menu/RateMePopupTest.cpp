/*
 * Covers the popup that asks the player for a rating: when it is due, how it is built, and what
 * each way of leaving it records. The due check depends on the profile's play time, rated flag and
 * time of the last decline, measured against a wall clock that the test controls. Accepting sets
 * the flag and opens the store page, and the close button stores the current time; both save the
 * profile. The back key closes the popup without recording anything.
 */
#include "game/screens/menu/RateMePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Transform.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/gui/GuiButton.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

using test::ExpectNear;

class RateMePopupTest : public test::ShopFixture {
protected:
    // The pictures and the star's curve are written before any test opens the popup, which loads
    // them.
    RateMePopupTest() {
        WriteTexture(RateMePopup::StarTextureLocation, 64, 64);
        WriteTexture("Gui/Prorotype/Buttons/Button_New_GreenExtraWide", 256, 64);
        // The pulse reads the star's own clock.
        WriteText(std::string(RateMePopup::StarAnimationLocation) + ".json",
                  R"({"kind": "Template", "root": {"components": [{"type": "CurveConfig", "fields": {"curve": {"keys": )"
                  R"([[-1, -1, 1, 1], [3, 3, 1, 1]]}}}]}})");
    }

    RateMePopup& Open() { return PopupManager::Open<RateMePopup>(mCamera); }
    // Finds the open popup afresh at each call. The tap may close it, so a reference from Open
    // must not be used afterwards.
    void Tap(const char* iName) {
        RateMePopup* popup = dynamic_cast<RateMePopup*>(PopupManager::currentPopup());
        ASSERT_TRUE(popup);
        GuiButton* button = popup->buttons().Find(iName);
        ASSERT_TRUE(button);
        popup->OnInputClick(TapAt(*mCamera, button->position()));
    }
    std::vector<std::string> ButtonNames() const {
        std::vector<std::string> names;
        for (const auto& centre : PopupManager::currentPopup()->buttons().PixelCentres(*mCamera)) names.emplace_back(centre.name);
        return names;
    }

    // 2026-06-01T12:00:00Z.
    static constexpr int64_t Now = 639'160'560'000'000'000;
    // Stands still unless a test moves it, which makes exact comparisons of recorded times
    // possible.
    test::FakeWallClock mClock{Now, 0};
};

TEST_F(RateMePopupTest, DueFromFifteenMinutesOfPlayAndEighteenHoursAfterADecline) {
    const DateTime now = DateTime::UtcNow();
    // Both limits are inclusive: 15.0 minutes and 18.0 hours are due, 14.9 and 17.99 are not. A
    // decline one hour ahead gives an elapsed time of -1 hour, which is below 18, and a rating
    // outweighs everything else.
    const struct {
        const char* name;
        float minutes;
        std::optional<double> declinedHoursAgo;
        bool rated;
        bool due;
    } cases[] = {
        {"14.9 minutes, never declined", 14.9f, std::nullopt, false, false},
        {"15 minutes, never declined", 15.0f, std::nullopt, false, true},
        {"declined 17 hours ago", 60.0f, 17.0, false, false},
        {"declined 17.99 hours ago", 60.0f, 17.99, false, false},
        {"declined 18 hours ago", 60.0f, 18.0, false, true},
        {"declined in the future", 60.0f, -1.0, false, false},
        {"rated once", 60.0f, std::nullopt, true, false},
        {"rated, also after a decline", 60.0f, 30.0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile().totalPlayTimeMinutes = c.minutes;
        Profile().userRated = c.rated;
        // The minimum date stands for "never declined". A negative number of hours puts the
        // decline after now.
        Profile().mRateMeRequestTimestamp = c.declinedHoursAgo ? now - TimeSpan::FromHours(*c.declinedHoursAgo) : DateTime::MinValue;
        EXPECT_EQ(RateMePopup::ShouldSpawnRateMe(), c.due);
    }
}

TEST_F(RateMePopupTest, BuildsTheMessageAFiveStarRowAndItsTwoButtons) {
    RateMePopup& popup = Open();
    EXPECT_EQ(popup.popupName(), "Rate Me");
    EXPECT_EQ(popup.className(), "RateMePopup");
    ASSERT_TRUE(popup.messageText());
    EXPECT_EQ(popup.messageText()->text(), TextManager::GetText("PopUp_RateMe_Text"));
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"rate", "close"}));

    // A square picture on the unit plane: the laid-out star is as wide as its scale.
    const float h = RateMePopup::StarScale;
    for (size_t i = 0; i < RateMePopup::StarCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popup.star(i)->name(), "RateMe Star");
        const glm::vec3 at = popup.star(i)->transform().position();
        EXPECT_NEAR(at.y, -0.1f, 1e-5f);
        EXPECT_NEAR(at.z, -0.6f, 1e-5f);
        if (i > 0) {
            // Neighbouring centres are one star's width and a gap of 0.02 apart.
            EXPECT_NEAR(at.x - popup.star(i - 1)->transform().position().x, h + 0.02f, 1e-4f);
        }
    }
    // The row is centred.
    EXPECT_NEAR(popup.star(0)->transform().position().x, -popup.star(4)->transform().position().x, 1e-4f);
    // The popup takes 85 percent of the view's width; the close button sits 0.03 inside its right
    // edge.
    const float width = 0.85f * GuiBuilders::ViewSize(*mCamera).x;
    EXPECT_NEAR(popup.closeButton()->position().x, width / 2.0f - 0.03f, 1e-4f);
    EXPECT_LT(popup.acceptButton()->position().y, popup.closeButton()->position().y);
}

TEST_F(RateMePopupTest, TheStarsPulseOneAfterAnother) {
    RateMePopup& popup = Open();
    popup.Update(0.4f);
    EXPECT_NEAR(popup.animationTime(), 0.6f, 1e-5f);
    for (size_t i = 0; i < RateMePopup::StarCount; ++i) {
        SCOPED_TRACE(i);
        // Each star runs 0.2 behind the one before. At time 0.6 the scale factors are 0.6, 0.4,
        // 0.2, 0.0 and -0.2, the last still within the curve's keys.
        const float expected = RateMePopup::StarScale * (0.6f - 0.2f * static_cast<float>(i));
        EXPECT_NEAR(popup.star(i)->transform().localScale().x, expected, 1e-5f);
    }
}

TEST_F(RateMePopupTest, RatingOpensTheStorePageForGoodAndSaves) {
    StartPlatform(true);
    // Twenty minutes would make the request due, so the final check shows that the rated flag is
    // what stops it.
    Profile().totalPlayTimeMinutes = 20.0f;
    Open();
    Tap("rate");
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_TRUE(Profile().userRated);
    EXPECT_EQ(OpenedAddresses(), (std::vector<std::string>{"https://store.test/game"}));
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->userRated);
    EXPECT_FALSE(RateMePopup::ShouldSpawnRateMe());
}

TEST_F(RateMePopupTest, ClosingRecordsADeclineAndTheBackKeyDoesNot) {
    StartPlatform(true);
    Profile().totalPlayTimeMinutes = 20.0f;
    Open();
    Tap("close");
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_FALSE(Profile().userRated);
    EXPECT_TRUE(OpenedAddresses().empty());
    EXPECT_EQ(Profile().mRateMeRequestTimestamp.UtcTicks(), Now);
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mRateMeRequestTimestamp.UtcTicks(), Now);
    EXPECT_FALSE(RateMePopup::ShouldSpawnRateMe());
    // At the moment of the decline no time has passed, so the request is not due; moving the clock
    // by exactly 18 hours reaches the limit.
    mClock.utcTicks += TimeSpan::FromHours(18.0).Ticks();
    EXPECT_TRUE(RateMePopup::ShouldSpawnRateMe());

    // Clears the earlier decline, so that a new one made by the back key would be noticed.
    Profile().mRateMeRequestTimestamp = DateTime::MinValue;
    Open();
    // The key press is placed directly in the shared state, where the popup manager's update finds
    // it.
    GameContext::State<InputDeviceBackButton::State>().mButtonPressed = true;
    PopupManager::Update(0.0f);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(Profile().mRateMeRequestTimestamp.UtcTicks(), DateTime::MinValue.UtcTicks()) << "no decline recorded";
    EXPECT_TRUE(RateMePopup::ShouldSpawnRateMe()) << "the next end of a run asks again";
}

}  // namespace
}  // namespace grim
