#include "game/player/services/NetworkController.h"

namespace grim {

void NetworkController::Initialize() {}

void NetworkController::Update() {}

bool NetworkController::isNetworkVerified() { return false; }

}  // namespace grim
