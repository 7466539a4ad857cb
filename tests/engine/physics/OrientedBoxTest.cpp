/*
 * Checks the box geometry in two ways: the closest distance from a segment against brute-force
 * sampling, and the change between world and local frames against a quarter turn worked out by
 * hand. The sampling test keeps its box at the origin and unrotated, so its points can serve as
 * local ones in PointDistance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/OrientedBox.h"

namespace grim {
namespace {

float PointDistance(const OrientedBox& iBox, const glm::vec3& iLocal) {
    return glm::length(iLocal - iBox.ClampLocal(iLocal));
}

TEST(OrientedBoxTest, SegmentDistanceMatchesADenseSampling) {
    Random random(7);
    // The second box has no thickness in y, which covers the flat case.
    for (const glm::vec3 half : {glm::vec3(0.5f, 1.0f, 0.25f), glm::vec3(1.0f, 0.0f, 1.0f)}) {
        const OrientedBox box{glm::vec3(0.0f), glm::quat(1, 0, 0, 0), half};
        for (int trial = 0; trial < 200; ++trial) {
            const glm::vec3 a(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f));
            const glm::vec3 along(random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f));
            // Starting outside 0 to 1 makes the range checks fail if the call leaves t unset.
            float t = -1.0f;
            const float exact = std::sqrt(box.SegmentDistanceSquared(a, along, t));
            ASSERT_GE(t, 0.0f);
            ASSERT_LE(t, 1.0f);
            EXPECT_NEAR(PointDistance(box, a + along * t), exact, 1e-4f);
            constexpr int Samples = 4000;
            float sampled = 1e9f;
            for (int i = 0; i <= Samples; ++i) sampled = std::min(sampled, PointDistance(box, a + along * (float(i) / Samples)));
            EXPECT_LE(exact, sampled + 1e-4f);
            // Distance to the box changes no faster than the point moves, so the best sample can
            // exceed the true minimum by at most one sample spacing, length / 4000.
            EXPECT_GE(exact, sampled - glm::length(along) / Samples - 1e-4f);
        }
    }
}

TEST(OrientedBoxTest, TheFrameTurnsWithTheRotation) {
    // Heading 90: the box's local +x points along world -z.
    const OrientedBox box{{1.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {2.0f, 0.5f, 0.5f}};
    const glm::vec3 local = box.ToLocal({1.0f, 0.0f, -1.5f});
    EXPECT_NEAR(local.x, 1.5f, 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
    const glm::vec3 back = box.ToWorld(local);
    EXPECT_NEAR(glm::length(back - glm::vec3(1.0f, 0.0f, -1.5f)), 0.0f, 1e-5f);
    // The turn swaps the horizontal half sizes: the local x half of 2 lies along world z, and the
    // local z half of 0.5 along world x.
    const Bounds bounds = box.WorldBounds();
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace grim
