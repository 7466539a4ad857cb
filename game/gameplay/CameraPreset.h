// One pose set of the run camera, stored as a data asset under the camera's preset folder: the run
// pose behind the runner point, the dive pose of transition tiles and the knock-out pose, with the
// blend speeds and curves between them. Its asset name is the preset's name.
#pragma once

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/DataAsset.h"

namespace grim {

class CameraPreset : public DataAsset {
public:
    // {"kind": "CameraPreset", "Position", "Rotation", "FieldOfView", "DivePosition", ...}.
    void VisitFields(FieldVisitor& ioVisitor) override;

    // Relative to the runner point; rotations are Euler angles in degrees.
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    float FieldOfView = 46.0f;
    glm::vec3 DivePosition{0.0f};
    glm::vec3 DiveRotation{0.0f};
    glm::vec3 KnockOutPosition{0.0f};
    glm::vec3 KnockOutRotation{0.0f};
    // Blend per second.
    float DiveInBlendSpeed = 1.0f;
    float DiveOutBlendSpeed = 1.0f;
    AnimationCurve DiveAnimationCurve;
    AnimationCurve KnockOutAnimationCurve;
    bool EnableKnockedOutState = true;
};

}  // namespace grim
