// Resources awarded over runs. A challenge kind; the profile file names it "CollectResourcesChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class CollectResourcesChallenge : public Challenge {
public:
    CollectResourcesChallenge() = default;
    explicit CollectResourcesChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Resources; }
    const char* descriptionKey() const override { return "Challenge_CollectResources"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    // The profile file identifies the kind by this text, so it has to stay the same even if the
    // class is renamed, or saved challenges no longer match.
    const char* kindName() const override { return "CollectResourcesChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CollectResourcesChallenge>(*this); }

protected:
    // A float holds every whole number only up to 16777216, so a larger total may be rounded here.
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.totalResources); }
};

}  // namespace grim
