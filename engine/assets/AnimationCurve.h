// A curve of keys evaluated by cubic Hermite interpolation, clamped to the first and last values
// outside its keys. Tuning curves (read from templates), clip curves and code-built curves use it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/assets/Keyframe.h"

namespace grim {

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys as given (their tangents kept), sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> iKeys);
    explicit AnimationCurve(std::vector<Keyframe> iKeys);
    // Keys from (time, value) pairs with flat (zero) tangents.
    static AnimationCurve FromPoints(std::initializer_list<std::pair<float, float>> iPoints);
    // A straight line between two points (tangents = its slope).
    static AnimationCurve Linear(float iTimeStart, float iValueStart, float iTimeEnd, float iValueEnd);

    // 0 for a curve without keys.
    float Evaluate(float iTime) const { return mFlat ? mKeys.front().value : EvaluateKeys(iTime); }

    const std::vector<Keyframe>& keys() const { return mKeys; }
    size_t length() const { return mKeys.size(); }
    // The time of the last key (0 without keys).
    float lastKeyTime() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }
    // Adds a key with flat tangents; returns its index.
    size_t AddKey(float iTime, float iValue);
    size_t AddKey(const Keyframe& iKey);
    void SetKeys(std::vector<Keyframe> iKeys);

    // Curves with the same keys are equal, whatever they were last evaluated at.
    bool operator==(const AnimationCurve& iOther) const { return mKeys == iOther.mKeys; }

private:
    void KeysChanged();
    float EvaluateKeys(float iTime) const;

    std::vector<Keyframe> mKeys;
    // Every key holds the same value with flat tangents: a clip's held channels, evaluated every frame.
    bool mFlat = false;
    // Where the last evaluation found its time (a hint only; curves are evaluated on the main thread).
    mutable size_t mLastSegment = 0;
};

}  // namespace grim
