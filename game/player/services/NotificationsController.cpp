#include "game/player/services/NotificationsController.h"

namespace grim {

// Schedules nothing: the game sends no local notifications.
void NotificationsController::UpdateNotifications() {}

}  // namespace grim
