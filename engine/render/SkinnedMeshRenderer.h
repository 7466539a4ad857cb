// Draws a mesh whose vertices follow the bones of a hierarchy (our models use one bone per vertex):
// each bone is found by the mesh's bone name below the root bone, and a vertex is drawn at its
// bone's pose times the bone's bind pose. Headless it keeps its bones and bounds the same way.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace grim {

class Transform;

class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    // Forgets bones found for the previous mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> iMesh);
    // Bounds are kept relative to this bone (this object when it has none).
    const Ref<Transform>& rootBone() const { return mRootBone; }
    void SetRootBone(Ref<Transform> iRootBone);
    // One per bone name of the mesh, found by name on first use; an empty handle for a name not found.
    const std::vector<Ref<Transform>>& bones();
    void SetBones(std::vector<Ref<Transform>> iBones) { mBones = std::move(iBones); }
    // Relative to the root bone; the mesh's bounds until set.
    const Bounds& localBounds() const { return mLocalBounds; }
    void SetLocalBounds(const Bounds& iBounds);

    Bounds bounds() override;
    const Mesh* DrawnMesh() override { return mMesh.get(); }
    // Bone pose times bind pose, one per bone of the mesh; a bone that is missing or gone holds the
    // vertices where this object puts them.
    void ComputeSkinMatrices(std::vector<glm::mat4>& outMatrices);

    void VisitFields(FieldVisitor& iVisitor) override;

private:
    void FindBones();
    const Transform& boundsSpace() const;

    std::shared_ptr<Mesh> mMesh;
    Ref<Transform> mRootBone;
    std::vector<Ref<Transform>> mBones;
    Bounds mLocalBounds;
    bool mHasLocalBounds = false;
};

}  // namespace grim
