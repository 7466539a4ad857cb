// The facade through which the game reports resource flows, progression and sessions. Its
// recording hooks send nothing; its only effects are the first-time flags it keeps in the profile.
// Called at fixed points by the start-up, the run state and the economy; it never fails its caller.
#pragma once

#include <string>

namespace grim {

class SessionStats;

class AnalyticsManager {
public:
    static void Initialize();
    static void RecordProgression(const std::string& iMilestone);
    static void RecordSessionStart();
    // Sets the profile's first-time flags after a run.
    static void RecordSessionEnd(const SessionStats& iSessionStats);
    static void RecordInitializationTime(float iSeconds);
};

}  // namespace grim
