// The score boost's pick-up, a spinning star without a glow: while the boost runs, collected coins
// and distance count a second time in the score.
#pragma once

#include "game/gameplay/Boost.h"

namespace grim {

class ScoreBoost : public ComponentOf<ScoreBoost, Boost> {
public:
    static constexpr const char* TemplateLocation = "Coins/Boost PickUps/PickUp_Star";

    // Null after "ScoreBoost: Unable to load prefab at " + the template's path.
    static ScoreBoost* Create(Transform& iRoot);

    Type type() const override { return Type::ScoreBoost; }
    void UpdatePickUp(float iDeltaTime) override;
    float GetPickUpScale() const override { return 1.2f; }
    void OnConsumed() override;
};

}  // namespace grim
