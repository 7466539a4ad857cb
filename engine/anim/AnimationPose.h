// The values one animation component writes in one step: each clip it samples adds its channels
// with a weight, and Apply writes the weighted blend to the transforms, active flags and material
// floats. Channels covered by less than full weight keep the rest of their current value, so a
// fade from one clip to another never snaps. Material floats take the weighted mean of what was added.
// The entries of the transforms posed last step are kept for the next, so a steady animation
// allocates nothing per frame.
#pragma once

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Ref.h"

namespace grim {

class SceneObject;
class Transform;

class AnimationPose {
public:
    // Writes a float property of the object's renderer material (installed by whoever owns renderers).
    using MaterialFloatWriter = std::function<void(SceneObject& ioObject, int iPropertyId, float iValue)>;

    void Add(Transform& ioTarget, AnimationClip::Channel iChannel, float iValue, float iWeight);
    void AddMaterialFloat(SceneObject& ioTarget, int iPropertyId, float iValue, float iWeight);
    // Writes everything added and starts empty again (forgetting the transforms nothing was added
    // to); material floats need a writer.
    void Apply(const MaterialFloatWriter* iMaterialWriter);

private:
    static constexpr size_t ChannelCount = static_cast<size_t>(AnimationClip::Channel::Active) + 1;
    struct TransformEntry {
        // The index key; the target may have died since.
        const Transform* key = nullptr;
        Ref<Transform> target;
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

    std::vector<TransformEntry> mTransforms;
    std::unordered_map<const Transform*, size_t> mTransformIndex;
    std::vector<MaterialEntry> mMaterials;
    // The transform added to last and its entry, until the next Apply.
    const Transform* mLastTarget = nullptr;
    size_t mLastEntry = 0;

    void Forget(size_t iEntry);
};

}  // namespace grim
