/*
 * Ties a mesh's bones to transforms in the scene and turns their poses into skinning matrices. The
 * bone list is a cache: changing the mesh or the root bone empties it, and the next call of
 * bones() searches by name again. Entry i of the list, of the mesh's bone names and of its bind
 * poses describe the same bone, so their order has to stay matched.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> iMesh) {
    mMesh = std::move(iMesh);
    // A new mesh with as many bones would pass the size test in bones() and keep the old
    // transforms.
    mBones.clear();
}

void SkinnedMeshRenderer::SetRootBone(Ref<Transform> iRootBone) {
    mRootBone = std::move(iRootBone);
    mBones.clear();
}

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& iBounds) {
    mLocalBounds = iBounds;
    mHasLocalBounds = true;
}

const std::vector<Ref<Transform>>& SkinnedMeshRenderer::bones() {
    // A list set from outside is also searched anew when its length differs from the mesh's bone
    // names.
    if (mMesh && mBones.size() != mMesh->boneNames().size()) FindBones();
    return mBones;
}

void SkinnedMeshRenderer::FindBones() {
    mBones.clear();
    // Without an object there is no hierarchy to search; the list stays empty and a later call
    // tries again.
    if (!HasSceneObject()) return;
    // The root bone's hierarchy when set, else the whole hierarchy this renderer belongs to.
    Transform& searchRoot = mRootBone ? *mRootBone : transform().root();
    for (const std::string& name : mMesh->boneNames()) {
        Transform* bone = searchRoot.sceneObject().name() == name ? &searchRoot : searchRoot.FindDeep(name);
        // A name not found still takes a slot, which keeps later bones at their index and the list
        // at full length.
        mBones.emplace_back(bone);
    }
}

const Transform& SkinnedMeshRenderer::boundsSpace() const { return mRootBone ? *mRootBone : transform(); }

Bounds SkinnedMeshRenderer::bounds() {
    const Bounds local = mHasLocalBounds || !mMesh ? mLocalBounds : mMesh->bounds();
    return TransformBounds(local, boundsSpace().localToWorldMatrix());
}

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<glm::mat4>& outMatrices) {
    outMatrices.clear();
    if (!mMesh) return;
    const std::vector<Ref<Transform>>& found = bones();
    const std::vector<glm::mat4>& bindPoses = mMesh->bindPoses();
    const glm::mat4& own = transform().localToWorldMatrix();
    for (size_t i = 0; i < found.size(); ++i) {
        const Transform* bone = found[i].get();
        // With three bones and two bind poses, the third bone has no bind pose and takes this
        // object's matrix.
        if (bone && i < bindPoses.size()) {
            outMatrices.push_back(bone->localToWorldMatrix() * bindPoses[i]);
        } else {
            outMatrices.push_back(own);
        }
    }
}

void SkinnedMeshRenderer::VisitFields(FieldVisitor& iVisitor) {
    Renderer::VisitFields(iVisitor);
    iVisitor.Field("sharedMesh", mMesh);
    iVisitor.Field("rootBone", mRootBone);
    iVisitor.Field("bones", mBones);
    glm::vec3 center = mLocalBounds.center;
    glm::vec3 extents = mLocalBounds.extents;
    iVisitor.Field("localBoundsCenter", center);
    iVisitor.Field("localBoundsExtents", extents);
    // Only a real change marks the bounds as set, so a visitor that just reads leaves the mesh's
    // bounds in use.
    if (center != mLocalBounds.center || extents != mLocalBounds.extents) {
        mLocalBounds.center = center;
        mLocalBounds.extents = extents;
        mHasLocalBounds = true;
    }
}

}  // namespace grim
