#include "game/player/services/AdController.h"

#include "engine/core/Engine.h"

namespace grim {

Ref<AdController> AdController::CreateAdController() {
    Ref<SceneObject> root = Engine::Current().scene().CreateObject("AdController");
    return root->AddComponent<AdController>();
}

void AdController::Start() { Initialize(); }

void AdController::Initialize() {}

bool AdController::isRewardedVideoAvailable() const { return false; }

void AdController::ShowRewardedVideo(Placement, const std::function<void(bool)>& iOnEndCallback) {
    // With no provider holding a video the caller hears at once that none was watched.
    if (iOnEndCallback) iOnEndCallback(false);
}

void AdController::OnRunningSessionEnd() {}

}  // namespace grim
