// The menu set's data record: besides the set's fog, where the player's character and the chased
// character stand in the menu scene. Read by the menu scene and the runners.
#pragma once

#include <glm/glm.hpp>

#include "game/world/SetData.h"

namespace grim {

class MenuSetData : public SetData {
public:
    // {"kind": "MenuSetData", the SetData members, "PlayerCharacterLocation", "PlayerCharacterRotation",
    // "CatchCharacterLocation", "CatchCharacterRotation", "CatchCharacterScale"}.
    void VisitFields(FieldVisitor& ioVisitor) override;

    glm::vec3 PlayerCharacterLocation{0.0f};
    float PlayerCharacterRotation = 0.0f;
    glm::vec3 CatchCharacterLocation{0.0f};
    float CatchCharacterRotation = 0.0f;
    float CatchCharacterScale = 1.0f;
};

}  // namespace grim
