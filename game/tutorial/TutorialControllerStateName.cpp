// The tutorial's member names on their own, so the profile's readers and writers need no run objects.
#include "game/tutorial/TutorialController.h"

namespace grim {

// The strings are literals, so the pointer stays valid and must not be freed. Profile code works
// with these names, so changing a spelling changes what is written and what can be recognised when
// read back.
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
    // Reached only by a number that is no member of the enum. The result is then empty but not
    // null, so it can be used as a string without a test.
    return "";
}

// None is a real member with its own name, so "None" can be told apart from the empty string that
// an unknown value gives.
const char* TutorialController::TimeFreezeTypeName(TimeFreezeType iType) {
    switch (iType) {
        case TimeFreezeType::None: return "None";
        case TimeFreezeType::Jump: return "Jump";
        case TimeFreezeType::Slide: return "Slide";
        case TimeFreezeType::TurnL: return "TurnL";
        case TimeFreezeType::TurnR: return "TurnR";
        case TimeFreezeType::MonsterMode: return "MonsterMode";
        case TimeFreezeType::VezoCatch: return "VezoCatch";
    }
    // As with the state names, an unknown value gives an empty string and no error.
    return "";
}

// Has to grow along with the enum: a new block without a case here still gets laid if LayPathBlock
// knows it, but its name comes out empty.
const char* TutorialController::PathDesignerOverrideName(PathDesignerOverride iBlock) {
    switch (iBlock) {
        case PathDesignerOverride::None: return "None";
        case PathDesignerOverride::CastleFiller: return "CastleFiller";
        case PathDesignerOverride::JumpSequenceOne: return "JumpSequenceOne";
        case PathDesignerOverride::JumpSequenceTwo: return "JumpSequenceTwo";
        case PathDesignerOverride::SlideSequence: return "SlideSequence";
        case PathDesignerOverride::ForestTransition: return "ForestTransition";
        case PathDesignerOverride::Resurrection: return "Resurrection";
        case PathDesignerOverride::GyroSequence: return "GyroSequence";
        case PathDesignerOverride::TurnRightSequence: return "TurnRightSequence";
        case PathDesignerOverride::TurnLeftSequence: return "TurnLeftSequence";
        case PathDesignerOverride::MonsterTransitionOne: return "MonsterTransitionOne";
        case PathDesignerOverride::MonsterTransitionTwo: return "MonsterTransitionTwo";
        case PathDesignerOverride::ForestFiller: return "ForestFiller";
        case PathDesignerOverride::RoadObstacleRange: return "RoadObstacleRange";
        case PathDesignerOverride::RoadFiller: return "RoadFiller";
        case PathDesignerOverride::CastleObstacleRange: return "CastleObstacleRange";
        case PathDesignerOverride::CastleTransition: return "CastleTransition";
    }
    // More lenient than LayPathBlock, which throws for a value it does not know.
    return "";
}

}  // namespace grim
