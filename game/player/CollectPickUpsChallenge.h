// Super coins and boosts picked up over runs. A challenge kind; the profile file names it "CollectPickUpsChallenge".
#pragma once

#include <memory>

#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"

namespace grim {

class CollectPickUpsChallenge : public Challenge {
public:
    CollectPickUpsChallenge() = default;
    explicit CollectPickUpsChallenge(float iTargetValue) : Challenge(iTargetValue) {}

    ChallengeCategory category() const override { return ChallengeCategory::PickUp; }
    const char* descriptionKey() const override { return "Challenge_CollectPickUps"; }
    bool isShouldSaveAccumulatedValue() const override { return true; }
    const char* kindName() const override { return "CollectPickUpsChallenge"; }
    std::shared_ptr<Challenge> Copy() const override { return std::make_shared<CollectPickUpsChallenge>(*this); }

protected:
    float RunValue(const SessionStats& iSessionStats) const override { return static_cast<float>(iSessionStats.pickUps); }
};

}  // namespace grim
