/*
 * Converts between the saved event record and its packet form, and refreshes the record's amount
 * from a later packet.
 */
#include "game/player/EventData.h"

#include "engine/core/Log.h"

namespace grim {

EventData::EventData(const EventDataPacket& iPacket)
    : id(iPacket.EventId),
      name(iPacket.EventName),
      type(static_cast<EventType>(iPacket.Type)),
      eventTargetContribution(iPacket.ValueTarget),
      eventAccumulatedContribution(iPacket.ValueAccumulated) {}

void EventData::Update(const EventDataPacket& iPacket) {
    if (iPacket.EventId != id) {
        Log::Error("EventData Update: Event Packet id mismatch");
        return;
    }
    // Replaces the amount instead of adding: 300 followed by a packet with 450 gives 450. Name,
    // type and target stay.
    eventAccumulatedContribution = iPacket.ValueAccumulated;
}

EventDataPacket EventData::GetPacket() const {
    EventDataPacket packet;
    packet.EventId = id;
    packet.EventName = name;
    // The cast relies on both enumerations keeping the same numbers.
    packet.Type = static_cast<EventDataPacket::EventType>(type);
    packet.ValueTarget = eventTargetContribution;
    packet.ValueAccumulated = eventAccumulatedContribution;
    return packet;
}

}  // namespace grim
