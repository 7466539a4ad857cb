// A clip tied to the hierarchy it animates: each curve's target is found once below the animated
// root (by path, or by name anywhere below for a bare name, as bones are) and kept until it dies
// or the binding is reset, with its slot in the pose it is sampled into. Sampling adds the curves'
// values at a clip time to that pose.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/assets/AnimationClip.h"
#include "engine/core/Ref.h"

namespace grim {

class Transform;

class BoundClip {
public:
    BoundClip() = default;
    // Room for every target is taken here, so binding at the first sample allocates nothing.
    explicit BoundClip(std::shared_ptr<const AnimationClip> iClip);

    const std::shared_ptr<const AnimationClip>& clip() const { return mClip; }
    // iTime is a clip time (already wrapped).
    void Sample(Transform& iRoot, float iTime, float iWeight, AnimationPose& ioPose);
    // Targets are looked up again at the next sample (after the hierarchy changed).
    void Rebind() { mBound = false; }

private:
    // What one curve of the clip writes to: its transform, with the transform's slot in the pose
    // and, for a material float, the property's id.
    struct Target {
        Ref<Transform> transform;
        uint32_t slot = 0;
        int propertyId = -1;
    };

    void Bind(Transform& iRoot);
    // Takes the targets' slots in the pose.
    void Place(AnimationPose& ioPose);
    Transform* Resolve(Transform& iRoot, size_t iIndex) const;

    std::shared_ptr<const AnimationClip> mClip;
    std::vector<Target> mTargets;
    const Transform* mRoot = nullptr;
    bool mBound = false;
    // The pose the slots belong to (0: none yet).
    uint64_t mPoseSerial = 0;
};

}  // namespace grim
