/*
 * Fixes the numeric behaviour of Mathf at its edges: tolerances that grow with the values, angles
 * that wrap, interpolation that clamps, and integer arithmetic that saturates. The functions are
 * called directly with literal inputs, and no state passes from one test to the next.
 * Floating-point results are mostly compared with EXPECT_FLOAT_EQ, which allows a few units of
 * rounding.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Orientation.h"

namespace grim {
namespace {

TEST(MathfTest, ApproximatelyScalesWithTheMagnitude) {
    struct Case {
        float a, b;
        bool equal;
    };
    // At one million a difference of 0.5 still counts as equal and 2 does not, while at 1 a
    // difference of 0.00001 is already too much. Next to zero a relative tolerance would vanish,
    // yet 1e-44 still passes as equal to 0.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},   {0.0f, 1e-44f, true},    {0.0f, 1e-40f, false},
        {-3.0f, -3.0f, true},         {-3.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
    }
}

TEST(MathfTest, ApproximateVectorsAndRotations) {
    EXPECT_TRUE(Mathf::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000001f)));
    EXPECT_FALSE(Mathf::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.0001f)));
    const glm::quat rotation = Orientation::FromEuler({10, 20, 30});
    // A quaternion and its negation describe the same rotation, so comparing component by
    // component would wrongly tell them apart.
    EXPECT_TRUE(Mathf::Approximately(rotation, -rotation));
    EXPECT_TRUE(Mathf::Approximately(rotation, Orientation::FromEuler({10, 20, 30.01f})));
    EXPECT_FALSE(Mathf::Approximately(rotation, Orientation::FromEuler({10, 20, 31})));
}

TEST(MathfTest, DeltaAngleTakesTheShortestTurn) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and go up to 180, so a half turn comes out positive in either
    // direction. From 0 to 181 it is shorter to go back 179, and from 720 to 1 the two whole turns
    // drop out.
    const Case cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180},
        {0, 181, -179}, {0, 360, 0},   {0, 540, 180}, {720, 1, 1},   {-90, 90, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
}

TEST(MathfTest, AngleInterpolationCrossesZero) {
    // The result is the start plus a share of the shortest turn and isn't wrapped: 350 + 20 * 0.5
    // = 360, not 0. A share of 2 is clamped to 1, which gives 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 270, 0.5f), -45);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The remaining turn of 20 is less than the step of 30, so the target is returned as given:
    // 10, and not the equivalent 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(MathfTest, InterpolationClampsUnlessAskedNotTo) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_EQ(Mathf::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 2.0f), glm::vec3(2, 4, 6));
    EXPECT_EQ(Mathf::LerpUnclamped(glm::vec3(0), glm::vec3(2, 4, 6), -0.5f), glm::vec3(-1, -2, -3));
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // (25 - 20) / (10 - 20) is -0.5, which clamps to 0. An empty range, as in the next line,
    // yields 0 where the division would have a zero divisor.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 25), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 10), 0.0f);
    // The curve is 3t² - 2t³: for 0.25 that is 0.1875 - 0.03125 = 0.15625, scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, -5, 2), 3);
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4), glm::vec3(0, 0, 4));
    // Start and target coincide, so there is no direction to normalize. The target must come back
    // without a division by the zero distance.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(1), glm::vec3(1), 0), glm::vec3(1));
    // The distance is 5, shorter than the step of 6, so the move ends on the target.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 6), glm::vec3(3, 4, 0));
}

TEST(MathfTest, WrappingAndSign) {
    // Unlike fmod, which would keep the sign and return -1, Repeat brings negative input up into
    // the range from 0 to the length.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // The value climbs to 2 and falls back to 0 over a period of 4, so 3 is on the way down at 1
    // and 5 is on the way up again at 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1);
    EXPECT_EQ(Mathf::Clamp(-4, -3, 3), -3);
    EXPECT_FLOAT_EQ(90 * Mathf::Deg2Rad * Mathf::Rad2Deg, 90);
    EXPECT_FLOAT_EQ(180 * Mathf::Deg2Rad, Mathf::Pi);
}

TEST(MathfTest, ClampedIntegerArithmeticStopsAtTheEndsOfTheRange) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct AddCase {
        int a, b, sum;
    };
    // Signed overflow is undefined in C++, so the sum must be limited without overflowing an int
    // on the way. Max + Min is -1 and needs no limit, although both operands are extremes.
    for (const AddCase& c : {AddCase{2, 3, 5}, AddCase{Max - 1, 1, Max}, AddCase{Max - 1, 5, Max}, AddCase{Max, Max, Max},
                             AddCase{Min, -1, Min}, AddCase{Max, Min, -1}}) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(Mathf::AddClamped(c.a, c.b), c.sum);
    }
    struct ConvertCase {
        double value;
        int result;
    };
    // Fractions are cut toward zero, so -99.9 gives -99. Converting NaN or an out-of-range double
    // straight to int is undefined, so these inputs need results of their own: 0 for NaN and the
    // nearer end for the rest.
    for (const ConvertCase& c : {ConvertCase{99.9, 99}, ConvertCase{-99.9, -99}, ConvertCase{3e10, Max},
                                 ConvertCase{-3e10, Min}, ConvertCase{std::nan(""), 0},
                                 ConvertCase{static_cast<double>(3.0e38f), Max}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::ToIntClamped(c.value), c.result);
    }
}

}  // namespace
}  // namespace grim
