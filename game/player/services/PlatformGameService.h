// The client of the platform's game service: sign-in once the connection is verified, the cloud
// save and the two leaderboards. Started in the last start-up step; the run state reports each
// run's scores to it.
#pragma once

namespace grim {

class SessionStats;

// [placeholder] no game service is reached yet: the player is never signed in
class PlatformGameService {
public:
    static void Initialize();
    // Reports the run's total and distance scores while signed in.
    static void ReportLeaderboard(const SessionStats& iSessionStats);
};

}  // namespace grim
