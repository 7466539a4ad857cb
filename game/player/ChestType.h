// The three chests of the shop: the free wooden one that recharges on a timer, the silver one
// opened with keys and the gold one opened with gems.
#pragma once

namespace grim {

enum class ChestType { Wood = 0, Silver = 1, Gold = 2 };

}  // namespace grim
