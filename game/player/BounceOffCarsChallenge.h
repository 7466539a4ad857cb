// Bounces off cars over runs. A challenge kind; the profile file names it "BounceOffCarsChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

// Feeds the run's bounceOffCar counter into the completion check of Challenge, which adds the
// total saved from earlier runs because this kind sums. kindName must match its entry in
// Challenge::CreateOfKind, or the stored name resolves to null.
class BounceOffCarsChallenge : public Challenge {
public:
    BounceOffCarsChallenge() = default;
    explicit BounceOffCarsChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Jump; }
    const char* descriptionKey() const override { return "Challenge_BounceOffCars"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "BounceOffCarsChallenge"; }
    // Copies through the derived type, so target, progress, run count and completed flag all carry
    // over.
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<BounceOffCarsChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.bounceOffCar); }
};

}  // namespace grim
