/*
 * Implements the shared math as small stateless functions built on one another: the Lerp family
 * clamps and then calls the unclamped form, the angle functions reduce to DeltaAngle, and that and
 * PingPong rest on Repeat. A change to Repeat or Clamp therefore reaches most of the wrapping
 * code.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace grim {

bool Mathf::Approximately(float iA, float iB) {
    // The comparison is strict, so the small absolute floor is what makes two zeros count as
    // equal.
    return std::fabs(iB - iA) < std::max(1e-6f * std::max(std::fabs(iA), std::fabs(iB)), Epsilon * 8.0f);
}

bool Mathf::Approximately(const glm::vec3& iA, const glm::vec3& iB) {
    const glm::vec3 difference = iA - iB;
    return glm::dot(difference, difference) < 1e-10f;
}

bool Mathf::Approximately(const glm::quat& iA, const glm::quat& iB) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // limit is about 0.16 degrees.
    return std::fabs(glm::dot(iA, iB)) > 1.0f - 1e-6f;
}

float Mathf::Clamp(float iValue, float iMin, float iMax) { return iValue < iMin ? iMin : (iValue > iMax ? iMax : iValue); }

int Mathf::Clamp(int iValue, int iMin, int iMax) { return iValue < iMin ? iMin : (iValue > iMax ? iMax : iValue); }

float Mathf::Clamp01(float iValue) { return Clamp(iValue, 0.0f, 1.0f); }

float Mathf::Lerp(float iFrom, float iTo, float iT) { return LerpUnclamped(iFrom, iTo, Clamp01(iT)); }

glm::vec3 Mathf::Lerp(const glm::vec3& iFrom, const glm::vec3& iTo, float iT) {
    return LerpUnclamped(iFrom, iTo, Clamp01(iT));
}

float Mathf::LerpUnclamped(float iFrom, float iTo, float iT) { return iFrom + (iTo - iFrom) * iT; }

glm::vec3 Mathf::LerpUnclamped(const glm::vec3& iFrom, const glm::vec3& iTo, float iT) {
    return iFrom + (iTo - iFrom) * iT;
}

float Mathf::InverseLerp(float iFrom, float iTo, float iValue) {
    return iFrom != iTo ? Clamp01((iValue - iFrom) / (iTo - iFrom)) : 0.0f;
}

float Mathf::LerpAngle(float iFrom, float iTo, float iT) { return iFrom + DeltaAngle(iFrom, iTo) * Clamp01(iT); }

float Mathf::DeltaAngle(float iCurrent, float iTarget) {
    float delta = Repeat(iTarget - iCurrent, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20; from 350 to 10 it gives 20 and stays.
    // Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowards(float iCurrent, float iTarget, float iMaxDelta) {
    if (std::fabs(iTarget - iCurrent) <= iMaxDelta) return iTarget;
    return iCurrent + Sign(iTarget - iCurrent) * iMaxDelta;
}

glm::vec3 Mathf::MoveTowards(const glm::vec3& iCurrent, const glm::vec3& iTarget, float iMaxDelta) {
    const glm::vec3 toTarget = iTarget - iCurrent;
    const float distance = glm::length(toTarget);
    // A negative iMaxDelta gets past the first test; the zero check then prevents a division by
    // zero.
    if (distance <= iMaxDelta || distance == 0.0f) return iTarget;
    return iCurrent + toTarget / distance * iMaxDelta;
}

float Mathf::MoveTowardsAngle(float iCurrent, float iTarget, float iMaxDelta) {
    const float delta = DeltaAngle(iCurrent, iTarget);
    // Returns the target as given when it is within reach. Otherwise the result is not wrapped:
    // 355 towards 20 by 10 gives 365.
    if (-iMaxDelta < delta && delta < iMaxDelta) return iTarget;
    return MoveTowards(iCurrent, iCurrent + delta, iMaxDelta);
}

// floor rounds down, so negatives wrap upwards: -1 with length 5 gives 4. The clamp absorbs
// rounding at the ends.
float Mathf::Repeat(float iT, float iLength) { return Clamp(iT - std::floor(iT / iLength) * iLength, 0.0f, iLength); }

float Mathf::PingPong(float iT, float iLength) {
    const float t = Repeat(iT, iLength * 2.0f);
    // With length 3, an iT of 4 lies 1 past the peak and gives 2.
    return iLength - std::fabs(t - iLength);
}

float Mathf::SmoothStep(float iFrom, float iTo, float iT) {
    const float t = Clamp01(iT);
    const float eased = -2.0f * t * t * t + 3.0f * t * t;
    return iTo * eased + iFrom * (1.0f - eased);
}

float Mathf::Sign(float iValue) { return iValue >= 0.0f ? 1.0f : -1.0f; }

int Mathf::AddClamped(int iA, int iB) {
    // Widened before adding, because int overflow is undefined; a double holds any sum of two ints
    // exactly.
    const long long sum = static_cast<long long>(iA) + iB;
    return ToIntClamped(static_cast<double>(sum));
}

int Mathf::ToIntClamped(double iValue) {
    if (std::isnan(iValue)) return 0;
    // Both limits are tested before the cast, since converting an out-of-range double to int is
    // undefined.
    if (iValue >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (iValue <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(iValue);
}

}  // namespace grim
