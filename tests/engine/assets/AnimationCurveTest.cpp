#include <gtest/gtest.h>

#include <vector>

#include <limits>

#include "engine/assets/AnimationCurve.h"

namespace grim {
namespace {

TEST(AnimationCurveTest, PointsGetFlatTangentsAndEaseBetweenKeys) {
    const AnimationCurve curve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {2.0f, 4.0f}});
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].outTangent, 0.0f);
    EXPECT_EQ(curve.keys()[1].inTangent, 0.0f);
    // Flat tangents make the Hermite segment a smoothstep: 3t² - 2t³.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4.0f * 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 4.0f * 0.84375f);
}

TEST(AnimationCurveTest, TangentsScaleWithTheSegmentLength) {
    // Tangents of slope 2 over a segment from 0 to 2 make the straight line v = 2t.
    const AnimationCurve curve({Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Keyframe(2.0f, 4.0f, 2.0f, 2.0f)});
    for (float t : {0.25f, 0.5f, 1.0f, 1.75f}) EXPECT_NEAR(curve.Evaluate(t), 2.0f * t, 1e-5f) << t;
    // Unequal tangents: h10 · span · m0 at t = 0.5 is 0.125 · 2 · 4.
    const AnimationCurve steep({Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)});
    EXPECT_FLOAT_EQ(steep.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, ClampsBeforeTheFirstAndAfterTheLastKey) {
    const AnimationCurve curve = AnimationCurve::FromPoints({{1.0f, 3.0f}, {2.0f, -1.0f}, {4.0f, 5.0f}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), -1.0f);
    EXPECT_EQ(curve.Evaluate(4.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 5.0f);
    EXPECT_EQ(curve.lastKeyTime(), 4.0f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f)});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1u);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.lastKeyTime(), 3.0f);
}

// One curve read forward, backward, by jumps and after its keys change gives at every time what a
// curve that has never been read gives.
TEST(AnimationCurveTest, EvaluationDoesNotDependOnWhatWasReadBefore) {
    AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(0.5f, 1.0f), Keyframe(0.5f, 3.0f), Keyframe(1.0f, -1.0f),
                          Keyframe(1.7f, 2.0f, 1.0f, 1.0f), Keyframe(2.0f, 0.0f)});
    const std::vector<float> times = {0.1f, 0.2f, 0.49f, 0.5f, 0.51f, 0.9f, 1.0f, 1.2f, 1.69f, 1.99f, 2.5f,
                                      1.8f, 0.3f, 1.1f, 0.05f, 1.9f, 0.5f, 0.75f, -1.0f, 0.6f};
    for (float time : times) {
        const AnimationCurve fresh(curve.keys());
        EXPECT_EQ(curve.Evaluate(time), fresh.Evaluate(time)) << "at " << time;
    }
    curve.AddKey(0.8f, 5.0f);
    for (float time : {0.7f, 0.8f, 0.85f, 0.95f}) {
        const AnimationCurve fresh(curve.keys());
        EXPECT_EQ(curve.Evaluate(time), fresh.Evaluate(time)) << "at " << time << " after a key was added";
    }
    curve.SetKeys({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 2.0f)});
    EXPECT_EQ(curve.Evaluate(0.5f), AnimationCurve(curve.keys()).Evaluate(0.5f));
}

// Held channels (every key one value, flat tangents) give exactly that value; a key that breaks
// the hold, or a tangent, makes the curve move again.
TEST(AnimationCurveTest, AHeldCurveGivesItsValueUntilAKeyMovesIt) {
    AnimationCurve held = AnimationCurve::FromPoints({{0.0f, 0.3f}, {0.7f, 0.3f}, {2.0f, 0.3f}});
    for (float time : {-1.0f, 0.0f, 0.1234f, 0.7f, 1.3f, 2.0f, 5.0f}) EXPECT_EQ(held.Evaluate(time), 0.3f) << "at " << time;
    held.AddKey(1.0f, 1.3f);
    EXPECT_GT(held.Evaluate(0.9f), 0.3f);
    const AnimationCurve sloped({Keyframe(0.0f, 0.3f, 0.0f, 1.0f), Keyframe(1.0f, 0.3f)});
    EXPECT_GT(sloped.Evaluate(0.25f), 0.3f);
}

// Equality looks at the keys only, not at where the curve was last read.
TEST(AnimationCurveTest, CurvesWithTheSameKeysAreEqualWhateverWasReadBefore) {
    const AnimationCurve fresh = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {3.0f, 1.0f}});
    AnimationCurve read = fresh;
    read.Evaluate(2.5f);
    EXPECT_EQ(read, fresh);
    read.AddKey(4.0f, 0.0f);
    EXPECT_NE(read, fresh);
}

TEST(AnimationCurveTest, EdgeCases) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve().lastKeyTime(), 0.0f);
    EXPECT_EQ(AnimationCurve::FromPoints({{1.0f, 7.0f}}).Evaluate(0.0f), 7.0f);
    // An infinite tangent holds the value up to the next key.
    const float infinity = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, infinity), Keyframe(1.0f, 0.0f, infinity, 0.0f)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 0.0f);
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 1.0f, 4.0f, 9.0f);
    EXPECT_NEAR(line.Evaluate(1.0f), 3.0f, 1e-5f);
}

}  // namespace
}  // namespace grim
