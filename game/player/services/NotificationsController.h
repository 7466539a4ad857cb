// The single entry point for rescheduling the device's local notifications. Called after a free
// chest was opened, after monster charges were bought, at start-up and at the end of a run. Its
// planning operations tell what a notification would say and when; nothing schedules them yet.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TimeSpan.h"

namespace grim {

class LocalNotifications;

class NotificationsController {
public:
    // One planned notification: its text and how many seconds from now it shows.
    struct Notification {
        std::string message;
        int timeInSeconds = 0;
    };

    static constexpr TimeSpan MinimumTimeBeforeSweetSpot = TimeSpan::FromHours(2);
    static constexpr const char* FreeChestTextKey = "Notification_FreeChest_0";

    static void UpdateNotifications();
    // None while the free chest is charged (or without a profile); else its text when it recharges.
    static std::optional<Notification> ScheduleFreeChest();
    // The week-later reminder and a planned notification are kept off the device for now: both place
    // nothing, so players get no notification the game does not yet stand behind.
    static void Schedule7DayNotification(LocalNotifications&) {}
    static void Schedule(LocalNotifications&, const Notification&) {}
    // The local time of day notifications aim at: 19:50, or 20:50 for a Russian reader.
    static TimeSpan GetSweetSpot();
};

}  // namespace grim
