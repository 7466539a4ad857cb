#include "game/player/services/PlatformGameService.h"

namespace grim {

void PlatformGameService::Initialize() {}

void PlatformGameService::ReportLeaderboard(const SessionStats&) {}

}  // namespace grim
