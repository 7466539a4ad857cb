// The gem pick-up: spins and bobs; collecting it raises the profile's gems at once.
#pragma once

#include "game/gameplay/PickUp.h"

namespace grim {

class Gem : public ComponentOf<Gem, PickUp> {
public:
    static constexpr const char* TemplateLocation = "Coins/Boost PickUps/PickUp_Gems";

    // Null after "Gem: Unable to load prefab at " + the template's path.
    static Gem* Create(Transform& iRoot);

    Type type() const override { return Type::Gem; }
    void UpdatePickUp(float iDeltaTime) override;
    float GetPickUpScale() const override { return 0.9f; }
    void OnConsumed() override;
};

}  // namespace grim
