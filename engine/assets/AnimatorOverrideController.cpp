/*
 * Lays a list of state-name and clip pairs over a shared controller without changing that
 * controller. Lookups by name go through the controller's state index, then the overrides are
 * searched by the state's name, and the state's own clip is the fallback.
 */
#include "engine/assets/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/assets/DataNode.h"

namespace grim {

void AnimatorOverrideController::SetOverride(const std::string& iState, std::shared_ptr<AnimationClip> iClip) {
    // Searching first keeps one entry per state name, so a second override replaces the clip in
    // place.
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
    // The -1 that FindState gives for an unknown name ends here, which is how the overload by name
    // returns null.
    if (!mController || iStateIndex < 0 || static_cast<size_t>(iStateIndex) >= mController->states.size()) return nullptr;
    const AnimatorController::State& state = mController->states[static_cast<size_t>(iStateIndex)];
    for (const auto& [name, clip] : mOverrides) {
        if (name == state.name) return clip;
    }
    return state.clip;
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromData(const DataNode& iNode) {
    auto controller = std::make_shared<AnimatorOverrideController>(iNode["controller"].AsAsset<AnimatorController>());
    if (!controller->controller()) iNode.Fail("an override controller needs a \"controller\"");
    const DataNode overrides = iNode["overrides"];
    for (const std::string& state : overrides.Keys()) {
        // A missing controller has already failed the read, so this break also keeps the null
        // pointer from being dereferenced below.
        if (iNode.failed()) break;
        if (controller->controller()->FindState(state) < 0) overrides.Fail("unknown state \"" + state + "\"");
        controller->SetOverride(state, overrides[state].AsAsset<AnimationClip>());
        overrides.Locate("override \"" + state + "\"");
    }
    if (iNode.failed()) return nullptr;
    return controller;
}

}  // namespace grim
