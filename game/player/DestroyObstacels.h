// Obstacles destroyed over runs, cars included. A challenge kind; the profile file names it "DestroyObstacels".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class DestroyObstacels : public Challenge {
public:
    DestroyObstacels() = default;
    explicit DestroyObstacels(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::DestroyObstacles; }
    // This key and kindName spell the word differently; each has to match its own data, the text
    // key here and the profile file there, so they cannot be unified in the code alone.
    const char* descriptionKey() const override { return "Challenge_DestroyObstacles"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "DestroyObstacels"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<DestroyObstacels>(*this); }

protected:
    // The counter includes cars, so one crushed car adds to this kind and to CrushCarsChallenge
    // alike.
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.destroyedObstacles); }
};

}  // namespace grim
