// A controller that reuses another's graph with some states' clips swapped (a character's own run
// and jump clips over the shared base graph). Loaded from JSON ("kind": "AnimatorOverrideController")
// or built in code by the character database.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AnimatorController.h"
#include "engine/core/Asset.h"

namespace grim {

class DataNode;

class AnimatorOverrideController : public Asset {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> iController)
        : mController(std::move(iController)) {}

    const std::shared_ptr<const AnimatorController>& controller() const { return mController; }
    void SetController(std::shared_ptr<const AnimatorController> iController) { mController = std::move(iController); }

    // Replaces the clip of the named state; a null clip removes the override.
    void SetOverride(const std::string& iState, std::shared_ptr<AnimationClip> iClip);
    // The override of the state, else the controller's own clip; null for an unknown state.
    std::shared_ptr<AnimationClip> ClipOf(const std::string& iState) const;
    std::shared_ptr<AnimationClip> ClipOf(int iStateIndex) const;
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& overrides() const { return mOverrides; }

    // {"controller": path, "overrides": {state: clip path}}.
    static std::shared_ptr<AnimatorOverrideController> FromData(const DataNode& iNode);

private:
    std::shared_ptr<const AnimatorController> mController;
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> mOverrides;
};

}  // namespace grim
