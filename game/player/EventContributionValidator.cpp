/*
 * Picks the one run counter that matches the event's type and returns it as a whole number of at
 * least zero, leaving the event itself unchanged.
 */
#include "game/player/EventContributionValidator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/EventData.h"

namespace grim {

int EventContributionValidator::CalculateContribution(const SessionStats& iSessionStats, const EventData* iEventData) {
    if (!iEventData || iEventData->isEventCompleted()) return 0;
    int value = 0;
    switch (iEventData->type) {
        case EventData::EventType::Coins: value = iSessionStats.coins; break;
        // Converting a float beyond the range of int is undefined in C++, hence the clamped
        // conversion.
        case EventData::EventType::Distance: value = Mathf::ToIntClamped(iSessionStats.distance); break;
        case EventData::EventType::ObstaclesDestroyed: value = iSessionStats.destroyedObstacles; break;
        case EventData::EventType::Score: value = iSessionStats.totalScore(); break;
        // Reachable because EventData casts a packet's type without checking it.
        default:
            // A value without a member is named by its number.
            Log::Error("Unable to select value for contribution of type " + std::to_string(static_cast<int>(iEventData->type)));
            return 0;
    }
    // A counter of -5 contributes 0, so a run cannot lower the event's amount.
    return std::max(value, 0);
}

}  // namespace grim
