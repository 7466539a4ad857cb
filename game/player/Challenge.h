// One of the player's three active challenges: an amount of one thing to reach within a run or
// summed over runs. Kept in the profile and saved with it; ChallengeController checks them every
// frame of a run and at its end. Each kind is its own class, named as the profile file names it.
#pragma once

#include <memory>
#include <string>

namespace grim {

class SessionStats;

class Challenge {
public:
    enum class ChallengeCategory { Distance = 0, Coins = 1, DestroyObstacles = 2, CatchVezo = 3, PickUp = 4, Gems = 5, Mutate = 6, Resources = 7, Jump = 8 };
    // No kind's rule depends on it.
    enum class ComplitionCheckType { OnSessionEnd = 0, DuringSession = 1, OnCastleUpgrade = 2 };

    // Finished runs after which a challenge may be skipped.
    static constexpr int SkipableInRunSessions = 3;

    Challenge() = default;
    explicit Challenge(float iTargetValue) : targetValue(iTargetValue) {}
    virtual ~Challenge() = default;

    virtual ChallengeCategory category() const = 0;
    virtual const char* descriptionKey() const = 0;
    // The kind sums its counter over runs (carried in savedAccumulatedValue).
    virtual bool isShouldSaveAccumulatedValue() const = 0;
    // The class name, which the profile file stores as the entry's type.
    virtual const char* kindName() const = 0;
    // A new challenge of the same kind with the same values.
    virtual std::shared_ptr<Challenge> Copy() const = 0;

    // Stores the run's value (plus the saved amount for a summing kind) and completes the challenge
    // once it reaches the target; never clears completed.
    bool CheckCompletion(const SessionStats& iSessionStats, ComplitionCheckType iCheckType);
    // "150/300": the reached amount clamped to the target and truncated, then the target.
    std::string valueText() const;
    // Not clamped; 0 for a zero target.
    float completion() const;
    bool isCanBeSkipped() const { return !completed && runSessions > SkipableInRunSessions - 1; }

    // A new challenge of the kind the profile file names, or null for an unknown name.
    static std::shared_ptr<Challenge> CreateOfKind(const std::string& iKindName);

    // Saved fields, in file order.
    float targetValue = 0.0f;
    float sessionAccumulatedValue = 0.0f;
    float savedAccumulatedValue = 0.0f;
    int runSessions = 0;
    bool completed = false;

protected:
    // The counter of the run that this kind asks for.
    virtual float RunValue(const SessionStats& iSessionStats) const = 0;
};

}  // namespace grim
