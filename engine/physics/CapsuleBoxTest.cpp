/*
 * Answers contact questions by carrying the capsule's axis into the box's frame once, in the
 * constructor, and measuring the distance from that segment to an axis-aligned box. World offsets
 * and motions are only rotated into the frame and added to the segment's start, so one test serves
 * many positions. The search for the first touch and the lift both rely on that distance being
 * convex along a straight path: the overlapping stretch is a single interval, and bisection can
 * find its edge.
 */
#include "engine/physics/CapsuleBoxTest.h"

#include <algorithm>
#include <cmath>

namespace grim {

namespace {
// Each search step keeps 0.618 of the range, so 60 steps narrow it to about 3e-13 of the motion;
// 48 halvings leave about 4e-15.
constexpr int SearchSteps = 60;
constexpr int BisectionSteps = 48;
constexpr float GoldenRatio = 0.6180339887f;
}  // namespace

CapsuleBoxTest::CapsuleBoxTest(const OrientedBox& iBox, const CapsuleShape& iCapsule)
    : mBox(iBox),
      mCapsule(iCapsule),
      mLocalA(iBox.ToLocal(iCapsule.a)),
      mLocalAlong(iBox.ToLocalDirection(iCapsule.b - iCapsule.a)) {}

float CapsuleBoxTest::LocalDistance(const glm::vec3& iLocalStart) const {
    float t = 0.0f;
    return std::sqrt(mBox.SegmentDistanceSquared(iLocalStart, mLocalAlong, t));
}

float CapsuleBoxTest::AxisDistance(const glm::vec3& iOffset) const {
    return LocalDistance(mLocalA + mBox.ToLocalDirection(iOffset));
}

// Starts with the cheap answers: touching already, not moving, or overlapping at the end. Only a
// motion that ends clear needs the search for an overlap somewhere in between.
std::optional<float> CapsuleBoxTest::FirstTouch(const glm::vec3& iMotion) const {
    const float radius = mCapsule.radius;
    const glm::vec3 motion = mBox.ToLocalDirection(iMotion);
    auto distanceAt = [&](float iFraction) { return LocalDistance(mLocalA + motion * iFraction); };
    if (distanceAt(0.0f) <= radius + TouchTolerance) return 0.0f;
    // Shorter than 1e-9 units and not touching at the start, so it cannot reach the box.
    if (glm::dot(motion, motion) < 1e-18f) return std::nullopt;

    // The distance along the motion is convex: find any fraction where the two overlap, searching
    // towards the minimum, then bisect back to the first touch.
    float inside = -1.0f;
    if (distanceAt(1.0f) <= radius) {
        inside = 1.0f;
    } else {
        // Golden section search: the inner points start at about 0.382 and 0.618 of the range.
        // After a cut, the one that stays inside falls on the other's new place, so each step
        // measures only one new distance.
        float low = 0.0f;
        float high = 1.0f;
        float left = high - GoldenRatio * (high - low);
        float right = low + GoldenRatio * (high - low);
        float leftValue = distanceAt(left);
        float rightValue = distanceAt(right);
        for (int step = 0; step < SearchSteps && inside < 0.0f; ++step) {
            if (leftValue <= radius) {
                inside = left;
            } else if (rightValue <= radius) {
                inside = right;
            } else if (leftValue < rightValue) {
                high = right;
                right = left;
                rightValue = leftValue;
                left = high - GoldenRatio * (high - low);
                leftValue = distanceAt(left);
            } else {
                low = left;
                left = right;
                leftValue = rightValue;
                right = low + GoldenRatio * (high - low);
                rightValue = distanceAt(right);
            }
        }
        if (inside < 0.0f) return std::nullopt;
    }
    // The capsule is clear at outside and overlaps at inside throughout the loop. Returning inside
    // means the reported fraction is one where the two do touch.
    float outside = 0.0f;
    for (int step = 0; step < BisectionSteps; ++step) {
        const float middle = 0.5f * (outside + inside);
        if (distanceAt(middle) <= radius) {
            inside = middle;
        } else {
            outside = middle;
        }
    }
    return inside;
}

ContactPoint CapsuleBoxTest::ContactAt(const glm::vec3& iOffset) const {
    const glm::vec3 start = mLocalA + mBox.ToLocalDirection(iOffset);
    float t = 0.0f;
    const float distance = std::sqrt(mBox.SegmentDistanceSquared(start, mLocalAlong, t));
    glm::vec3 onBox;
    glm::vec3 normal(0.0f);
    // Below this distance the direction from box to axis is lost in rounding, and dividing by it
    // would give no usable normal.
    if (distance > 1e-6f) {
        const glm::vec3 onAxis = start + mLocalAlong * t;
        onBox = mBox.ClampLocal(onAxis);
        normal = (onAxis - onBox) / distance;
    } else {
        // The axis runs through the box: take its point nearest the box's centre and the face that
        // point is least deep behind.
        const float lengthSquared = glm::dot(mLocalAlong, mLocalAlong);
        // A sphere has an axis of zero length, so its start is the point and the division is
        // skipped.
        const float along = lengthSquared > 0.0f ? std::clamp(-glm::dot(start, mLocalAlong) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 inner = start + mLocalAlong * along;
        int axis = 0;
        for (int i = 1; i < 3; ++i) {
            // Depth behind a face is the half extent minus the coordinate's size. With half
            // extents (1, 0.5, 2) and inner (0.2, 0.4, 0) the depths are 0.8, 0.1 and 2, so the y
            // face is taken; a tie keeps the earlier axis.
            if (mBox.halfExtents[i] - std::abs(inner[i]) < mBox.halfExtents[axis] - std::abs(inner[axis])) axis = i;
        }
        // A coordinate of exactly 0 counts as the positive side, so the normal is never zero.
        const float side = inner[axis] >= 0.0f ? 1.0f : -1.0f;
        normal[axis] = side;
        onBox = mBox.ClampLocal(inner);
        onBox[axis] = side * mBox.halfExtents[axis];
    }
    return ContactPoint{mBox.ToWorld(onBox), glm::normalize(mBox.ToWorldDirection(normal))};
}

// The capsule overlaps at low and is clear at high, and bisection closes in on the height between
// them. Returning high leaves it on the clear side.
float CapsuleBoxTest::LiftToClear(const glm::vec3& iOffset) const {
    const float radius = mCapsule.radius;
    const glm::vec3 start = mLocalA + mBox.ToLocalDirection(iOffset);
    const glm::vec3 up = mBox.ToLocalDirection({0.0f, 1.0f, 0.0f});
    if (LocalDistance(start) >= radius) return 0.0f;
    // Once the capsule's lowest point is above the box's highest one, they are clear.
    const float lowest = std::min(mCapsule.a.y, mCapsule.b.y) + iOffset.y - radius;
    // With the box's top at 2 and the capsule's lowest point at 1.5, the search starts from 0.501;
    // the small margin keeps that end clear despite rounding.
    float high = mBox.WorldBounds().max().y - lowest + 1e-3f;
    if (high <= 0.0f) return 0.0f;
    float low = 0.0f;
    for (int step = 0; step < BisectionSteps; ++step) {
        const float middle = 0.5f * (low + high);
        if (LocalDistance(start + up * middle) >= radius) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return high;
}

}  // namespace grim
