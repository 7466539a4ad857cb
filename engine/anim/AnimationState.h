// The playing state of one clip inside a clip animation: its time, speed, weight, wrap mode and
// whether it is enabled (playing). Game code reads and writes it to pose a clip at a chosen time
// (set the time, enable with weight 1, sample, disable).
#pragma once

#include <memory>
#include <string>

#include "engine/anim/BoundClip.h"
#include "engine/assets/AnimationClip.h"

namespace grim {

class AnimationState {
public:
    AnimationState(std::string iName, std::shared_ptr<AnimationClip> iClip);

    const std::string& name() const { return mName; }
    const std::shared_ptr<AnimationClip>& clip() const { return mClip; }
    // Seconds.
    float length() const { return mClip->length; }

    // Seconds since the start; runs past the length (the wrap mode decides what is sampled).
    float time() const { return mTime; }
    void SetTime(float iTime) { mTime = iTime; }
    // The time in lengths of the clip.
    float normalizedTime() const;
    void SetNormalizedTime(float iNormalizedTime);
    float speed() const { return mSpeed; }
    void SetSpeed(float iSpeed) { mSpeed = iSpeed; }
    float weight() const { return mWeight; }
    void SetWeight(float iWeight) { mWeight = iWeight; }
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled) { mEnabled = iEnabled; }
    // Default means the clip's own mode, and a clip's Default means Once.
    WrapMode wrapMode() const { return mWrapMode; }
    void SetWrapMode(WrapMode iMode) { mWrapMode = iMode; }
    WrapMode effectiveWrapMode() const;

    // The clip time sampled now.
    float SampleTime() const;
    BoundClip& binding() { return mBinding; }

private:
    std::string mName;
    std::shared_ptr<AnimationClip> mClip;
    BoundClip mBinding;
    float mTime = 0.0f;
    float mSpeed = 1.0f;
    float mWeight = 1.0f;
    bool mEnabled = false;
    WrapMode mWrapMode = WrapMode::Default;
};

}  // namespace grim
