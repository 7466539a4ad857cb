// Transformations into the monster over runs. A challenge kind; the profile file names it "EnableMutationChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class EnableMutationChallenge : public Challenge {
public:
    EnableMutationChallenge() = default;
    explicit EnableMutationChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Mutate; }
    const char* descriptionKey() const override { return "Challenge_EnableMutation"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    // The name written in the profile file; changing it would leave challenges saved under the old
    // name without a matching kind.
    const char* kindName() const override { return "EnableMutationChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<EnableMutationChallenge>(*this); }

protected:
    // One run can add several: transforming 3 times gives 3, and with a target of 5 a later run
    // with 2 more completes the total.
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.mutations); }
};

}  // namespace grim
