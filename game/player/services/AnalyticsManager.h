// The facade through which the game reports resource flows, progression and sessions. Its
// recording hooks send nothing; its only effects are the first-time flags it keeps in the profile.
// Called at fixed points by the start-up, the run state and the economy; it never fails its caller.
#pragma once

#include <string>

#include "game/player/Resource.h"
#include "game/screens/menu/MainMenuGui.h"

namespace grim {

class SessionStats;

class AnalyticsManager {
public:
    // Whether a resource flow was gained or spent.
    enum class FlowType { Undefined = 0, Source = 1, Sink = 2 };

    static void Initialize();
    static void RecordResource(FlowType iFlowType, Resource iResource, int iAmount, const std::string& iGroup,
                               const std::string& iIdentifier);
    // Keeps the profile's list of first menu visits: each window once, in the order first seen.
    static void RecordMenuState(MainMenuGui::State iState);
    static void RecordProgression(const std::string& iMilestone);
    static void RecordSessionStart();
    // Sets the profile's first-time flags after a run.
    static void RecordSessionEnd(const SessionStats& iSessionStats);
    static void RecordInitializationTime(float iSeconds);
};

}  // namespace grim
