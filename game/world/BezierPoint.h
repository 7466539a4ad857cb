// One control point of a rail: a child object of its curve's object, with an incoming and an
// outgoing handle kept relative to the point's own transform. Tile templates carry them; the curve
// reads them only while it is baked.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace grim {

class BezierCurve;

class BezierPoint : public ComponentOf<BezierPoint> {
public:
    enum class HandleStyle { Connected = 0, Broken = 1, None = 2 };

    // World position of the point's transform (the template's frame for template rails).
    glm::vec3 position() const;

    const glm::vec3& handle1() const { return _handle1; }
    const glm::vec3& handle2() const { return _handle2; }
    // A Connected point mirrors the other handle; a None point becomes Broken.
    void SetHandle1(const glm::vec3& iHandle);
    void SetHandle2(const glm::vec3& iHandle);
    glm::vec3 globalHandle1() const;
    glm::vec3 globalHandle2() const;
    // A handle closer to zero than 1e-5 counts as absent.
    static bool IsAbsent(const glm::vec3& iHandle);

    BezierCurve* curve() const;
    // Leaves the old curve and appends the point to the new one.
    void SetCurve(BezierCurve* iCurve);

    HandleStyle handleStyle = HandleStyle::Connected;

    void VisitFields(FieldVisitor& ioVisitor) override;

private:
    Ref<BezierCurve> _curve;
    glm::vec3 _handle1{0.0f};
    glm::vec3 _handle2{0.0f};
};

}  // namespace grim
