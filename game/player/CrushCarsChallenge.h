// Cars destroyed over runs. A challenge kind; the profile file names it "CrushCarsChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class CrushCarsChallenge : public Challenge {
public:
    CrushCarsChallenge() = default;
    explicit CrushCarsChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    // Shared with DestroyObstacels and DestroyObstacelsInARun, so the category does not tell the
    // three kinds apart; kindName does.
    ChallengeCategory category() const override { return ChallengeCategory::DestroyObstacles; }
    const char* descriptionKey() const override { return "Challenge_CrushCars"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "CrushCarsChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CrushCarsChallenge>(*this); }

protected:
    // Reads the car counter alone: a run with 10 obstacles destroyed, 3 of them cars, is worth 3
    // here and 10 to DestroyObstacels.
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.destroyedCars); }
};

}  // namespace grim
