/*
 * Binds each preset value to the key it has in the stored asset. The quoted names are the asset
 * format, so a renamed member must keep its old string or existing presets no longer match it.
 */
#include "game/gameplay/CameraPreset.h"

namespace grim {

void CameraPreset::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("Position", Position);
    ioVisitor.Field("Rotation", Rotation);
    ioVisitor.Field("FieldOfView", FieldOfView);
    ioVisitor.Field("DivePosition", DivePosition);
    ioVisitor.Field("DiveRotation", DiveRotation);
    ioVisitor.Field("KnockOutPosition", KnockOutPosition);
    ioVisitor.Field("KnockOutRotation", KnockOutRotation);
    ioVisitor.Field("DiveInBlendSpeed", DiveInBlendSpeed);
    ioVisitor.Field("DiveOutBlendSpeed", DiveOutBlendSpeed);
    ioVisitor.Field("DiveAnimationCurve", DiveAnimationCurve);
    ioVisitor.Field("KnockOutAnimationCurve", KnockOutAnimationCurve);
    ioVisitor.Field("EnableKnockedOutState", EnableKnockedOutState);
}

}  // namespace grim
