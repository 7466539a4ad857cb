// The tutorial step's name on its own, so the profile's readers and writers need no run objects.
#include "game/tutorial/TutorialController.h"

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

}  // namespace grim
