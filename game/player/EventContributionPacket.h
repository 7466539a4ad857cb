// A player's contribution to a timed event, as an event service would receive it. Nothing sends it.
#pragma once

#include <string>

namespace grim {

struct EventContributionPacket {
    int EventId = 0;
    std::string ContributorKey;
    int ContributionValue = 0;
};

}  // namespace grim
