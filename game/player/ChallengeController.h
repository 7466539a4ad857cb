// Keeps the player's three active challenges (held in the profile), checks them during and at the
// end of a run, and replaces completed ones. One of the world's single objects; the run state
// drives it.
#pragma once

#include <memory>
#include <vector>

namespace grim {

class Challenge;
class SessionStats;

class ChallengeController {
public:
    // The active profile's challenges; throws when no profile is loaded.
    std::vector<std::shared_ptr<Challenge>>& activeChallenges() const;
    void CheckCompletionDurringSession(SessionStats& iSessionStats);
    void CheckCompletionOnSessionEnd(SessionStats& iSessionStats);
    void ProcessCompletedChallenges();
    void SaveChallengesProgression();
};

}  // namespace grim
