// The coin enchanter's pick-up, a lightning bolt that sways: collecting it turns the coins ahead into
// super coins for the boost's duration.
#pragma once

#include "game/gameplay/Boost.h"

namespace grim {

class CoinEnchanterBoost : public ComponentOf<CoinEnchanterBoost, Boost> {
public:
    static constexpr const char* TemplateLocation = "Coins/Boost PickUps/PickUp_Lightning";

    // Null after "CoinEnchanterBoost: Unable to load prefab at " + the template's path.
    static CoinEnchanterBoost* Create(Transform& iRoot);

    Type type() const override { return Type::CoinEnchanter; }
    void UpdatePickUp(float iDeltaTime) override;
    float GetPickUpScale() const override { return 1.2f; }
    void OnConsumed() override;
};

}  // namespace grim
