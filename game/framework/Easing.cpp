/*
 * Evaluates easing curves as pure float functions with no shared state; a dispatcher picks one by
 * enumerator, and each can also be called directly. Within a family, Out is In turned about the
 * middle point: Out(t) = 1 - In(1 - t), up to rounding. InOut plays In at double speed and half
 * height up to t = 0.5, then Out the same way above it, so the halves meet at 0.5. Back departs
 * from this by using a larger overshoot in InOut, and Elastic by leaving the ends of InOut
 * unpinned.
 */
#include "game/framework/Easing.h"

#include <cmath>
#include <numbers>

namespace grim {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float ElasticPeriod = 0.4f;
constexpr float ElasticShift = 0.1f;  // period / 4 at amplitude 1
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = 2.5949095f;  // 1.70158 x 1.525
// Equals 2.75 squared, so the first parabola of the bounce reaches exactly 1 at t = 1/2.75.
constexpr float BounceFactor = 7.5625f;

// A sine delayed by a quarter period, so it is -1 at time 0: (0 - 0.1) x 2 Pi / 0.4 = -Pi/2. The
// elastic curves need that value to start or end on their targets.
float ElasticWave(float iTime) {
    return std::sin((iTime - ElasticShift) * (2.0f * Pi) / ElasticPeriod);
}

// t^2 ((s + 1) t - s), written so that t = 1 gives exactly 1.
float BackInCurve(float iTime, float iOvershoot) {
    return iTime * iTime * (iTime + iOvershoot * (iTime - 1.0f));
}

// u^2 ((s + 1) u + s) with u = t - 1, written so that u = -1 gives exactly -1.
float BackOutCurve(float iShifted, float iOvershoot) {
    return iShifted * iShifted * (iShifted + iOvershoot * (iShifted + 1.0f));
}

}  // namespace

float Easing::Ease(EaseType iType, float iTime) {
    switch (iType) {
        case EaseType::Linear: return Linear(iTime);
        case EaseType::QuadraticIn: return Quadratic::In(iTime);
        case EaseType::QuadraticOut: return Quadratic::Out(iTime);
        case EaseType::QuadraticInOut: return Quadratic::InOut(iTime);
        case EaseType::CubicIn: return Cubic::In(iTime);
        case EaseType::CubicOut: return Cubic::Out(iTime);
        case EaseType::CubicInOut: return Cubic::InOut(iTime);
        case EaseType::QuarticIn: return Quartic::In(iTime);
        case EaseType::QuarticOut: return Quartic::Out(iTime);
        case EaseType::QuarticInOut: return Quartic::InOut(iTime);
        case EaseType::QuinticIn: return Quintic::In(iTime);
        case EaseType::QuinticOut: return Quintic::Out(iTime);
        case EaseType::QuinticInOut: return Quintic::InOut(iTime);
        case EaseType::SinusoidalIn: return Sinusoidal::In(iTime);
        case EaseType::SinusoidalOut: return Sinusoidal::Out(iTime);
        case EaseType::SinusoidalInOut: return Sinusoidal::InOut(iTime);
        case EaseType::ExponentialIn: return Exponential::In(iTime);
        case EaseType::ExponentialOut: return Exponential::Out(iTime);
        case EaseType::ExponentialInOut: return Exponential::InOut(iTime);
        case EaseType::CircularIn: return Circular::In(iTime);
        case EaseType::CircularOut: return Circular::Out(iTime);
        case EaseType::CircularInOut: return Circular::InOut(iTime);
        case EaseType::ElasticIn: return Elastic::In(iTime);
        case EaseType::ElasticOut: return Elastic::Out(iTime);
        case EaseType::ElasticInOut: return Elastic::InOut(iTime);
        case EaseType::BackIn: return Back::In(iTime);
        case EaseType::BackOut: return Back::Out(iTime);
        case EaseType::BackInOut: return Back::InOut(iTime);
        case EaseType::BounceIn: return Bounce::In(iTime);
        case EaseType::BounceOut: return Bounce::Out(iTime);
        case EaseType::BounceInOut: return Bounce::InOut(iTime);
    }
    // Reached only by a number that matches no enumerator, since the switch has no default. A new
    // enumerator without a case would also land here and act as Linear.
    return iTime;
}

float Easing::Linear(float iTime) {
    return iTime;
}

float Easing::Quadratic::In(float iTime) {
    return iTime * iTime;
}

float Easing::Quadratic::Out(float iTime) {
    // The expanded form of 1 - (1 - t)^2: 0.5 gives 0.75. Past t = 1 it falls again, back to 0 at
    // t = 2.
    return iTime * (2.0f - iTime);
}

float Easing::Quadratic::InOut(float iTime) {
    float t = iTime * 2.0f;
    if (t < 1.0f) {
        return 0.5f * t * t;
    }
    t -= 1.0f;
    // Here t runs from 0 to 1 again. For iTime = 0.75, t is 0.5 and the result is -0.5 x (0.5 x
    // -1.5 - 1) = 0.875.
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float Easing::Cubic::In(float iTime) {
    return iTime * iTime * iTime;
}

float Easing::Cubic::Out(float iTime) {
    const float t = iTime - 1.0f;
    return t * t * t + 1.0f;
}

float Easing::Cubic::InOut(float iTime) {
    float t = iTime * 2.0f;
    if (t < 1.0f) {
        return 0.5f * t * t * t;
    }
    // Shifts the second half to -1..0, where the cube is negative and climbs to 0. For iTime =
    // 0.75, t is -0.5 and the result is 0.5 x (-0.125 + 2) = 0.9375.
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

float Easing::Quartic::In(float iTime) {
    return iTime * iTime * iTime * iTime;
}

float Easing::Quartic::Out(float iTime) {
    const float t = iTime - 1.0f;
    // An even power loses the sign of t, so it is subtracted from 1 where the cubic and quintic
    // forms add theirs.
    return 1.0f - t * t * t * t;
}

float Easing::Quartic::InOut(float iTime) {
    float t = iTime * 2.0f;
    if (t < 1.0f) {
        return 0.5f * t * t * t * t;
    }
    t -= 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}

float Easing::Quintic::In(float iTime) {
    return iTime * iTime * iTime * iTime * iTime;
}

float Easing::Quintic::Out(float iTime) {
    const float t = iTime - 1.0f;
    return t * t * t * t * t + 1.0f;
}

float Easing::Quintic::InOut(float iTime) {
    float t = iTime * 2.0f;
    if (t < 1.0f) {
        return 0.5f * t * t * t * t * t;
    }
    t -= 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}

float Easing::Sinusoidal::In(float iTime) {
    return 1.0f - std::cos(iTime * Pi / 2.0f);
}

float Easing::Sinusoidal::Out(float iTime) {
    return std::sin(iTime * Pi / 2.0f);
}

float Easing::Sinusoidal::InOut(float iTime) {
    return 0.5f * (1.0f - std::cos(Pi * iTime));
}

float Easing::Exponential::In(float iTime) {
    // The power is 1/1024 at t = 0, not 0, so that end is pinned. The test is exact: a time just
    // above 0 already gives about 0.001.
    return iTime == 0.0f ? 0.0f : std::pow(1024.0f, iTime - 1.0f);
}

float Easing::Exponential::Out(float iTime) {
    return iTime == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * iTime);
}

float Easing::Exponential::InOut(float iTime) {
    if (iTime == 0.0f) {
        return 0.0f;
    }
    if (iTime == 1.0f) {
        return 1.0f;
    }
    const float t = iTime * 2.0f;
    if (t < 1.0f) {
        return 0.5f * std::pow(1024.0f, t - 1.0f);
    }
    // For iTime just above 0.5 the power is close to 1, which gives about 0.5 x (2 - 1) = 0.5 and
    // joins the first half.
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float Easing::Circular::In(float iTime) {
    // Real only for times in -1..1; beyond them the root of a negative number is NaN. For example,
    // 0.6 gives 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(1.0f - iTime * iTime);
}

float Easing::Circular::Out(float iTime) {
    const float t = iTime - 1.0f;
    return std::sqrt(1.0f - t * t);
}

float Easing::Circular::InOut(float iTime) {
    float t = iTime * 2.0f;
    if (t < 1.0f) {
        return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
    }
    t -= 2.0f;
    // Both halves need t within -1..1, so the whole curve is real for iTime from -0.5 to 1.5.
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float Easing::Elastic::In(float iTime) {
    if (iTime == 0.0f) {
        return 0.0f;
    }
    if (iTime == 1.0f) {
        return 1.0f;
    }
    const float t = iTime - 1.0f;
    // At t = 0 the wave is -1, and the leading minus turns that into the final 1. At iTime = 0 the
    // formula would leave about -0.001, hence the early return.
    return -(std::pow(2.0f, 10.0f * t) * ElasticWave(t));
}

float Easing::Elastic::Out(float iTime) {
    if (iTime == 0.0f) {
        return 0.0f;
    }
    if (iTime == 1.0f) {
        return 1.0f;
    }
    return std::pow(2.0f, -10.0f * iTime) * ElasticWave(iTime) + 1.0f;
}

float Easing::Elastic::InOut(float iTime) {
    // Centred on the middle, so the swing is strongest at t = 0 and dies away towards both ends.
    // There the wave is -1, and both branches give 0.5.
    const float t = iTime * 2.0f - 1.0f;
    if (t < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * t) * ElasticWave(t);
    }
    return 0.5f * std::pow(2.0f, -10.0f * t) * ElasticWave(t) + 1.0f;
}

float Easing::Back::In(float iTime) {
    // Below zero until t is about 0.63, with its lowest value of about -0.1 near t = 0.42.
    return BackInCurve(iTime, BackOvershoot);
}

float Easing::Back::Out(float iTime) {
    return BackOutCurve(iTime - 1.0f, BackOvershoot) + 1.0f;
}

float Easing::Back::InOut(float iTime) {
    const float t = iTime * 2.0f;
    if (t < 1.0f) {
        return 0.5f * BackInCurve(t, BackInOutOvershoot);
    }
    // BackOutCurve ends at 0 and starts at -1, so adding 2 before halving maps this half from 0.5
    // to 1.
    return 0.5f * (BackOutCurve(t - 2.0f, BackInOutOvershoot) + 2.0f);
}

float Easing::Bounce::In(float iTime) {
    return 1.0f - Out(1.0f - iTime);
}

// Four parabolas of the same steepness, each shifted to its own centre and raised so that it meets
// its neighbour at 1. For 0.5 the second applies: t = 0.5 - 1.5/2.75, about -0.045, which gives
// 0.0156 + 0.75 = 0.7656.
float Easing::Bounce::Out(float iTime) {
    if (iTime < 1.0f / 2.75f) {
        return BounceFactor * iTime * iTime;
    }
    if (iTime < 2.0f / 2.75f) {
        const float t = iTime - 1.5f / 2.75f;
        return BounceFactor * t * t + 0.75f;
    }
    if (iTime < 2.5f / 2.75f) {
        const float t = iTime - 2.25f / 2.75f;
        return BounceFactor * t * t + 0.9375f;
    }
    const float t = iTime - 2.625f / 2.75f;
    return BounceFactor * t * t + 0.984375f;
}

float Easing::Bounce::InOut(float iTime) {
    if (iTime < 0.5f) {
        return In(iTime * 2.0f) * 0.5f;
    }
    return Out(iTime * 2.0f - 1.0f) * 0.5f + 0.5f;
}

}  // namespace grim
