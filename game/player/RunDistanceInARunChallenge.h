// A distance run in one run. A challenge kind; the profile file names it "RunDistanceInARunChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

// Measures the same session distance as the kind that adds up over runs, but answers false to
// saving the accumulated value, so what one run reached is not meant to be carried into the next.
class RunDistanceInARunChallenge : public Challenge {
public:
    RunDistanceInARunChallenge() = default;
    explicit RunDistanceInARunChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Distance; }
    const char* descriptionKey() const override { return "Challenge_RunTotalInARun"; }
    bool isShouldSaveAccumulatedValue() const override { return false; }
    // Must differ from the other distance kind's name, since a profile with an unknown kind is
    // refused on reading.
    const char* kindName() const override { return "RunDistanceInARunChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<RunDistanceInARunChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.distance); }
};

}  // namespace grim
