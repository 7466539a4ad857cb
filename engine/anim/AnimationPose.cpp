#include "engine/anim/AnimationPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

using Channel = AnimationClip::Channel;

uint64_t sNextSerial = 1;

constexpr size_t Active = static_cast<size_t>(Channel::Active);

// Full weight takes the weighted mean; less keeps the current value for the remainder.
float Blend(float iSum, float iWeight, float iCurrent) {
    return iWeight >= 1.0f ? iSum / iWeight : iSum + iCurrent * (1.0f - iWeight);
}

// Blends the added axes of one part of the pose (position, angles or scale: iAxes of its three
// channels from iFirst) into its current value; false when that leaves it as it was.
inline bool BlendInto(unsigned iAxes, const float* iSum, const float* iWeight, const float* iReference, bool iAngles,
                      glm::vec3& ioValue) {
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        if (!(iAxes & (1u << axis))) continue;
        const float current = ioValue[axis];
        const float weight = iWeight[axis];
        // Angles kept in part join the clips' along the shorter arc.
        const float blended = weight >= 1.0f ? iSum[axis] / weight
                              : Blend(iSum[axis], weight, iAngles ? AnimationPose::NearestAngle(iReference[axis], current) : current);
        changed = changed || blended != current;
        ioValue[axis] = blended;
    }
    return changed;
}

}  // namespace

AnimationPose::AnimationPose() : mSerial(sNextSerial++) {}

AnimationPose::AnimationPose(const AnimationPose&) : AnimationPose() {}

AnimationPose& AnimationPose::operator=(const AnimationPose& iOther) {
    if (this == &iOther) return *this;
    mTransforms.clear();
    mTransformIndex.clear();
    mPosed.clear();
    mMaterials.clear();
    mSerial = sNextSerial++;
    return *this;
}

uint32_t AnimationPose::Slot(Transform& ioTarget) {
    const auto position = [this](const Transform* iKey) {
        return std::lower_bound(mTransformIndex.begin(), mTransformIndex.end(), iKey,
                                [](const std::pair<const Transform*, uint32_t>& iEntry, const Transform* iWanted) { return iEntry.first < iWanted; });
    };
    const auto found = position(&ioTarget);
    if (found != mTransformIndex.end() && found->first == &ioTarget) {
        TransformEntry& entry = mTransforms[found->second];
        // A new transform at the address of a dead one.
        if (!entry.target) entry.target = Ref<Transform>(&ioTarget);
        return found->second;
    }
    for (uint32_t slot = 0; slot < mTransforms.size(); ++slot) {
        TransformEntry& entry = mTransforms[slot];
        if (entry.target) continue;
        mTransformIndex.erase(position(entry.key));
        entry = TransformEntry{&ioTarget, Ref<Transform>(&ioTarget), 0, {}, {}, {}};
        mTransformIndex.insert(position(&ioTarget), {&ioTarget, slot});
        return slot;
    }
    const auto slot = static_cast<uint32_t>(mTransforms.size());
    mTransforms.push_back(TransformEntry{&ioTarget, Ref<Transform>(&ioTarget), 0, {}, {}, {}});
    mTransformIndex.insert(found, {&ioTarget, slot});
    // Room for every slot to be posed, so adding never allocates.
    mPosed.reserve(mTransforms.capacity());
    return slot;
}

void AnimationPose::Reserve(size_t iTransforms, size_t iMaterialFloats) {
    mTransforms.reserve(iTransforms);
    mTransformIndex.reserve(iTransforms);
    mPosed.reserve(mTransforms.capacity());
    mMaterials.reserve(iMaterialFloats);
}

void AnimationPose::AddMaterialFloat(SceneObject& ioTarget, int iPropertyId, float iValue, float iWeight) {
    if (!(iWeight > 0.0f) || !std::isfinite(iValue)) return;
    for (MaterialEntry& entry : mMaterials) {
        if (entry.target.get() == &ioTarget && entry.propertyId == iPropertyId) {
            entry.sum += iValue * iWeight;
            entry.weight += iWeight;
            return;
        }
    }
    mMaterials.push_back(MaterialEntry{Ref<SceneObject>(&ioTarget), iPropertyId, iValue * iWeight, iWeight});
}

void AnimationPose::Write(const TransformEntry& iEntry, Transform& ioTarget) {
    // Each part of the pose is written once, keeping the axes no clip animates; a part that comes
    // out as it stands (a held channel, most bones most frames) is not written again.
    const float* sum = iEntry.sum.data();
    const float* weight = iEntry.weight.data();
    const float* reference = iEntry.reference.data();
    if (const unsigned axes = iEntry.added & 7u) {
        glm::vec3 value = ioTarget.localPosition();
        if (BlendInto(axes, sum, weight, reference, false, value)) ioTarget.SetLocalPosition(value);
    }
    if (const unsigned axes = (iEntry.added >> 3) & 7u) {
        glm::vec3 value = ioTarget.localEulerAngles();
        if (BlendInto(axes, sum + 3, weight + 3, reference + 3, true, value)) ioTarget.SetLocalEulerAngles(value);
    }
    if (const unsigned axes = (iEntry.added >> 6) & 7u) {
        glm::vec3 value = ioTarget.localScale();
        if (BlendInto(axes, sum + 6, weight + 6, reference + 6, false, value)) ioTarget.SetLocalScale(value);
    }
}

void AnimationPose::Apply(const MaterialFloatWriter* iMaterialWriter) {
    // By index: activation runs hooks at once, and one may pose again.
    for (size_t index = 0; index < mPosed.size(); ++index) {
        TransformEntry& entry = mTransforms[mPosed[index]];
        if (!entry.added) continue;
        Transform* target = entry.target.get();
        if (!target) {
            entry.added = 0;
            continue;
        }
        Write(entry, *target);
        const bool setsActive = entry.added & (1u << Active);
        const float current = setsActive && target->sceneObject().activeSelf() ? 1.0f : 0.0f;
        const bool activeValue = setsActive && Blend(entry.sum[Active], entry.weight[Active], current) > 0.5f;
        // The entry is finished before the hooks run.
        entry.added = 0;
        if (setsActive) target->sceneObject().SetActive(activeValue);
    }
    mPosed.clear();
    if (iMaterialWriter && *iMaterialWriter) {
        for (MaterialEntry& entry : mMaterials) {
            if (SceneObject* target = entry.target.get()) {
                (*iMaterialWriter)(*target, entry.propertyId, entry.sum / entry.weight);
            }
        }
    }
    mMaterials.clear();
}

}  // namespace grim
