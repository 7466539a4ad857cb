#include "engine/anim/AnimationPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

using Channel = AnimationClip::Channel;

bool IsEuler(size_t iChannel) {
    return iChannel >= static_cast<size_t>(Channel::EulerX) && iChannel <= static_cast<size_t>(Channel::EulerZ);
}

// iAngle moved by whole turns to lie within half a turn of iReference.
float NearestAngle(float iReference, float iAngle) {
    const float difference = iAngle - iReference;
    // Within half a turn already (nearly always): what the remainder gives, without its cost.
    if (difference >= -180.0f && difference <= 180.0f) return iReference + difference;
    return iReference + std::remainder(difference, 360.0f);
}

float Current(const Transform& iTarget, size_t iChannel) {
    const size_t axis = iChannel % 3;
    switch (static_cast<Channel>(iChannel)) {
        case Channel::PositionX: case Channel::PositionY: case Channel::PositionZ:
            return iTarget.localPosition()[static_cast<int>(axis)];
        case Channel::EulerX: case Channel::EulerY: case Channel::EulerZ:
            return iTarget.localEulerAngles()[static_cast<int>(axis)];
        case Channel::ScaleX: case Channel::ScaleY: case Channel::ScaleZ:
            return iTarget.localScale()[static_cast<int>(axis)];
        case Channel::Active: return iTarget.sceneObject().activeSelf() ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

// Full weight takes the weighted mean; less keeps the current value for the remainder.
float Blend(float iSum, float iWeight, float iCurrent) {
    return iWeight >= 1.0f ? iSum / iWeight : iSum + iCurrent * (1.0f - iWeight);
}

}  // namespace

void AnimationPose::Add(Transform& ioTarget, AnimationClip::Channel iChannel, float iValue, float iWeight) {
    const size_t channel = static_cast<size_t>(iChannel);
    if (!(iWeight > 0.0f) || !std::isfinite(iValue) || channel >= ChannelCount) return;
    // A clip's channels of one transform come one after another: the index is asked once for them.
    if (mLastTarget != &ioTarget) {
        auto [found, added] = mTransformIndex.try_emplace(&ioTarget, mTransforms.size());
        if (added) mTransforms.push_back(TransformEntry{&ioTarget, Ref<Transform>(&ioTarget), {}, {}, {}});
        mLastTarget = &ioTarget;
        mLastEntry = found->second;
    }
    TransformEntry& entry = mTransforms[mLastEntry];
    // A new transform at the address of a dead one.
    if (!entry.target) entry.target = Ref<Transform>(&ioTarget);
    if (IsEuler(channel)) {
        if (entry.weight[channel] == 0.0f) entry.reference[channel] = iValue;
        iValue = NearestAngle(entry.reference[channel], iValue);
    }
    entry.sum[channel] += iValue * iWeight;
    entry.weight[channel] += iWeight;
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

void AnimationPose::Forget(size_t iEntry) {
    mTransformIndex.erase(mTransforms[iEntry].key);
    if (iEntry + 1 < mTransforms.size()) {
        mTransforms[iEntry] = std::move(mTransforms.back());
        mTransformIndex[mTransforms[iEntry].key] = iEntry;
    }
    mTransforms.pop_back();
}

void AnimationPose::Apply(const MaterialFloatWriter* iMaterialWriter) {
    // Entries move and transforms may die from here on.
    mLastTarget = nullptr;
    for (size_t index = 0; index < mTransforms.size();) {
        TransformEntry& entry = mTransforms[index];
        Transform* target = entry.target.get();
        const bool posed = std::any_of(entry.weight.begin(), entry.weight.end(), [](float iWeight) { return iWeight != 0.0f; });
        if (!target || !posed) {
            // The entry taken in its place is looked at next.
            Forget(index);
            continue;
        }
        float values[ChannelCount];
        for (size_t channel = 0; channel < ChannelCount; ++channel) {
            const float weight = entry.weight[channel];
            if (weight == 0.0f) continue;
            float current = Current(*target, channel);
            if (IsEuler(channel)) current = NearestAngle(entry.reference[channel], current);
            values[channel] = Blend(entry.sum[channel], weight, current);
        }
        // Each part of the pose is written once, keeping the axes no clip animates.
        for (size_t group = 0; group < 3; ++group) {
            const size_t first = group * 3;
            if (entry.weight[first] == 0.0f && entry.weight[first + 1] == 0.0f && entry.weight[first + 2] == 0.0f) {
                continue;
            }
            glm::vec3 value = group == 0 ? target->localPosition()
                            : group == 1 ? target->localEulerAngles()
                                         : target->localScale();
            for (size_t axis = 0; axis < 3; ++axis) {
                if (entry.weight[first + axis] != 0.0f) value[static_cast<int>(axis)] = values[first + axis];
            }
            if (group == 0) target->SetLocalPosition(value);
            if (group == 1) target->SetLocalEulerAngles(value);
            if (group == 2) target->SetLocalScale(value);
        }
        const size_t active = static_cast<size_t>(Channel::Active);
        const bool setsActive = entry.weight[active] != 0.0f;
        const bool activeValue = setsActive && values[active] > 0.5f;
        entry.sum.fill(0.0f);
        entry.weight.fill(0.0f);
        ++index;
        // Activation runs hooks at once, so the entry is finished first.
        if (setsActive) target->sceneObject().SetActive(activeValue);
    }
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
