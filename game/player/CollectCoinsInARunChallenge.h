// A number of coins collected in one run. A challenge kind; the profile file names it "CollectCoinsInARunChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class CollectCoinsInARunChallenge : public Challenge {
public:
    CollectCoinsInARunChallenge() = default;
    explicit CollectCoinsInARunChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Coins; }
    const char* descriptionKey() const override { return "Challenge_CollectCoinsInARun"; }
    bool isShouldSaveAccumulatedValue() const override { return false; }
    const char* kindName() const override { return "CollectCoinsInARunChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CollectCoinsInARunChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.coins); }
};

}  // namespace grim
