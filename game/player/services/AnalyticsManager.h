// The facade through which the game reports resource flows, progression and sessions. Its
// recording hooks send nothing; its only effects are the first-time flags it keeps in the profile.
// Called at fixed points by the start-up, the run state and the economy; it never fails its caller.
#pragma once

#include <string>
#include <vector>

#include "game/player/CastleManager.h"
#include "game/player/Resource.h"
#include "game/screens/menu/MainMenuState.h"

namespace grim {

class SessionStats;

class AnalyticsManager {
public:
    // Whether a resource flow was gained or spent.
    enum class FlowType { Undefined = 0, Source = 1, Sink = 2 };

    // An analytics experiment's group; nothing assigns one.
    enum class TestGroup { Undefined = 0, GroupA = 1, GroupB = 2 };

    static void Initialize();
    static void RecordResource(FlowType iFlowType, Resource iResource, int iAmount, const std::string& iGroup,
                               const std::string& iIdentifier);
    static void RecordResources(FlowType iFlowType, const std::vector<CastleManager::PriceConstructor>& iResources, const std::string& iGroup,
                                const std::string& iIdentifier);
    static void RecordCastleProgression(const std::string& iNodeName);
    // Keeps the profile's list of first menu visits: each window once, in the order first seen.
    static void RecordMenuState(MainMenuState iState);
    static void RecordProgression(const std::string& iMilestone);
    static void RecordSessionStart();
    // Sets the profile's first-time flags after a run (written with the next save).
    static void RecordSessionEnd(const SessionStats& iSessionStats);
    static void RecordInitializationTime(float iSeconds);
};

}  // namespace grim
