// Obstacles destroyed in one run, cars included. A challenge kind; the profile file names it "DestroyObstacelsInARun".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class DestroyObstacelsInARun : public Challenge {
public:
    DestroyObstacelsInARun() = default;
    explicit DestroyObstacelsInARun(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::DestroyObstacles; }
    const char* descriptionKey() const override { return "Challenge_DestroyObstaclesInARun"; }
    // The flag is what separates this kind from DestroyObstacels: with a target of 50, runs of 30
    // and 25 together meet the total kind, but neither run alone meets this one.
    bool isShouldSaveAccumulatedValue() const override { return false; }
    const char* kindName() const override { return "DestroyObstacelsInARun"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<DestroyObstacelsInARun>(*this); }

protected:
    // The same counter as DestroyObstacels reads; nothing here limits it to one run beyond the
    // statistics being those of one run.
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.destroyedObstacles); }
};

}  // namespace grim
