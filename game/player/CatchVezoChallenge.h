// Catches of the chased character over runs. A challenge kind; the profile file names it "CatchVezoChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class CatchVezoChallenge : public Challenge {
public:
    CatchVezoChallenge() = default;
    explicit CatchVezoChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::CatchVezo; }
    const char* descriptionKey() const override { return "Challenge_CatchVezo"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "CatchVezoChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CatchVezoChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.vezoCatch); }
};

}  // namespace grim
