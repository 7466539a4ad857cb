/*
 * Starts the sequence by passing its fixed folder to Initialize.
 */
#include "game/world/FireFx.h"

namespace grim {

void FireFx::Start() { Initialize(FireSequenceLocation); }

}  // namespace grim
