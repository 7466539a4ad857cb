// Position, rotation and scale of a scene object relative to its parent, and the hierarchy. Left
// handed, y up, degrees; Euler angles apply z, then x, then y, and read back as last set until the
// rotation is changed another way. Cameras and forward vectors look along local +z.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace grim {

class Transform : public ComponentOf<Transform> {
public:
    // Hears once each time the world pose goes stale after it was read (a move of the transform or
    // an ancestor, a new parent) and at each layer change of the object, so a system can keep poses
    // of its own without reading every transform every frame. A watcher leaves before it goes.
    class Watcher {
    public:
        virtual void OnPlacementChanged() = 0;

    protected:
        Watcher() = default;
        // A copy watches nothing.
        Watcher(const Watcher&) {}
        Watcher& operator=(const Watcher&) { return *this; }
        ~Watcher() = default;

    private:
        friend class Transform;
        Watcher* mNextWatcher = nullptr;
    };

    Transform() = default;
    // A copy keeps the local pose only; the hierarchy is rebuilt by whoever copies.
    Transform(const Transform& iOther);
    ~Transform() override;

    // Local pose.
    const glm::vec3& localPosition() const { return mLocalPosition; }
    void SetLocalPosition(const glm::vec3& iPosition);
    const glm::quat& localRotation() const { return mLocalRotation; }
    void SetLocalRotation(const glm::quat& iRotation);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& iDegrees);
    const glm::vec3& localScale() const { return mLocalScale; }
    void SetLocalScale(const glm::vec3& iScale);

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    // World rotation, scale, matrices and the inverse mapping are cached until this transform or an
    // ancestor changes, so reading them never walks to the root.
    glm::quat rotation() const;
    void SetRotation(const glm::quat& iRotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& iDegrees);
    // The world scale along the object's own axes (signs kept).
    glm::vec3 lossyScale() const;
    const glm::mat4& localToWorldMatrix() const;
    // Safe with zero scale components, like InverseTransformPoint.
    const glm::mat4& worldToLocalMatrix() const;
    // Goes up whenever the world pose may have changed (its own or an ancestor's), so a cache of
    // something posed by this transform can tell when to compute again.
    uint64_t worldRevision() const { return mWorldRevision; }

    glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 up() const { return TransformDirection({0, 1, 0}); }

    glm::vec3 TransformPoint(const glm::vec3& iPoint) const;
    // Safe with zero scale components: they map to zero instead of dividing by zero.
    glm::vec3 InverseTransformPoint(const glm::vec3& iPoint) const;
    // Directions ignore scale.
    glm::vec3 TransformDirection(const glm::vec3& iDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& iDirection) const;
    glm::vec3 TransformVector(const glm::vec3& iVector) const;

    // Moves along the object's own axes (or the world's with iWorldSpace).
    void Translate(const glm::vec3& iDelta, bool iWorldSpace = false);
    void Rotate(const glm::vec3& iEulerDegrees);
    // Turns local +z towards the point, local +y as close to iUp as possible.
    void LookAt(const glm::vec3& iTarget, const glm::vec3& iUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return mParent; }
    void SetParent(Transform* iParent, bool iWorldPositionStays = true);
    size_t childCount() const { return mChildren.size(); }
    Transform& GetChild(size_t iIndex) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    size_t GetSiblingIndex() const;
    Transform& root();
    // True for the object itself and any of its descendants.
    bool IsChildOf(const Transform& iParent) const;
    // A direct child by name; a path "a/b" walks down. Null when missing.
    Transform* Find(std::string_view iName) const;
    // Depth first through every descendant, inactive ones included.
    Transform* FindDeep(const std::string& iName) const;

    // Adding a watcher twice keeps one.
    void AddWatcher(Watcher& iWatcher);
    void RemoveWatcher(Watcher& iWatcher);

private:
    friend class Scene;
    friend class SceneObject;
    void MarkDirty();
    void TellWatchers();
    void UpdateWorld() const;
    void DetachFromParent();
    // Throws DeadRefError for a destroyed parent: its memory goes at the frame's end, a child
    // left under it would point at freed memory.
    static void RequireLiveParent(const Transform* iParent);

    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    glm::vec3 mLocalEulerHint{0.0f};
    bool mEulerHintValid = true;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    // Counts removals from mChildren, so a walk over it can tell that a hook removed one.
    size_t mChildRemovals = 0;
    mutable glm::mat4 mLocalToWorld{1.0f};
    mutable glm::quat mWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 mLossyScale{1.0f};
    mutable bool mWorldDirty = true;
    // Only set while the world pose is clean, so MarkDirty's early stop never leaves it stale.
    mutable glm::mat4 mWorldToLocal{1.0f};
    mutable bool mInverseDirty = true;
    uint64_t mWorldRevision = 0;
    Watcher* mWatchers = nullptr;
};

}  // namespace grim
