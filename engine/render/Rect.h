// An axis-aligned rectangle: a camera's viewport in 0..1 units (origin bottom left) or a debug-GUI
// box in pixels (origin top left); the user says which.
#pragma once

#include <glm/glm.hpp>

namespace grim {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges at the minimum are inside, edges at the maximum are not, so tiled rects never share a point.
    bool Contains(const glm::vec2& iPoint) const {
        return iPoint.x >= x && iPoint.x < xMax() && iPoint.y >= y && iPoint.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace grim
