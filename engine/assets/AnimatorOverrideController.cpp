#include "engine/assets/AnimatorOverrideController.h"

#include <algorithm>

namespace grim {

void AnimatorOverrideController::SetOverride(const std::string& iState, std::shared_ptr<AnimationClip> iClip) {
    auto found = std::find_if(mOverrides.begin(), mOverrides.end(), [&](const auto& iEntry) { return iEntry.first == iState; });
    if (!iClip) {
        if (found != mOverrides.end()) mOverrides.erase(found);
        return;
    }
    if (found != mOverrides.end()) {
        found->second = std::move(iClip);
    } else {
        mOverrides.emplace_back(iState, std::move(iClip));
    }
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipOf(const std::string& iState) const {
    if (!mController) return nullptr;
    return ClipOf(mController->FindState(iState));
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipOf(int iStateIndex) const {
    if (!mController || iStateIndex < 0 || static_cast<size_t>(iStateIndex) >= mController->states.size()) return nullptr;
    const AnimatorController::State& state = mController->states[static_cast<size_t>(iStateIndex)];
    for (const auto& [name, clip] : mOverrides) {
        if (name == state.name) return clip;
    }
    return state.clip;
}

}  // namespace grim
