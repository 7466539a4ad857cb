#include "game/tutorial/TutorialController.h"

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

const char* TutorialController::TutorialStateName(TutorialState iState) {
    switch (iState) {
        case TutorialState::Controls: return "Controls";
        case TutorialState::MonsterTransform: return "MonsterTransform";
        case TutorialState::CharacterUpgrade: return "CharacterUpgrade";
        case TutorialState::MonsterRecharge: return "MonsterRecharge";
        case TutorialState::Resurrection: return "Resurrection";
        case TutorialState::Shop: return "Shop";
        case TutorialState::MonsterUpgrade: return "MonsterUpgrade";
        case TutorialState::CharacterPurchase: return "CharacterPurchase";
        case TutorialState::Completed: return "Completed";
    }
    return "";
}

TutorialController::TutorialController(RoadRunner&) {}

void TutorialController::GenerateTutorialPathBlock(TileCatalog&, const std::function<void(Tile*, InstructionArray)>&) {
    // No block exists yet, and the override stays None, which names none.
    throw ArgumentOutOfRangeError("pathDesignerOverride", std::to_string(static_cast<int>(pathDesignerOverride())));
}

void TutorialController::InitializeSession() {}

void TutorialController::Update(float) {}

void TutorialController::ProcessMovementActionInput(InterpretedAction) {}

void TutorialController::OnAfterResurrection() {}

void TutorialController::OnSessionEnd() {}

}  // namespace grim
