/*
 * Checks that scheduling and cancelling local notifications each leave an info line in the log,
 * the first one quoting the text and the delay in seconds.
 */
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace grim {

TEST(LocalNotificationsTest, RequestsAreLoggedAndNothingIsScheduled) {
    LogCapture log;
    LocalNotifications notifications;
    notifications.Schedule("The free chest is ready", 3600);
    notifications.CancelAll();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"The free chest is ready\" in 3600 s"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "all cancelled"));
}

}  // namespace grim
