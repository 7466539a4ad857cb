/*
 * Runs the video, social page and rating suggestions directly, without a popup or a shop, and
 * checks the reward, the flags, the save, the opened addresses and the completion call.
 * StartPlatform chooses online or offline first, and the results are read straight after
 * ProcessAction, with no frame in between. The three differ offline: the video shows its notice
 * and never completes, while the other two show the notice and then complete.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/gui/NotificationPopup.h"
#include "game/shop/SuggestionLikeSocial.h"
#include "game/shop/SuggestionRateGame.h"
#include "game/shop/SuggestionWatchRV.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;

class SuggestionActionTest : public test::ShopFixture {
protected:
    // The callback writes to the fixture, so it counts across several actions until a test resets
    // mCompletions.
    std::function<void()> Completion() {
        return [this] { ++mCompletions; };
    }
    // The open popup's message when it is the no-connection notice; empty otherwise.
    static std::string Notice() {
        const auto* notice = dynamic_cast<NotificationPopup*>(PopupManager::currentPopup());
        return notice && notice->messageText() ? notice->messageText()->text() : std::string();
    }

    int mCompletions = 0;
};

TEST_F(SuggestionActionTest, TheVideoOnlineWithAndWithoutAVideoWatchedOrNot) {
    StartPlatform(true);
    // The last case sets watched to true although no video is loaded, to show that loaded is
    // decided first: nothing is shown, so nothing is paid.
    const struct {
        const char* name;
        bool loaded;
        bool watched;
        int shown;
        int gems;
        int completions;
    } cases[] = {
        {"watched", true, true, 1, 2, 1},
        {"not watched", true, false, 1, 0, 1},
        {"no video: nothing at all, not even the completion", false, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile().gems = 0;
        mCompletions = 0;
        mAds->loaded = c.loaded;
        mAds->watched = c.watched;
        // The ad double keeps its counter between cases, so it is cleared along with the gems and
        // the completions.
        mAds->shown = 0;
        SuggestionWatchRV action(PC(Resource::Gems, 2));
        SuggestionWatchRV::ProcessAction(mCamera, action, Completion());
        EXPECT_EQ(mAds->shown, c.shown);
        EXPECT_EQ(Profile().gems, c.gems);
        EXPECT_EQ(mCompletions, c.completions);
        EXPECT_EQ(PopupManager::currentPopup(), nullptr);
        const auto saved = Saved();
        // The save is compared only in the case that pays. In the later cases it may still be the
        // one written by the first, with 2 gems in it.
        if (c.gems > 0) {
            ASSERT_TRUE(saved) << "the reward is saved at once";
            EXPECT_EQ(saved->gems, c.gems);
        }
    }
    // Each run rewards again, and an empty completion is allowed.
    SuggestionWatchRV action(PC(Resource::Coins, 250));
    mAds->loaded = mAds->watched = true;
    Profile().coins = 10;
    SuggestionWatchRV::ProcessAction(mCamera, action, {});
    SuggestionWatchRV::ProcessAction(mCamera, action, {});
    // 10 + 250 + 250: the same action object pays in full both times.
    EXPECT_EQ(Profile().coins, 510);
}

TEST_F(SuggestionActionTest, TheVideoOfflineOnlyShowsTheNotice) {
    StartPlatform(false);
    SuggestionWatchRV action(PC(Resource::Keys, 1));
    SuggestionWatchRV::ProcessAction(mCamera, action, Completion());
    EXPECT_EQ(Notice(), "No internet");
    EXPECT_EQ(mAds->shown, 0);
    EXPECT_EQ(Profile().keys, 0);
    EXPECT_EQ(mCompletions, 0) << "a caller waiting for the completion gets no call";
}

TEST_F(SuggestionActionTest, TheSocialPageAndTheRatingOnlineRewardSetTheFlagAndOpenTheirAddress) {
    StartPlatform(true);
    SuggestionLikeSocial social(PC(Resource::Gems, 2));
    SuggestionLikeSocial::ProcessAction(mCamera, social, Completion());
    EXPECT_TRUE(Profile().userLikedSocialPage);
    // The two flags are separate: liking the page must not take away the rating row.
    EXPECT_FALSE(Profile().userRated);
    EXPECT_EQ(Profile().gems, 2);
    EXPECT_EQ(mCompletions, 1);
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{"https://social.test/page"});

    SuggestionRateGame rate(PC(Resource::Keys, 1));
    SuggestionRateGame::ProcessAction(mCamera, rate, Completion());
    EXPECT_TRUE(Profile().userRated);
    EXPECT_EQ(Profile().keys, 1);
    EXPECT_EQ(mCompletions, 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The list also shows that the addresses build up in the order of the actions.
    EXPECT_EQ(OpenedAddresses(), (std::vector<std::string>{"https://social.test/page", "https://store.test/game"}));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->userLikedSocialPage);
    EXPECT_TRUE(saved->userRated);
    EXPECT_EQ(saved->gems, 2);
    EXPECT_EQ(saved->keys, 1);

    // Every run rewards again; the flags only take the rows away.
    SuggestionRateGame::ProcessAction(mCamera, rate, {});
    EXPECT_EQ(Profile().keys, 2);
}

TEST_F(SuggestionActionTest, TheSocialPageAndTheRatingOfflineShowTheNoticeThenComplete) {
    StartPlatform(false);
    int noticeWhenCompleted = 0;
    const auto completion = [&] {
        ++mCompletions;
        // The notice is looked up inside the callback, because the order of the two can only be
        // seen at the moment of the call.
        if (Notice() == "No internet") ++noticeWhenCompleted;
    };
    SuggestionLikeSocial social(PC(Resource::Gems, 2));
    SuggestionLikeSocial::ProcessAction(mCamera, social, completion);
    SuggestionRateGame rate(PC(Resource::Gems, 2));
    SuggestionRateGame::ProcessAction(mCamera, rate, completion);
    EXPECT_EQ(mCompletions, 2);
    EXPECT_EQ(noticeWhenCompleted, 2) << "the notice opens first";
    // Completing offline is not a success: no flag is set and nothing is paid, so both rows can be
    // offered again.
    EXPECT_FALSE(Profile().userLikedSocialPage);
    EXPECT_FALSE(Profile().userRated);
    EXPECT_EQ(Profile().gems, 0);
    EXPECT_TRUE(OpenedAddresses().empty());
}

TEST_F(SuggestionActionTest, AnEmptyAddressOpensNothingAndStillRewards) {
    StartPlatform(true);
    mPlatform->settings().Set(SettingKey::SocialAddress, "");
    SuggestionLikeSocial social(PC(Resource::Coins, 250));
    SuggestionLikeSocial::ProcessAction(mCamera, social, Completion());
    EXPECT_TRUE(OpenedAddresses().empty());
    // Reward and completion do not depend on a page having been opened.
    EXPECT_EQ(Profile().coins, 250);
    EXPECT_EQ(mCompletions, 1);
}

}  // namespace
}  // namespace grim
