// A number of coins collected over runs. A challenge kind; the profile file names it "CollectCoinsChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class CollectCoinsChallenge : public Challenge {
public:
    CollectCoinsChallenge() = default;
    explicit CollectCoinsChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Coins; }
    const char* descriptionKey() const override { return "Challenge_CollectCoinsTotal"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "CollectCoinsChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CollectCoinsChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.coins); }
};

}  // namespace grim
