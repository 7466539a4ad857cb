/*
 * Covers what a finished run adds to a community event and how event state travels in packets. The
 * validator picks the session counter named by the event's type and returns nothing for a missing
 * or completed event. Event data is built from a packet, updated by later packets with the same
 * id, and turned back into a packet.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/SessionConfig.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/EventContributionValidator.h"
#include "game/player/EventData.h"

namespace grim {
namespace {

using Type = EventData::EventType;

TEST(EventDataTest, ARunContributesTheCounterItsEventNamesWhileTheEventIsOpen) {
    SessionStats stats(1, 0, SessionConfig());
    stats.coins = 40;
    stats.distance = 123.9f;
    stats.destroyedObstacles = 6;
    struct Case {
        Type type;
        int accumulated;
        int contribution;
    };
    // Distance 123.9 is cut to 123, not rounded. At 999 of 1000 the run still gives its full 123
    // rather than the missing 1; at 1000 or beyond it gives 0.
    for (const Case& c : {Case{Type::Coins, 0, 40}, Case{Type::Distance, 999, 123}, Case{Type::ObstaclesDestroyed, 0, 6},
                          Case{Type::Score, 0, stats.totalScore()}, Case{Type::Coins, 1000, 0}, Case{Type::Distance, 5000, 0}}) {
        // Joins type and total into one number, so a failure shows which case it was.
        SCOPED_TRACE(static_cast<int>(c.type) * 10000 + c.accumulated);
        EventData event;
        event.type = c.type;
        event.eventTargetContribution = 1000;
        event.eventAccumulatedContribution = c.accumulated;
        EXPECT_EQ(EventContributionValidator::CalculateContribution(stats, &event), c.contribution);
    }
    EXPECT_EQ(EventContributionValidator::CalculateContribution(stats, nullptr), 0);

    // Never negative, and an unknown type is logged.
    EventData open;
    open.eventTargetContribution = 10;
    // A negative counter must come out as 0, so a run cannot take progress away from the event.
    stats.coins = -5;
    EXPECT_EQ(EventContributionValidator::CalculateContribution(stats, &open), 0);
    open.type = static_cast<Type>(7);
    LogCapture log;
    EXPECT_EQ(EventContributionValidator::CalculateContribution(stats, &open), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to select value for contribution of type 7"));
}

TEST(EventDataTest, PacketsCarryTheFiveValuesAndUpdatesCheckTheId) {
    EventDataPacket packet;
    packet.EventId = 7;
    packet.EventName = "Winter";
    packet.Type = EventDataPacket::EventType::Score;
    packet.ValueTarget = 500;
    packet.ValueAccumulated = 20;
    EventData event(packet);
    EXPECT_EQ(event.id, 7);
    EXPECT_EQ(event.name, "Winter");
    EXPECT_EQ(event.type, Type::Score);
    EXPECT_FALSE(event.isEventCompleted());

    EventDataPacket other = packet;
    other.EventId = 8;
    // 600 would pass the target of 500, so a wrongly accepted packet would show.
    other.ValueAccumulated = 600;
    LogCapture log;
    event.Update(other);
    EXPECT_EQ(event.eventAccumulatedContribution, 20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "EventData Update: Event Packet id mismatch"));
    // Reaching the target exactly, 500 of 500, already counts as completed.
    packet.ValueAccumulated = 500;
    event.Update(packet);
    EXPECT_TRUE(event.isEventCompleted());
    const EventDataPacket back = event.GetPacket();
    EXPECT_EQ(back.EventId, 7);
    EXPECT_EQ(back.EventName, "Winter");
    EXPECT_EQ(back.Type, EventDataPacket::EventType::Score);
    EXPECT_EQ(back.ValueTarget, 500);
    EXPECT_EQ(back.ValueAccumulated, 500);
}

}  // namespace
}  // namespace grim
