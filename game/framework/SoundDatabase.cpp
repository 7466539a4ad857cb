#include "game/framework/SoundDatabase.h"

namespace grim {

void SoundDatabase::Initialize() {}

}  // namespace grim
