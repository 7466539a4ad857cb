/*
 * Keeps the material a renderer draws with and builds the draw item that PrepareDraw hands out.
 * Material and placement changes raise one revision number, and MakeDrawn replaces a kept item
 * whose recorded number is behind. PrepareDraw tests that number before it reads the item's raw
 * mesh and material pointers, so code that replaces either behind a kept item has to raise it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace grim {

// The watch flag and the kept item start at their defaults, since the original's registration and
// pointers are not the copy's. The ownership flag is set only beside a non-null material, so the
// dereference holds.
Renderer::Renderer(const Renderer& iOther)
    : AbstractComponentOf<Renderer>(iOther),
      Transform::Watcher(),
      lightmapScaleOffset(iOther.lightmapScaleOffset),
      mMaterial(iOther.mOwnsMaterial ? std::make_shared<Material>(*iOther.mMaterial) : iOther.mMaterial),
      mOwnsMaterial(iOther.mOwnsMaterial) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> iMaterial) {
    mMaterial = std::move(iMaterial);
    mOwnsMaterial = false;
    DrawSourceChanged();
}

const std::shared_ptr<Material>& Renderer::material() {
    if (mMaterial && !mOwnsMaterial) {
        mMaterial = std::make_shared<Material>(*mMaterial);
        mOwnsMaterial = true;
        DrawSourceChanged();
    }
    return mMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> iMaterial) {
    mMaterial = std::move(iMaterial);
    mOwnsMaterial = mMaterial != nullptr;
    DrawSourceChanged();
}

const DrawItem* Renderer::MakeDrawn(uint32_t iLayers) {
    const int layer = sceneObject().layer();
    // With iLayers 0b101, layer 2 shifts to 1 and passes; layer 1 shifts to 0b10, whose low bit is
    // 0.
    if (((iLayers >> layer) & 1u) == 0) return nullptr;
    // Heard from now on, so a move after the pose is read below makes it again.
    if (!mWatching && isActiveAndEnabled()) {
        transform().AddWatcher(*this);
        mWatching = true;
    }
    // Recorded before the mesh is asked for, so a change raised while building leaves the item
    // stale.
    mDrawnRevision = mDrawRevision;
    mDrawnKept = false;
    const Mesh* mesh = DrawnMesh();
    const Material* material = mesh ? DrawnMaterial() : nullptr;
    const bool facesCamera = this->facesCamera();
    // A camera-facing mesh is built per camera, so an empty one now may have quads later.
    if (!material || (mesh->triangles().empty() && !facesCamera)) return nullptr;
    mDrawn.renderer = this;
    mDrawn.mesh = mesh;
    mDrawn.material = material;
    mDrawn.skinned = As<SkinnedMeshRenderer>();
    mDrawn.model = facesCamera ? glm::mat4(1.0f) : transform().localToWorldMatrix();
    mDrawn.traits = ShaderTraits::For(material->shaderKind());
    mDrawn.facesCamera = facesCamera;
    mDrawn.layer = layer;
    mDrawnScene = sceneObject().scene();
    if (mDrawnScene && KeepsDrawn()) {
        mDrawnKept = true;
        mDrawnStructure = mDrawnScene->structureRevision();
        mDrawnMeshRevision = mesh->revision();
        mDrawnMaterialRevision = material->revision();
    }
    return &mDrawn;
}

void Renderer::OnDisable() {
    // Moves go unheard after this, so the kept item is dropped too; MakeDrawn registers again once
    // the renderer is enabled.
    if (mWatching) transform().RemoveWatcher(*this);
    mWatching = false;
    DrawSourceChanged();
}

Bounds Renderer::TransformBounds(const Bounds& iLocal, const glm::mat4& iMatrix) {
    const glm::vec3 center(iMatrix * glm::vec4(iLocal.center, 1.0f));
    // The extents of the transformed box: the absolute matrix applied to the local extents.
    const glm::mat3 linear(iMatrix);
    // A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0); absolute values stop negative
    // entries from shrinking the box.
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(linear[axis]) * iLocal.extents[axis];
    return Bounds(center, extents * 2.0f);
}

void Renderer::VisitFields(FieldVisitor& iVisitor) {
    // Visited as a copy, so an unchanged material keeps its ownership flag and a changed one goes
    // through the setter.
    std::shared_ptr<Material> shared = mMaterial;
    iVisitor.Field("sharedMaterial", shared);
    if (shared != mMaterial) SetSharedMaterial(std::move(shared));
    iVisitor.Field("lightmapScaleOffset", lightmapScaleOffset);
}

}  // namespace grim
