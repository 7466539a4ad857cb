// Holds the mesh a mesh renderer on the same object draws. `sharedMesh` is shared (changing it
// changes every object that shares it); `mesh` is this filter's own copy, made on first access (an
// empty mesh when there was none), so code may rebuild it freely.
#pragma once

#include <memory>

#include "engine/assets/Mesh.h"
#include "engine/core/BoundsProvider.h"
#include "engine/core/Component.h"

namespace grim {

class MeshFilter : public ComponentOf<MeshFilter, Component, BoundsProvider> {
public:
    MeshFilter() = default;
    // A copy shares the original's shared mesh and makes its own copy on its first access; an original
    // that holds its own copy gives the copy one of its own, so neither changes the other.
    MeshFilter(const MeshFilter& iOther);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> iMesh);
    const std::shared_ptr<Mesh>& mesh();
    // The filter holds iMesh from now on and treats it as its own.
    void SetMesh(std::shared_ptr<Mesh> iMesh);

    void VisitFields(FieldVisitor& iVisitor) override;
    // The mesh's bounds, so a box collider added beside it fits the mesh.
    bool TryGetLocalBounds(Bounds& outBounds) const override;

private:
    // Renderers beside it keep what they drew from the old mesh until told.
    void MeshChanged();

    std::shared_ptr<Mesh> mMesh;
    bool mOwnsMesh = false;
};

}  // namespace grim
