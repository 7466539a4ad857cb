// The device's local notifications. This stand-in schedules nothing and logs each request; a
// platform with real notifications overrides the operations.
#pragma once

#include <string>

namespace grim {

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void Schedule(const std::string& iMessage, int iSecondsFromNow);
    virtual void CancelAll();
};

}  // namespace grim
