/*
 * Keeps a mesh pointer and a flag for whether the mesh belongs to this filter alone. Whatever
 * swaps the pointer sets the flag to match and only then notifies the renderers, so they see the
 * finished state.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace grim {

void MeshFilter::MeshChanged() {
    if (!HasSceneObject()) return;
    for (const auto& component : sceneObject().components()) {
        if (Renderer* renderer = component->As<Renderer>()) renderer->DrawSourceChanged();
    }
}

// The flag is set only while the pointer is non-null, which makes the dereference valid.
MeshFilter::MeshFilter(const MeshFilter& iOther)
    : ComponentOf<MeshFilter, Component, BoundsProvider>(iOther),
      mMesh(iOther.mOwnsMesh ? std::make_shared<Mesh>(*iOther.mMesh) : iOther.mMesh),
      mOwnsMesh(iOther.mOwnsMesh) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> iMesh) {
    mMesh = std::move(iMesh);
    mOwnsMesh = false;
    MeshChanged();
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!mOwnsMesh) {
        mMesh = mMesh ? std::make_shared<Mesh>(*mMesh) : std::make_shared<Mesh>();
        mOwnsMesh = true;
        MeshChanged();
    }
    return mMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> iMesh) {
    mMesh = std::move(iMesh);
    // Null is never owned, so the next mesh() call makes an empty mesh.
    mOwnsMesh = mMesh != nullptr;
    MeshChanged();
}

void MeshFilter::VisitFields(FieldVisitor& iVisitor) {
    // The visitor works on a local pointer; an untouched one leaves an owned mesh owned.
    std::shared_ptr<Mesh> shared = mMesh;
    iVisitor.Field("sharedMesh", shared);
    if (shared != mMesh) SetSharedMesh(std::move(shared));
}

bool MeshFilter::TryGetLocalBounds(Bounds& outBounds) const {
    if (!mMesh) return false;
    outBounds = mMesh->bounds();
    return true;
}

}  // namespace grim
