// A request to an event service for one event's state. Nothing sends it.
#pragma once

namespace grim {

struct EventRequestPacket {
    int EventId = 0;
};

}  // namespace grim
