// What one finished run contributes to the profile's timed event: the counter the event names,
// never negative; nothing once the event is complete or when there is none.
#pragma once

namespace grim {

class EventData;
class SessionStats;

class EventContributionValidator {
public:
    static int CalculateContribution(const SessionStats& iSessionStats, const EventData* iEventData);
};

}  // namespace grim
