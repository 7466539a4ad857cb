#include "game/world/TilePool.h"

namespace grim {

void TilePool::Initialize() {}

}  // namespace grim
