// The placeholder popup of the resurrection's tutorial step: the shop placeholder under its own
// header. Nothing in the game opens it.
#pragma once

#include <string>

#include "game/tutorial/ShopPlaceholderPopup.h"

namespace grim {

class ResurrectionTutorialPopup : public ShopPlaceholderPopup {
public:
    using ShopPlaceholderPopup::ShopPlaceholderPopup;

    std::string popupName() const override { return "Resurrection Placeholder"; }
};

}  // namespace grim
