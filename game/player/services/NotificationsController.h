// The single entry point for rescheduling the device's local notifications. Called after a free
// chest was opened, after monster charges were bought, at start-up and at the end of a run.
#pragma once

namespace grim {

class NotificationsController {
public:
    static void UpdateNotifications();
};

}  // namespace grim
