/*
 * Checks the easing curves, which map a time, normally 0 to 1, to a progress value. The tables
 * reach each curve in two ways, through Easing::Ease with an enumerator and through the curve's
 * own function, and require identical results. The first test covers the ends, the second covers
 * inner points that tell the curves apart. The others cover unknown types, times outside 0 to 1,
 * and curves that overshoot the unit range.
 */
#include "game/framework/Easing.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace grim {
namespace {

using Curve = float (*)(float);

// One row per curve: the enumerator, the function it must lead to, and the values expected at
// times 0 and 1.
struct EndCase {
    EaseType type;
    Curve member;
    float atStart;
    float atEnd;
    float tolerance;  // 0: exact
};

// ElasticInOut misses its ends by 0.00048828125, which is 2^-11: half of the 2^-10 that the
// exponential factor still has there. Its row allows 1e-7 for the rounding of the sine.
TEST(EasingTest, EveryCurveStartsAndEndsOnItsValues) {
    // ElasticInOut alone keeps the wave's small offset at both ends.
    const EndCase cases[] = {
        {EaseType::Linear, &Easing::Linear, 0.0f, 1.0f, 0.0f},
        {EaseType::QuadraticIn, &Easing::Quadratic::In, 0.0f, 1.0f, 0.0f},
        {EaseType::QuadraticOut, &Easing::Quadratic::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::QuadraticInOut, &Easing::Quadratic::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::CubicIn, &Easing::Cubic::In, 0.0f, 1.0f, 0.0f},
        {EaseType::CubicOut, &Easing::Cubic::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::CubicInOut, &Easing::Cubic::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::QuarticIn, &Easing::Quartic::In, 0.0f, 1.0f, 0.0f},
        {EaseType::QuarticOut, &Easing::Quartic::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::QuarticInOut, &Easing::Quartic::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::QuinticIn, &Easing::Quintic::In, 0.0f, 1.0f, 0.0f},
        {EaseType::QuinticOut, &Easing::Quintic::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::QuinticInOut, &Easing::Quintic::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::SinusoidalIn, &Easing::Sinusoidal::In, 0.0f, 1.0f, 0.0f},
        {EaseType::SinusoidalOut, &Easing::Sinusoidal::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::SinusoidalInOut, &Easing::Sinusoidal::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::ExponentialIn, &Easing::Exponential::In, 0.0f, 1.0f, 0.0f},
        {EaseType::ExponentialOut, &Easing::Exponential::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::ExponentialInOut, &Easing::Exponential::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::CircularIn, &Easing::Circular::In, 0.0f, 1.0f, 0.0f},
        {EaseType::CircularOut, &Easing::Circular::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::CircularInOut, &Easing::Circular::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::ElasticIn, &Easing::Elastic::In, 0.0f, 1.0f, 0.0f},
        {EaseType::ElasticOut, &Easing::Elastic::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::ElasticInOut, &Easing::Elastic::InOut, -0.00048828125f, 1.00048828125f, 1e-7f},
        {EaseType::BackIn, &Easing::Back::In, 0.0f, 1.0f, 0.0f},
        {EaseType::BackOut, &Easing::Back::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::BackInOut, &Easing::Back::InOut, 0.0f, 1.0f, 0.0f},
        {EaseType::BounceIn, &Easing::Bounce::In, 0.0f, 1.0f, 0.0f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 0.0f, 1.0f, 0.0f},
        {EaseType::BounceInOut, &Easing::Bounce::InOut, 0.0f, 1.0f, 0.0f},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_NEAR(Easing::Ease(c.type, 0.0f), c.atStart, c.tolerance);
        EXPECT_NEAR(Easing::Ease(c.type, 1.0f), c.atEnd, c.tolerance);
        // Compared without tolerance, since both ways should run the same arithmetic. All curves
        // but ElasticInOut share 0 and 1 at the ends, so a mix-up between those shows only in the
        // inner values of the next test.
        EXPECT_EQ(c.member(0.0f), Easing::Ease(c.type, 0.0f));
        EXPECT_EQ(c.member(1.0f), Easing::Ease(c.type, 1.0f));
    }
}

struct MidCase {
    EaseType type;
    Curve member;
    float time;
    float expected;
};

// Many rows follow from others. An Out curve mirrors its In curve: BackOut(0.5) = 1 - BackIn(0.5)
// = 1.0876975, and BounceIn(0.5) = 1 - BounceOut(0.5) = 0.234375. An InOut curve usually squeezes
// In and Out into one half each: BounceInOut(0.25) = BounceIn(0.5) / 2 = 0.1171875, and
// ElasticInOut(0.6) = 0.5 + ElasticOut(0.2) / 2 = 1.125. BackInOut breaks this pattern: half of
// BackIn(0.5) is about -0.0438, but about -0.0997 is expected, so it overshoots further.
TEST(EasingTest, CurvesPassTheirKnownInnerValues) {
    // Worked out by hand from each curve's formula; InOut curves are probed off their mid point
    // so a swapped half shows.
    const MidCase cases[] = {
        {EaseType::Linear, &Easing::Linear, 0.3f, 0.3f},
        {EaseType::QuadraticIn, &Easing::Quadratic::In, 0.5f, 0.25f},
        {EaseType::QuadraticOut, &Easing::Quadratic::Out, 0.5f, 0.75f},
        {EaseType::QuadraticInOut, &Easing::Quadratic::InOut, 0.25f, 0.125f},
        {EaseType::QuadraticInOut, &Easing::Quadratic::InOut, 0.75f, 0.875f},
        {EaseType::CubicIn, &Easing::Cubic::In, 0.5f, 0.125f},
        {EaseType::CubicOut, &Easing::Cubic::Out, 0.5f, 0.875f},
        {EaseType::CubicInOut, &Easing::Cubic::InOut, 0.25f, 0.0625f},
        {EaseType::CubicInOut, &Easing::Cubic::InOut, 0.75f, 0.9375f},
        {EaseType::QuarticIn, &Easing::Quartic::In, 0.5f, 0.0625f},
        {EaseType::QuarticOut, &Easing::Quartic::Out, 0.5f, 0.9375f},
        {EaseType::QuarticInOut, &Easing::Quartic::InOut, 0.25f, 0.03125f},
        {EaseType::QuarticInOut, &Easing::Quartic::InOut, 0.75f, 0.96875f},
        {EaseType::QuinticIn, &Easing::Quintic::In, 0.5f, 0.03125f},
        {EaseType::QuinticOut, &Easing::Quintic::Out, 0.5f, 0.96875f},
        {EaseType::QuinticInOut, &Easing::Quintic::InOut, 0.25f, 0.015625f},
        {EaseType::QuinticInOut, &Easing::Quintic::InOut, 0.75f, 0.984375f},
        {EaseType::SinusoidalIn, &Easing::Sinusoidal::In, 0.5f, 0.29289322f},
        {EaseType::SinusoidalOut, &Easing::Sinusoidal::Out, 1.0f / 3.0f, 0.5f},
        {EaseType::SinusoidalInOut, &Easing::Sinusoidal::InOut, 0.25f, 0.14644661f},
        {EaseType::SinusoidalInOut, &Easing::Sinusoidal::InOut, 0.75f, 0.85355339f},
        {EaseType::ExponentialIn, &Easing::Exponential::In, 0.5f, 0.03125f},
        {EaseType::ExponentialOut, &Easing::Exponential::Out, 0.5f, 0.96875f},
        {EaseType::ExponentialInOut, &Easing::Exponential::InOut, 0.25f, 0.015625f},
        {EaseType::ExponentialInOut, &Easing::Exponential::InOut, 0.75f, 0.984375f},
        {EaseType::CircularIn, &Easing::Circular::In, 0.5f, 0.13397460f},
        {EaseType::CircularOut, &Easing::Circular::Out, 0.5f, 0.86602540f},
        {EaseType::CircularInOut, &Easing::Circular::InOut, 0.25f, 0.06698730f},
        {EaseType::CircularInOut, &Easing::Circular::InOut, 0.75f, 0.93301270f},
        // Elastic: at these times the sine sits on a crest, a trough or a zero.
        {EaseType::ElasticIn, &Easing::Elastic::In, 0.6f, 0.0625f},
        {EaseType::ElasticIn, &Easing::Elastic::In, 0.8f, -0.25f},
        {EaseType::ElasticOut, &Easing::Elastic::Out, 0.1f, 1.0f},
        {EaseType::ElasticOut, &Easing::Elastic::Out, 0.2f, 1.25f},
        {EaseType::ElasticOut, &Easing::Elastic::Out, 0.4f, 0.9375f},
        {EaseType::ElasticInOut, &Easing::Elastic::InOut, 0.4f, -0.125f},
        {EaseType::ElasticInOut, &Easing::Elastic::InOut, 0.5f, 0.5f},
        {EaseType::ElasticInOut, &Easing::Elastic::InOut, 0.6f, 1.125f},
        {EaseType::BackIn, &Easing::Back::In, 0.5f, -0.0876975f},
        {EaseType::BackOut, &Easing::Back::Out, 0.5f, 1.0876975f},
        {EaseType::BackInOut, &Easing::Back::InOut, 0.25f, -0.09968184f},
        {EaseType::BackInOut, &Easing::Back::InOut, 0.5f, 0.5f},
        {EaseType::BackInOut, &Easing::Back::InOut, 0.75f, 1.09968184f},
        // Bounce: each landing reaches 1 and each hop peaks at its segment's height.
        {EaseType::BounceOut, &Easing::Bounce::Out, 1.0f / 2.75f, 1.0f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 1.5f / 2.75f, 0.75f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 0.5f, 0.765625f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 2.0f / 2.75f, 1.0f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 2.25f / 2.75f, 0.9375f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 2.5f / 2.75f, 1.0f},
        {EaseType::BounceOut, &Easing::Bounce::Out, 2.625f / 2.75f, 0.984375f},
        {EaseType::BounceIn, &Easing::Bounce::In, 0.5f, 0.234375f},
        {EaseType::BounceInOut, &Easing::Bounce::InOut, 0.25f, 0.1171875f},
        {EaseType::BounceInOut, &Easing::Bounce::InOut, 0.75f, 0.8828125f},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " at " << c.time);
        // Needs a tolerance because times such as 0.6 and 1 / 2.75 have no exact float.
        EXPECT_NEAR(Easing::Ease(c.type, c.time), c.expected, 2e-6f);
        EXPECT_EQ(c.member(c.time), Easing::Ease(c.type, c.time));
    }
}

// The fallback hands the argument back exactly, also for -0.5 and 2.5, so it neither clamps nor
// throws.
TEST(EasingTest, TypesOutsideTheEnumerationReturnTheTimeUnchanged) {
    const int types[] = {0, 31, -1, 1000};
    const float times[] = {0.0f, 0.37f, 1.0f, -0.5f, 2.5f};
    for (int type : types) {
        for (float time : times) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " at " << time);
            EXPECT_EQ(Easing::Ease(static_cast<Easing::EaseType>(type), time), time);
        }
    }
}

TEST(EasingTest, TimesPastTheEndsAreNotClamped) {
    // Durations by level read the sinusoid past 1, where it falls again.
    EXPECT_NEAR(Easing::Ease(EaseType::SinusoidalOut, 10.0f / 9.0f), 0.98480775f, 1e-6f);
    // The sine covers 0 to 90 degrees for times 0 to 1, so 10/9 reads it at 100 degrees and -1/9
    // at -10 degrees.
    EXPECT_NEAR(Easing::Ease(EaseType::SinusoidalOut, -1.0f / 9.0f), -0.17364818f, 1e-6f);
    EXPECT_EQ(Easing::Ease(EaseType::QuadraticIn, 2.0f), 4.0f);
    // The formula (t - 1)^3 + 1 gives -8 + 1 = -7 at time -1.
    EXPECT_EQ(Easing::Ease(EaseType::CubicOut, -1.0f), -7.0f);
}

TEST(EasingTest, OvershootingCurvesLeaveTheUnitRange) {
    float backLowest = std::numeric_limits<float>::max();
    // lowest() is the most negative float, whereas min() would be the smallest positive normal
    // one. The first sample replaces this start value.
    float elasticHighest = std::numeric_limits<float>::lowest();
    // Starts outside the sampled times, so the range check at the end fails if no sample was ever
    // taken as the highest.
    float elasticHighestAt = -1.0f;
    // An integer counter avoids the error that adding 0.01 a hundred times would build up, and it
    // reaches 1 exactly.
    for (int step = 0; step <= 100; ++step) {
        const float time = static_cast<float>(step) / 100.0f;
        backLowest = std::min(backLowest, Easing::Back::In(time));
        const float elastic = Easing::Elastic::Out(time);
        if (elastic > elasticHighest) {
            elasticHighest = elastic;
            elasticHighestAt = time;
        }
    }
    // Lowest of BackIn near t = 0.42, highest of ElasticOut near t = 0.17 (worked out by hand).
    EXPECT_NEAR(backLowest, -0.1f, 0.001f);
    // The sine's crest is at 0.2 with a value of 1.25, but the wave fades with time, which moves
    // the highest point forward to about 0.17 and raises it to about 1.275.
    EXPECT_NEAR(elasticHighest, 1.275f, 0.002f);
    // The wave crosses 1 at 0.1 and again at 0.3, so the peak of its first hump has to lie between
    // them.
    EXPECT_GE(elasticHighestAt, 0.1f);
    EXPECT_LE(elasticHighestAt, 0.3f);
}

}  // namespace
}  // namespace grim
