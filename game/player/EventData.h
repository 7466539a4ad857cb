// The record of a timed event that the profile carries when its file holds one: what a run
// contributes, the target and the amount gathered. Nothing in the game creates one; a loaded record
// is kept and written back unchanged, and its presence tells the screens an event runs.
#pragma once

#include <string>

#include "game/player/EventDataPacket.h"

namespace grim {

class EventData {
public:
    enum class EventType { Coins = 0, Distance = 1, ObstaclesDestroyed = 2, Score = 3 };

    EventData() = default;
    explicit EventData(const EventDataPacket& iPacket);

    // Takes the packet's accumulated amount; a packet of another event is logged and ignored.
    void Update(const EventDataPacket& iPacket);
    EventDataPacket GetPacket() const;
    bool isEventCompleted() const { return eventAccumulatedContribution >= eventTargetContribution; }

    // Saved fields, in file order.
    int id = 0;
    std::string name;
    EventType type = EventType::Coins;
    int eventTargetContribution = 0;
    int eventAccumulatedContribution = 0;
};

}  // namespace grim
