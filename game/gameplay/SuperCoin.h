// The super coin: a larger coin of another material that counts three coins, planned as such or
// made from coins while the coin enchanter runs.
#pragma once

#include "game/gameplay/Coin.h"

namespace grim {

class SuperCoin : public ComponentOf<SuperCoin, Coin> {
public:
    static constexpr const char* MaterialLocation = "Materials/Enviroment/SuperCoin Material";

    static SuperCoin* Create(Transform& iRoot);

    Type type() const override { return Type::SuperCoin; }
    float GetPickUpScale() const override;
    const std::string& pickUpSoundSample() const override;
};

}  // namespace grim
