/*
 * Keeps keys sorted by time and interpolates between neighbours. Every change of keys passes
 * through KeysChanged, which refreshes what evaluation relies on: the flat flag that lets Evaluate
 * skip the search, and the remembered segment. That segment is written even by const evaluation,
 * so one curve must not be evaluated on two threads at once.
 */
#include "engine/assets/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace grim {

namespace {
bool ByTime(const Keyframe& iA, const Keyframe& iB) { return iA.time < iB.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> iKeys) : AnimationCurve(std::vector<Keyframe>(iKeys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> iKeys) { SetKeys(std::move(iKeys)); }

AnimationCurve AnimationCurve::FromPoints(std::initializer_list<std::pair<float, float>> iPoints) {
    std::vector<Keyframe> keys;
    for (const auto& [time, value] : iPoints) keys.emplace_back(time, value);
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float iTimeStart, float iValueStart, float iTimeEnd, float iValueEnd) {
    const float span = iTimeEnd - iTimeStart;
    // Two points at the same time would divide by zero, so their slope is 0; from (0, 1) to (2, 5)
    // it is 2.
    const float slope = span == 0.0f ? 0.0f : (iValueEnd - iValueStart) / span;
    return AnimationCurve({Keyframe(iTimeStart, iValueStart, 0.0f, slope), Keyframe(iTimeEnd, iValueEnd, slope, 0.0f)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> iKeys) {
    mKeys = std::move(iKeys);
    // A stable sort keeps keys that share a time in the order given, which decides the value on
    // each side of the jump.
    std::stable_sort(mKeys.begin(), mKeys.end(), ByTime);
    KeysChanged();
}

void AnimationCurve::KeysChanged() {
    mLastSegment = 0;
    // An empty curve must not count as flat, because Evaluate reads the first key of a flat one.
    mFlat = !mKeys.empty() && std::all_of(mKeys.begin(), mKeys.end(), [this](const Keyframe& iKey) {
        return iKey.value == mKeys.front().value && iKey.inTangent == 0.0f && iKey.outTangent == 0.0f;
    });
}

size_t AnimationCurve::AddKey(float iTime, float iValue) { return AddKey(Keyframe(iTime, iValue)); }

size_t AnimationCurve::AddKey(const Keyframe& iKey) {
    // The new key goes after existing keys of the same time, matching the order SetKeys keeps.
    auto at = std::upper_bound(mKeys.begin(), mKeys.end(), iKey, ByTime);
    const auto inserted = mKeys.insert(at, iKey);
    const auto index = static_cast<size_t>(inserted - mKeys.begin());
    KeysChanged();
    return index;
}

float AnimationCurve::EvaluateKeys(float iTime) const {
    if (mKeys.empty()) return 0.0f;
    // NaN fails both range checks below and would reach the search, which relies on them.
    if (std::isnan(iTime)) return mKeys.front().value;
    if (iTime <= mKeys.front().time) return mKeys.front().value;
    if (iTime >= mKeys.back().time) return mKeys.back().value;
    // Time mostly moves forward: the last segment, or the one after it, before a search.
    size_t segment = mLastSegment;
    const auto holds = [this, iTime](size_t iSegment) {
        return iSegment + 1 < mKeys.size() && mKeys[iSegment].time <= iTime && mKeys[iSegment + 1].time > iTime;
    };
    if (!holds(segment)) {
        if (holds(segment + 1)) {
            ++segment;
        } else {
            // The range checks guarantee a key after iTime that is not the first, so subtracting 1
            // cannot wrap around and segment + 1 is a valid index.
            segment = static_cast<size_t>(std::upper_bound(mKeys.begin(), mKeys.end(), Keyframe(iTime, 0.0f), ByTime) - mKeys.begin()) - 1;
        }
        mLastSegment = segment;
    }
    const Keyframe& to = mKeys[segment + 1];
    const Keyframe& from = mKeys[segment];
    const float span = to.time - from.time;
    if (span <= 0.0f) return to.value;
    // A key with an infinite tangent holds its value up to the next key (a stepped segment).
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    // Tangents are slopes per unit of time, so they are scaled by the span. Halfway, the weights
    // are 0.5, 0.125, 0.5 and -0.125: from (0, 0) to (2, 4) with both slopes 2, the tangent terms
    // cancel and the result is 2.
    const float t = (iTime - from.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace grim
