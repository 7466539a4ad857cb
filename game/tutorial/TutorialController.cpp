#include "game/tutorial/TutorialController.h"

namespace grim {

TutorialController::TutorialController(RoadRunner&) {}

void TutorialController::InitializeSession() {}

void TutorialController::Update(float) {}

void TutorialController::ProcessMovementActionInput(InterpretedAction) {}

void TutorialController::OnAfterResurrection() {}

void TutorialController::OnSessionEnd() {}

}  // namespace grim
