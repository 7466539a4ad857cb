// The shield's pick-up, a circling shield: collecting it gives the runner a shield that absorbs one
// crash within the boost's duration.
#pragma once

#include "game/gameplay/Boost.h"

namespace grim {

class ShieldBoost : public ComponentOf<ShieldBoost, Boost> {
public:
    static constexpr const char* TemplateLocation = "Coins/Boost PickUps/PickUp_Shield";

    // Null after "ShieldBoost: Unable to load prefab at " + the template's path.
    static ShieldBoost* Create(Transform& iRoot);

    Type type() const override { return Type::Shield; }
    void UpdatePickUp(float iDeltaTime) override;
    float GetPickUpScale() const override { return 1.1f; }
};

}  // namespace grim
