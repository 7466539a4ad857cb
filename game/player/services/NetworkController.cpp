#include "game/player/services/NetworkController.h"

#include "game/framework/GameContext.h"

namespace grim {

void NetworkController::Initialize() {}

void NetworkController::Update() {}

bool NetworkController::isNetworkVerified() { return false; }

const NetworkTime& NetworkController::networkTime() { return GameContext::State<State>().networkTime; }

}  // namespace grim
