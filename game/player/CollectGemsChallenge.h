// Gems collected over runs. A challenge kind; the profile file names it "CollectGemsChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

// One of the kinds that differ only in their counter, category, text key and accumulation flag;
// the target is held by the Challenge base.
class CollectGemsChallenge : public Challenge {
public:
    CollectGemsChallenge() = default;
    explicit CollectGemsChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::Gems; }
    const char* descriptionKey() const override { return "Challenge_CollectGems"; }
    // True, since the target is a total over runs; a one-run kind such as
    // CollectCoinsInARunChallenge answers false.
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "CollectGemsChallenge"; }
    // Copies as the concrete type, so the copy keeps this kind's overrides behind the base
    // pointer.
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CollectGemsChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.gems); }
};

}  // namespace grim
