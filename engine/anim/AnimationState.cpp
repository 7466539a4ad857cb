/*
 * Converts the state's time between seconds and clip lengths, and folds it by the wrap mode in
 * force before sampling.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/ClipTime.h"

namespace grim {

// mBinding copies from the member mClip, since the parameter is already moved from; mClip must
// stay declared before it.
AnimationState::AnimationState(std::string iName, std::shared_ptr<AnimationClip> iClip)
    : mName(std::move(iName)), mClip(std::move(iClip)), mBinding(mClip) {}

float AnimationState::normalizedTime() const { return length() > 0.0f ? mTime / length() : 0.0f; }

void AnimationState::SetNormalizedTime(float iNormalizedTime) { mTime = iNormalizedTime * length(); }

WrapMode AnimationState::effectiveWrapMode() const {
    if (mWrapMode != WrapMode::Default) return mWrapMode;
    return mClip->wrapMode == WrapMode::Default ? WrapMode::Once : mClip->wrapMode;
}

float AnimationState::SampleTime() const { return ClipTime::Wrap(mTime, length(), effectiveWrapMode()); }

}  // namespace grim
