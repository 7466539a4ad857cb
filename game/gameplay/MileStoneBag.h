// The milestone bag on a milestone tile: a swaying bag with a white glow, collected from a wider box
// than the other pick-ups; collecting it sends a reward bag to the runner.
#pragma once

#include "game/gameplay/Boost.h"

namespace grim {

class MileStoneBag : public ComponentOf<MileStoneBag, Boost> {
public:
    static constexpr const char* TemplateLocation = "Coins/Boost PickUps/PickUp_MilestoneBag";

    // Null after "MileStoneBag: Unable to load prefab at " + the template's path.
    static MileStoneBag* Create(Transform& iRoot);

    Type type() const override { return Type::MilestoneBag; }
    float glowMaxAlpha() const override { return 1.0f; }
    void UpdatePickUp(float iDeltaTime) override;
    float GetPickUpScale() const override { return 1.1f; }
};

}  // namespace grim
