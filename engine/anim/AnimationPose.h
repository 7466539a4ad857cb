// The values one animation component writes in one step: each clip it samples adds its channels
// with a weight, and Apply writes the weighted blend to the transforms, active flags and material
// floats. Channels covered by less than full weight keep the rest of their current value, so a
// fade from one clip to another never snaps. Material floats take the weighted mean of what was added.
// A clip asks once for the slot of each transform it animates and adds by slot every frame; slots
// stay for the pose's life, so a steady animation looks nothing up and allocates nothing per frame.
// With room reserved ahead, the first slots and the first sample allocate nothing either.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Ref.h"

namespace grim {

class SceneObject;
class Transform;

class AnimationPose {
public:
    // Writes a float property of the object's renderer material (installed by whoever owns renderers).
    using MaterialFloatWriter = std::function<void(SceneObject& ioObject, int iPropertyId, float iValue)>;

    AnimationPose();
    // A copy starts empty, with slots of its own: the entries name the original owner's transforms.
    AnimationPose(const AnimationPose& iOther);
    AnimationPose& operator=(const AnimationPose& iOther);

    // Tells poses apart for the life of the process, so slots taken from one are never used on another.
    uint64_t serial() const { return mSerial; }
    // The transform's slot, looked up once when a clip binds. The slot of a transform that died is
    // handed to the next transform that needs one.
    uint32_t Slot(Transform& ioTarget);
    // Room for iTransforms slots and iMaterialFloats material floats added in one step.
    void Reserve(size_t iTransforms, size_t iMaterialFloats);
    // iSlot comes from Slot (it is not checked) and its transform was alive when asked.
    void Add(uint32_t iSlot, AnimationClip::Channel iChannel, float iValue, float iWeight);
    void AddMaterialFloat(SceneObject& ioTarget, int iPropertyId, float iValue, float iWeight);
    // Writes everything added and starts empty again; material floats need a writer.
    void Apply(const MaterialFloatWriter* iMaterialWriter);

    // iAngle moved by whole turns to lie within half a turn of iReference.
    static float NearestAngle(float iReference, float iAngle);

private:
    static constexpr size_t ChannelCount = static_cast<size_t>(AnimationClip::Channel::Active) + 1;
    struct TransformEntry {
        // The index key; the target may have died since.
        const Transform* key = nullptr;
        Ref<Transform> target;
        // One bit per channel added to since the last Apply.
        uint16_t added = 0;
        std::array<float, ChannelCount> sum{};
        std::array<float, ChannelCount> weight{};
        // The first angle added per channel; later ones join it along the shorter arc.
        std::array<float, ChannelCount> reference{};
    };
    struct MaterialEntry {
        Ref<SceneObject> target;
        int propertyId = -1;
        float sum = 0.0f;
        float weight = 0.0f;
    };

    static void Write(const TransformEntry& iEntry, Transform& ioTarget);

    std::vector<TransformEntry> mTransforms;
    // The slot of each key, sorted by key: searched only when a clip binds, and kept in reserved room.
    std::vector<std::pair<const Transform*, uint32_t>> mTransformIndex;
    // The slots added to since the last Apply, in the order they were first added to.
    std::vector<uint32_t> mPosed;
    std::vector<MaterialEntry> mMaterials;
    uint64_t mSerial;
};

inline float AnimationPose::NearestAngle(float iReference, float iAngle) {
    const float difference = iAngle - iReference;
    // Within half a turn already (nearly always): what the remainder gives, without its cost.
    if (difference >= -180.0f && difference <= 180.0f) return iReference + difference;
    return iReference + std::remainder(difference, 360.0f);
}

// Inline: every animated channel of every frame comes through here.
inline void AnimationPose::Add(uint32_t iSlot, AnimationClip::Channel iChannel, float iValue, float iWeight) {
    const auto channel = static_cast<size_t>(iChannel);
    if (!(iWeight > 0.0f) || !std::isfinite(iValue) || channel >= ChannelCount) return;
    TransformEntry& entry = mTransforms[iSlot];
    const auto bit = static_cast<uint16_t>(1u << channel);
    if (!(entry.added & bit)) {
        if (entry.added == 0) mPosed.push_back(iSlot);
        entry.added = static_cast<uint16_t>(entry.added | bit);
        entry.sum[channel] = 0.0f;
        entry.weight[channel] = 0.0f;
        entry.reference[channel] = iValue;
    }
    if (iChannel >= AnimationClip::Channel::EulerX && iChannel <= AnimationClip::Channel::EulerZ) {
        iValue = NearestAngle(entry.reference[channel], iValue);
    }
    entry.sum[channel] += iValue * iWeight;
    entry.weight[channel] += iWeight;
}

}  // namespace grim
