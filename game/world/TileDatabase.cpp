#include "game/world/TileDatabase.h"

namespace grim {

void TileDatabase::Initialize(bool) {}

}  // namespace grim
