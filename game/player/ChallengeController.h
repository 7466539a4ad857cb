// Keeps the player's three active challenges (held in the profile), checks them during and at the
// end of a run, and replaces completed ones. One of the world's single objects; the run state
// drives it. It holds no data of its own.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"

namespace grim {

class Challenge;
class PlayerProfile;
class SessionStats;

class ChallengeController {
public:
    using Challenges = std::optional<std::vector<std::shared_ptr<Challenge>>>;
    static constexpr int NumberOfChallenges = 3;

    // The active profile's challenges; throws when no profile is loaded.
    Challenges& activeChallenges() const;

    // Every frame of a run: raises ChallengeCompletedDuringSession once for each challenge that
    // completes.
    void CheckCompletionDurringSession(const SessionStats& iSessionStats);
    // At the end of a run, in this order.
    void CheckCompletionOnSessionEnd(const SessionStats& iSessionStats);
    void ProcessCompletedChallenges();
    void SaveChallengesProgression();
    // The end-of-run screen's skip (after a rewarded video): a new challenge, no key, no save.
    void SkipChallenge(int iIndex);
    // Gives the profile three challenges; true when anything changed. Does not save.
    bool ValidateChallenges();
    void RewardKey();

    // The three easy challenges of a new player.
    static void CreateTutorialChallenges(PlayerProfile& ioProfile);
    // One of the thirteen kinds with equal chances and its random target.
    static std::shared_ptr<Challenge> CreateRandomChallenge();
    // Drawn until its category differs from every challenge of the list (empty entries ignored).
    static std::shared_ptr<Challenge> CreateRandomDistinctChallenge(const Challenges& iChallenges);

    CallbackList<Challenge&> ChallengeCompletedDuringSession;
};

}  // namespace grim
