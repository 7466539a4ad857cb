/*
 * Holds a rail point's two handles and its link to a curve, and keeps related state in step as
 * they change. Setting a handle can alter the other one or the style, and SetCurve updates the
 * lists of the old and new curve along with the point's own link.
 */
#include "game/world/BezierPoint.h"

#include "engine/core/Transform.h"
#include "game/world/BezierCurve.h"

namespace grim {

glm::vec3 BezierPoint::position() const { return transform().position(); }

bool BezierPoint::IsAbsent(const glm::vec3& iHandle) { return glm::length(iHandle) < 1e-5f; }

void BezierPoint::SetHandle1(const glm::vec3& iHandle) {
    // An equal value returns before the style is looked at, so a None point given the handle it
    // already has stays None.
    if (_handle1 == iHandle) return;
    _handle1 = iHandle;
    if (handleStyle == HandleStyle::None) {
        handleStyle = HandleStyle::Broken;
    } else if (handleStyle == HandleStyle::Connected) {
        _handle2 = -iHandle;
    }
}

void BezierPoint::SetHandle2(const glm::vec3& iHandle) {
    if (_handle2 == iHandle) return;
    _handle2 = iHandle;
    if (handleStyle == HandleStyle::None) {
        handleStyle = HandleStyle::Broken;
    } else if (handleStyle == HandleStyle::Connected) {
        _handle1 = -iHandle;
    }
}

glm::vec3 BezierPoint::globalHandle1() const { return transform().TransformPoint(_handle1); }

glm::vec3 BezierPoint::globalHandle2() const { return transform().TransformPoint(_handle2); }

BezierCurve* BezierPoint::curve() const { return _curve.get(); }

void BezierPoint::SetCurve(BezierCurve* iCurve) {
    // Leaving first means that setting the same curve again moves the point to the end of its list
    // instead of listing it twice.
    if (BezierCurve* old = _curve.get()) old->RemovePoint(this);
    _curve = Ref<BezierCurve>(iCurve);
    if (iCurve) iCurve->AddPoint(this);
}

void BezierPoint::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("handleStyle", handleStyle, {HandleStyle::Connected, HandleStyle::Broken, HandleStyle::None});
    ioVisitor.Field("_curve", _curve);
    ioVisitor.Field("_handle1", _handle1);
    ioVisitor.Field("_handle2", _handle2);
}

}  // namespace grim
