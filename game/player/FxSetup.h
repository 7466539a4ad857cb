// How the shield boost's effect fits itself to one character: its height offset and a rotation
// added to the effect's own. Part of the character's data asset.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/FieldVisitor.h"

namespace grim {

struct FxSetup {
    float positionOffset = 1.0f;
    // Degrees, added to the effect's rotation.
    glm::vec3 shieldRotationModifier{0.0f};

    void VisitFields(FieldVisitor& ioVisitor) {
        ioVisitor.Field("positionOffset", positionOffset);
        ioVisitor.Field("shieldRotationModifier", shieldRotationModifier);
    }
};

}  // namespace grim
