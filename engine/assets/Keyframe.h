// One key of an animation curve: a value at a time with the slopes on either side (units of value
// per second). An infinite tangent makes the segment on that side stepped.
#pragma once

namespace grim {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float iTime, float iValue) : time(iTime), value(iValue) {}
    constexpr Keyframe(float iTime, float iValue, float iInTangent, float iOutTangent)
        : time(iTime), value(iValue), inTangent(iInTangent), outTangent(iOutTangent) {}

    bool operator==(const Keyframe&) const = default;
};

}  // namespace grim
