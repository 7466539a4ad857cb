// The magnet's pick-up, a rocking magnet: collecting it widens the runner's reach for the boost's
// duration.
#pragma once

#include "game/gameplay/Boost.h"

namespace grim {

class MagnetBoost : public ComponentOf<MagnetBoost, Boost> {
public:
    static constexpr const char* TemplateLocation = "Coins/Boost PickUps/PickUp_Magnet";

    // Null after "MagnetBoost: Unable to load prefab at " + the template's path.
    static MagnetBoost* Create(Transform& iRoot);

    Type type() const override { return Type::Magnet; }
    void UpdatePickUp(float iDeltaTime) override;
    float GetPickUpScale() const override { return 1.1f; }
};

}  // namespace grim
