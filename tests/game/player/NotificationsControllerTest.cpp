/*
 * Checks when the free chest reminder is planned, with what text and delay, and which evening time
 * is picked for a language. A test loads the text table through ReadIn first, since the message
 * comes from it, and the chest tests also put a profile into the game context, because without one
 * nothing is planned. The wall clock is held at mNow, which makes the delays exact.
 */
#include "game/player/services/NotificationsController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/LocalNotifications.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/states/RootGameScript.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "tests/game/framework/ResourceFixture.h"
#include "tests/support/FakeWallClock.h"

namespace grim {
namespace {

class NotificationsControllerTest : public test::ResourceFixture {
protected:
    NotificationsControllerTest() {
        WriteText("Localization/Localization.csv", "Key,English,Russian\nNotification_FreeChest_0,Chest ready!,Sunduk!\n");
        TimeManager::Initialize(RootGameScript::TimeSources());
    }
    void ReadIn(const std::string& iLanguage) {
        TextManager::SetSystemLanguage(iLanguage);
        TextManager::Initialize();
    }

    GameContext mContext;
    const DateTime mNow{2026, 12, 27, 15, 0, 0};
    // Declared after mNow because members are initialized in declaration order and the clock takes
    // its ticks from it.
    test::FakeWallClock mClock{mNow.UtcTicks(), 0};
};

TEST_F(NotificationsControllerTest, TheFreeChestIsAnnouncedInTheReadersTextWhenItRecharges) {
    ReadIn("English");
    EXPECT_FALSE(NotificationsController::ScheduleFreeChest().has_value()) << "no profile";
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    PlayerProfile& profile = *ProfileManager::profile();
    profile.freeChestCharged = true;
    EXPECT_FALSE(NotificationsController::ScheduleFreeChest().has_value()) << "a charged chest needs no reminder";

    profile.freeChestCharged = false;
    // The delay is what is left of a four hour recharge: opened 40 minutes ago leaves 240 - 40 =
    // 200 minutes, opened just now leaves 240, and nine hours ago is overdue, which gives 0 and
    // not a negative delay.
    const struct {
        TimeSpan sinceOpened;
        int seconds;
    } cases[] = {{TimeSpan::FromMinutes(40), 200 * 60}, {TimeSpan::Zero, 240 * 60}, {TimeSpan::FromHours(9), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        profile.mFreeChestRechargeTimestamp = mNow - c.sinceOpened;
        const std::optional<NotificationsController::Notification> planned = NotificationsController::ScheduleFreeChest();
        ASSERT_TRUE(planned.has_value());
        EXPECT_EQ(planned->message, "Chest ready!");
        EXPECT_EQ(planned->timeInSeconds, c.seconds);
    }
    ReadIn("Russian");
    // The last case left the chest overdue, which still plans a notification, so the optional
    // holds a value here.
    EXPECT_EQ(NotificationsController::ScheduleFreeChest()->message, "Sunduk!");
}

// Records every request instead of logging it.
class RecordingNotifications : public LocalNotifications {
public:
    // Both overrides write to the same list, so an empty list shows that neither a request nor a
    // cancel arrived.
    void Schedule(const std::string& iMessage, int iSecondsFromNow) override { requests.push_back(iMessage + "@" + std::to_string(iSecondsFromNow)); }
    void CancelAll() override { requests.push_back("cancel"); }
    std::vector<std::string> requests;
};

TEST_F(NotificationsControllerTest, TheWeeklyReminderAndAPlannedNotificationReachNoDevice) {
    ReadIn("English");
    GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
    ProfileManager::profile()->freeChestCharged = false;
    const std::optional<NotificationsController::Notification> planned = NotificationsController::ScheduleFreeChest();
    // Makes sure there is something to hand over, so that the empty list below cannot come from a
    // missing plan.
    ASSERT_TRUE(planned.has_value());
    RecordingNotifications device;
    NotificationsController::Schedule(device, *planned);
    NotificationsController::Schedule7DayNotification(device);
    EXPECT_TRUE(device.requests.empty());
}

TEST_F(NotificationsControllerTest, TheSweetSpotIsTenToEightAndAnHourLaterForRussianReaders) {
    // Three of these languages have no column in the table from the constructor, so the hour
    // follows the language and needs no translation.
    const struct {
        const char* language;
        int hour;
    } cases[] = {{"English", 19}, {"German", 19}, {"Russian", 20}, {"Ukrainian", 20}, {"Belarusian", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ReadIn(c.language);
        const TimeSpan spot = NotificationsController::GetSweetSpot();
        EXPECT_EQ(spot.Hours(), c.hour);
        EXPECT_EQ(spot.Minutes(), 50);
        EXPECT_EQ(spot.Seconds(), 0);
    }
    EXPECT_EQ(NotificationsController::MinimumTimeBeforeSweetSpot, TimeSpan::FromHours(2));
}

}  // namespace
}  // namespace grim
