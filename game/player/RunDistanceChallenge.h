// A distance run over runs. A challenge kind; the profile file names it "RunDistanceChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

// Hands the session's distance to the Challenge base as the run's value and asks for the
// accumulated value to be saved, which, with its text key and kind name, sets it apart from the
// single-run kind.
class RunDistanceChallenge : public Challenge {
public:
    RunDistanceChallenge() = default;
    explicit RunDistanceChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Distance; }
    const char* descriptionKey() const override { return "Challenge_RunTotal"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "RunDistanceChallenge"; }
    // Copying through the concrete class keeps both the base's state and the kind when the result
    // is held as a Challenge.
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<RunDistanceChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.distance); }
};

}  // namespace grim
