/*
 * Tests whether a tile-local point lies in a triangle, using an area and winding sign worked out
 * beforehand. RecalculateArea has to run after a corner moves, or the test compares against stale
 * values.
 */
#include "game/world/TileShadow.h"

#include "engine/core/FieldVisitor.h"

namespace grim {

void TileShadow::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("point1", point1);
    ioVisitor.Field("point2", point2);
    ioVisitor.Field("point3", point3);
    ioVisitor.Field("area", area);
    ioVisitor.Field("sign", sign);
}

void TileShadow::RecalculateArea() {
    const glm::vec2& p1 = point1;
    const glm::vec2& p2 = point2;
    const glm::vec2& p3 = point3;
    area = 0.5f * (-p2.y * p3.x + p1.y * (p3.x - p2.x) + p1.x * (p2.y - p3.y) + p2.x * p3.y);
    sign = area < 0.0f ? -1.0f : 1.0f;
}

bool TileShadow::PositionIsInsideTriangle(const glm::vec2& iPos) const {
    const glm::vec2& p1 = point1;
    const glm::vec2& p2 = point2;
    const glm::vec2& p3 = point3;
    const float s = sign * (p1.y * p3.x - p1.x * p3.y + (p3.y - p1.y) * iPos.x + (p1.x - p3.x) * iPos.y);
    const float t = sign * (p1.x * p2.y - p1.y * p2.x + (p1.y - p2.y) * iPos.x + (p2.x - p1.x) * iPos.y);
    // For corners (0,0), (1,0), (0,1) the area is 0.5 and s and t are simply x and y. Zero area
    // admits no point.
    return s > 0.0f && t > 0.0f && s + t < 2.0f * area * sign;
}

}  // namespace grim
