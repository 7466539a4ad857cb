#include "game/player/services/NotificationsController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/framework/TextManager.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"

namespace grim {

// Schedules nothing: the game sends no local notifications.
void NotificationsController::UpdateNotifications() {}

std::optional<NotificationsController::Notification> NotificationsController::ScheduleFreeChest() {
    const PlayerProfile* profile = ProfileManager::profile();
    if (!profile || profile->freeChestCharged) return std::nullopt;
    // Whole seconds, never negative and within an int however far the clock has gone.
    const double seconds = std::clamp(std::ceil(ShopManager::freeChestRechargeTimeLeft().TotalSeconds()), 0.0,
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return Notification{TextManager::GetText(FreeChestTextKey), static_cast<int>(seconds)};
}

TimeSpan NotificationsController::GetSweetSpot() {
    const bool russian = TextManager::MapLanguage(TextManager::systemLanguage()) == "Russian";
    return TimeSpan::FromHours(russian ? 20 : 19) + TimeSpan::FromMinutes(50);
}

}  // namespace grim
