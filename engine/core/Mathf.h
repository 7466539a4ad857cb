// Scalar and vector helpers the game's movement, camera and GUI code share: clamped and angle-aware
// interpolation, approximate comparison, wrapping. Angles are in degrees; rotation conventions
// themselves live in Orientation.
#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace grim {

class Mathf {
public:
    static constexpr float Pi = 3.14159265358979f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    // The smallest positive float (a denormal), as used by Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // |a - b| < max(1e-6 × max(|a|, |b|), 8 × Epsilon).
    static bool Approximately(float iA, float iB);
    // Closer than 1e-5.
    static bool Approximately(const glm::vec3& iA, const glm::vec3& iB);
    // The same rotation: q and -q are equal.
    static bool Approximately(const glm::quat& iA, const glm::quat& iB);

    static float Clamp(float iValue, float iMin, float iMax);
    static int Clamp(int iValue, int iMin, int iMax);
    static float Clamp01(float iValue);

    // iT is clamped to 0..1.
    static float Lerp(float iFrom, float iTo, float iT);
    static glm::vec3 Lerp(const glm::vec3& iFrom, const glm::vec3& iTo, float iT);
    static float LerpUnclamped(float iFrom, float iTo, float iT);
    static glm::vec3 LerpUnclamped(const glm::vec3& iFrom, const glm::vec3& iTo, float iT);
    // Where iValue lies between iFrom and iTo, clamped to 0..1; 0 when the two are equal.
    static float InverseLerp(float iFrom, float iTo, float iValue);
    // Along the shorter arc; iT is clamped.
    static float LerpAngle(float iFrom, float iTo, float iT);
    // The shortest signed turn from iCurrent to iTarget, in (-180, 180].
    static float DeltaAngle(float iCurrent, float iTarget);

    // Steps at most iMaxDelta towards the target without overshooting it.
    static float MoveTowards(float iCurrent, float iTarget, float iMaxDelta);
    static glm::vec3 MoveTowards(const glm::vec3& iCurrent, const glm::vec3& iTarget, float iMaxDelta);
    static float MoveTowardsAngle(float iCurrent, float iTarget, float iMaxDelta);

    // Wraps iT into [0, iLength].
    static float Repeat(float iT, float iLength);
    // Runs 0 → iLength → 0 as iT grows.
    static float PingPong(float iT, float iLength);
    // Hermite interpolation with eased ends; iT is clamped.
    static float SmoothStep(float iFrom, float iTo, float iT);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float iValue);

    // Counters of the economy never wrap: a sum beyond int's range stops at its end.
    static int AddClamped(int iA, int iB);
    // Truncated toward zero and clamped to int's range; NaN gives 0.
    static int ToIntClamped(double iValue);
};

}  // namespace grim
