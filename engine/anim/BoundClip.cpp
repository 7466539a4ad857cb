#include "engine/anim/BoundClip.h"

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> iClip) : mClip(std::move(iClip)) {
    if (mClip) mTargets.reserve(mClip->bindings.size());
}

Transform* BoundClip::Resolve(Transform& iRoot, size_t iIndex) const {
    const std::string& path = mClip->bindings[iIndex].path;
    if (path.empty()) return &iRoot;
    if (Transform* found = iRoot.Find(path)) return found;
    return path.find('/') == std::string::npos ? iRoot.FindDeep(path) : nullptr;
}

void BoundClip::Bind(Transform& iRoot) {
    mTargets.assign(mClip->bindings.size(), Ref<Transform>());
    for (size_t i = 0; i < mTargets.size(); ++i) {
        Transform* target = Resolve(iRoot, i);
        if (!target) {
            Log::Warning("Animation: the clip " + mClip->name() + " animates '" + mClip->bindings[i].path +
                         "', which is not below '" + iRoot.sceneObject().name() + "'");
        }
        mTargets[i] = Ref<Transform>(target);
    }
    mRoot = &iRoot;
    mBound = true;
}

void BoundClip::Sample(Transform& iRoot, float iTime, float iWeight, AnimationPose& ioPose) {
    if (!mClip) return;
    if (!mBound || mRoot != &iRoot || mTargets.size() != mClip->bindings.size()) Bind(iRoot);
    for (size_t i = 0; i < mTargets.size(); ++i) {
        const AnimationClip::Binding& binding = mClip->bindings[i];
        // A target destroyed since (a replaced model part) is looked up again, quietly.
        if (!mTargets[i] && mTargets[i].rawTarget()) mTargets[i] = Ref<Transform>(Resolve(iRoot, i));
        Transform* target = mTargets[i].get();
        if (!target) continue;
        const float value = binding.curve.Evaluate(iTime);
        if (binding.channel == AnimationClip::Channel::MaterialFloat) {
            const int id = binding.materialPropertyId >= 0 ? binding.materialPropertyId
                                                           : ShaderProperty::ToId(binding.materialProperty);
            ioPose.AddMaterialFloat(target->sceneObject(), id, value, iWeight);
        } else {
            ioPose.Add(*target, binding.channel, value, iWeight);
        }
    }
}

}  // namespace grim
