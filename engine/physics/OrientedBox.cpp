/*
 * Moves points and directions between the world and the box's own frame, and answers ray and
 * distance questions there, where each face lies at a constant coordinate. Points are shifted by
 * the centre and rotated, directions only rotated; as nothing is scaled, distances measured in the
 * box's frame are also world distances.
 */
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace grim {

namespace {

// Only the part of each coordinate beyond its face counts, so a point inside or on the box gives
// 0.
float OutsideSquared(const glm::vec3& iPoint, const glm::vec3& iHalf) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float gap = std::max(std::abs(iPoint[i]) - iHalf[i], 0.0f);
        sum += gap * gap;
    }
    return sum;
}

}  // namespace

glm::vec3 OrientedBox::ToLocal(const glm::vec3& iWorldPoint) const {
    return glm::inverse(rotation) * (iWorldPoint - center);
}

glm::vec3 OrientedBox::ToLocalDirection(const glm::vec3& iWorldDirection) const {
    return glm::inverse(rotation) * iWorldDirection;
}

glm::vec3 OrientedBox::ToWorld(const glm::vec3& iLocalPoint) const { return center + rotation * iLocalPoint; }

glm::vec3 OrientedBox::ToWorldDirection(const glm::vec3& iLocalDirection) const { return rotation * iLocalDirection; }

// Each box axis adds its half extent times the size of its components. A box with half extents of
// 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and z.
Bounds OrientedBox::WorldBounds() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    glm::vec3 extents(0.0f);
    for (int column = 0; column < 3; ++column) extents += glm::abs(axes[column]) * halfExtents[column];
    return Bounds(center, extents * 2.0f);
}

glm::vec3 OrientedBox::ClampLocal(const glm::vec3& iLocalPoint) const {
    return glm::clamp(iLocalPoint, -halfExtents, halfExtents);
}

// Cuts the ray by the three pairs of faces in turn and keeps the stretch that lies between all of
// them. outHit is written only on a hit.
bool OrientedBox::Raycast(const Ray& iRay, float iMaxDistance, RaycastHit& outHit) const {
    const float length = glm::length(iRay.direction);
    // Written as a negated test so that a NaN length is refused as well as zero.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    const glm::vec3 worldDirection = iRay.direction / length;
    const glm::vec3 origin = ToLocal(iRay.origin);
    const glm::vec3 direction = ToLocalDirection(worldDirection);
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray either runs between them all the way or misses
        // the box, and dividing by the direction would be useless.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < -halfExtents[i] || origin[i] > halfExtents[i]) return false;
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / direction[i];
        float far = (halfExtents[i] - origin[i]) / direction[i];
        if (near > far) std::swap(near, far);
        // The last pair to be entered gives the face that is hit. From (0, 5, 0) straight down
        // onto half extents of 1, the y faces are met at 4 and 6, so enter is 4 and the normal
        // points up.
        if (near > enter) {
            enter = near;
            normal = glm::vec3(0.0f);
            normal[i] = direction[i] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, far);
        // An equal enter and leave still counts, which is what lets a ray hit a flat box.
        if (enter > leave) return false;
    }
    // A negative enter means that the ray starts inside the box or that the box lies behind it.
    if (enter < 0.0f || enter > iMaxDistance) return false;
    outHit.distance = enter;
    outHit.point = iRay.origin + worldDirection * enter;
    outHit.normal = ToWorldDirection(normal);
    return true;
}

float OrientedBox::SegmentDistanceSquared(const glm::vec3& iA, const glm::vec3& iAlong, float& outT) const {
    // The squared distance is convex and piecewise quadratic in t, with pieces split where a
    // coordinate crosses a face; each piece is minimised exactly.
    float breaks[8];
    // Two ends and at most two face crossings on each of three axes, so the eight places are
    // enough.
    int count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that does not change crosses no face, and would divide by zero.
        if (iAlong[i] == 0.0f) continue;
        for (const float face : {-halfExtents[i], halfExtents[i]}) {
            const float t = (face - iA[i]) / iAlong[i];
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    std::sort(breaks, breaks + count);
    float best = std::numeric_limits<float>::infinity();
    outT = 0.0f;
    for (int k = 0; k + 1 < count; ++k) {
        const float from = breaks[k];
        const float to = breaks[k + 1];
        // No face is crossed within a piece, so its middle tells which faces every point of the
        // piece is beyond.
        const glm::vec3 middle = iA + iAlong * (0.5f * (from + to));
        float a = 0.0f;
        float b = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float face;
            if (middle[i] > halfExtents[i]) {
                face = halfExtents[i];
            } else if (middle[i] < -halfExtents[i]) {
                face = -halfExtents[i];
            } else {
                continue;
            }
            // Sums the squared gaps as a·t² + b·t plus a constant; the lowest point is at -b / 2a.
            // From (-3, 0, 0) along (6, 0, 0) with half extents of 1, the first piece has a = 36
            // and b = -24, so t = 1/3, where the segment meets the box.
            a += iAlong[i] * iAlong[i];
            b += 2.0f * iAlong[i] * (iA[i] - face);
        }
        // With a at 0 the distance is the same all along the piece, so its start will do.
        const float t = a > 0.0f ? std::clamp(-b / (2.0f * a), from, to) : from;
        const float value = OutsideSquared(iA + iAlong * t, halfExtents);
        // A tie keeps the earlier t.
        if (value < best) {
            best = value;
            outT = t;
        }
    }
    return best;
}

}  // namespace grim
