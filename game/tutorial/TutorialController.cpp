#include "game/tutorial/TutorialController.h"

namespace grim {

TutorialController::TutorialController(RoadRunner&) {}

void TutorialController::GenerateTutorialPathBlock(TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile) {
    // No instruction list runs yet, so the override stays None, which names no block.
    LayPathBlock(pathDesignerOverride(), iTileCatalog, iEnqueueTile, nullptr);
}

void TutorialController::InitializeSession() {}

void TutorialController::Update(float) {}

void TutorialController::ProcessMovementActionInput(InterpretedAction) {}

void TutorialController::OnAfterResurrection() {}

void TutorialController::OnSessionEnd() {
    if (!OverlayBroadcast.Empty()) OverlayBroadcast.Raise(std::make_shared<TutorialOverlayGui::OverlayCleaner>(0.0f));
}

void TutorialController::RebroadcastOverlay(const std::shared_ptr<TutorialOverlayGui::Overlay>& iOverlay) { OverlayBroadcast.Raise(iOverlay); }

}  // namespace grim
