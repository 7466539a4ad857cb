// The message an event service would send about a timed event. Nothing sends or receives it; an
// event record can be built from one and hands its values back as one.
#pragma once

#include <string>

namespace grim {

struct EventDataPacket {
    enum class EventType { Coins = 0, Distance = 1, ObstaclesDestroyed = 2, Score = 3 };

    int EventId = 0;
    std::string EventName;
    EventType Type = EventType::Coins;
    int ValueTarget = 0;
    int ValueAccumulated = 0;
};

}  // namespace grim
