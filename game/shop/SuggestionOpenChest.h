// A suggested way to get a missing resource: opening one of the shop's chests. The menu windows
// hand it to the shop window, which opens the chest.
#pragma once

#include "game/player/ChestType.h"
#include "game/shop/SuggestionAction.h"

namespace grim {

class SuggestionOpenChest : public SuggestionAction {
public:
    // The gold chest's row has no description.
    explicit SuggestionOpenChest(ChestType iType);

    Kind kind() const override { return Kind::OpenChest; }
    int priority() const override { return 2; }
    int DisplayOrder() const override { return 2; }

    ChestType type;
};

}  // namespace grim
