/*
 * Writes one log line per request and keeps no state, so a cancel has nothing to withdraw and
 * order is free.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/Log.h"

namespace grim {

void LocalNotifications::Schedule(const std::string& iMessage, int iSecondsFromNow) {
    Log::Info("LocalNotifications: \"" + iMessage + "\" in " + std::to_string(iSecondsFromNow) + " s (not scheduled)");
}

void LocalNotifications::CancelAll() { Log::Info("LocalNotifications: all cancelled"); }

}  // namespace grim
