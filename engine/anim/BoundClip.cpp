/*
 * Ties the curves of a clip to the transforms they animate and adds their weighted values to a
 * pose. Sample drives the rest: it runs Bind when the root or the number of bindings changed, then
 * Place when the pose's serial differs from the one remembered, and only then evaluates curves.
 * mTargets runs parallel to the clip's bindings, so one index serves both.
 */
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
    // A path with a slash gets no second try; only a bare name such as "Hand" goes on to FindDeep.
    return path.find('/') == std::string::npos ? iRoot.FindDeep(path) : nullptr;
}

void BoundClip::Bind(Transform& iRoot) {
    mTargets.assign(mClip->bindings.size(), Target{});
    for (size_t i = 0; i < mTargets.size(); ++i) {
        const AnimationClip::Binding& binding = mClip->bindings[i];
        Transform* target = Resolve(iRoot, i);
        if (!target) {
            Log::Warning("Animation: the clip " + mClip->name() + " animates '" + binding.path + "', which is not below '" +
                         iRoot.sceneObject().name() + "'");
        }
        // A target not found is stored as null, so Sample skips it instead of searching every
        // frame.
        mTargets[i].transform = Ref<Transform>(target);
        if (binding.channel == AnimationClip::Channel::MaterialFloat) {
            mTargets[i].propertyId = binding.materialPropertyId >= 0 ? binding.materialPropertyId
                                                                    : ShaderProperty::ToId(binding.materialProperty);
        }
    }
    mRoot = &iRoot;
    mBound = true;
    mPoseSerial = 0;
}

void BoundClip::Place(AnimationPose& ioPose) {
    for (Target& bound : mTargets) {
        Transform* target = bound.transform.get();
        if (target) bound.slot = ioPose.Slot(*target);
    }
    mPoseSerial = ioPose.serial();
}

void BoundClip::Sample(Transform& iRoot, float iTime, float iWeight, AnimationPose& ioPose) {
    if (!mClip) return;
    if (!mBound || mRoot != &iRoot || mTargets.size() != mClip->bindings.size()) Bind(iRoot);
    // Comes before the weight test, so a clip at weight 0 already has its slots when it fades in.
    if (mPoseSerial != ioPose.serial()) Place(ioPose);
    // The pose takes nothing without weight.
    if (!(iWeight > 0.0f)) return;
    for (size_t i = 0; i < mTargets.size(); ++i) {
        const AnimationClip::Binding& binding = mClip->bindings[i];
        Target& bound = mTargets[i];
        Transform* target = bound.transform.get();
        if (!target) {
            // A target destroyed since (a replaced model part) is looked up again, quietly.
            if (!bound.transform.rawTarget()) continue;
            target = Resolve(iRoot, i);
            // Stored even when null, so a failed second lookup is not repeated on each sample.
            bound.transform = Ref<Transform>(target);
            if (!target) continue;
            bound.slot = ioPose.Slot(*target);
        }
        const float value = binding.curve.Evaluate(iTime);
        if (binding.channel == AnimationClip::Channel::MaterialFloat) {
            ioPose.AddMaterialFloat(target->sceneObject(), bound.propertyId, value, iWeight);
        } else {
            ioPose.Add(bound.slot, binding.channel, value, iWeight);
        }
    }
}

}  // namespace grim
