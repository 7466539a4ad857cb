// One shadow triangle on a tile's ground, in tile-local (x, z); the runner and the chased character
// ask their tile whether they stand in one to shade their avatars.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class FieldVisitor;
class Transform;

class TileShadow {
public:
    explicit TileShadow(Transform* iParentTransform) : mParentTransform(iParentTransform) {}
    TileShadow(Transform* iParentTransform, const TileShadow& iPrototype)
        : point1(iPrototype.point1),
          point2(iPrototype.point2),
          point3(iPrototype.point3),
          area(iPrototype.area),
          sign(iPrototype.sign),
          mParentTransform(iParentTransform) {}

    // The corners as a tile template stores them, with the area and sign when they were prepared.
    void VisitFields(FieldVisitor& ioVisitor);
    void RecalculateArea();
    // Points on an edge are outside.
    bool PositionIsInsideTriangle(const glm::vec2& iPos) const;

    glm::vec2 point1{0.0f};
    glm::vec2 point2{0.0f};
    glm::vec2 point3{0.0f};
    float area = 0.0f;
    float sign = 1.0f;
    Transform* mParentTransform = nullptr;
};

}  // namespace grim
