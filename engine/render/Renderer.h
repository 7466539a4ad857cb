// The base of the components that draw a mesh with a material: enabled, layer from its object,
// bounds in world space. `sharedMaterial` is shared and writable (changing every renderer that shares
// it); `material` is the renderer's own copy, made on first access, so one button's alpha never
// changes another's. The render queue asks each one every frame for what it draws (PrepareDraw),
// which is kept between frames and made again only when something it depends on changed.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawItem.h"

namespace grim {

class Camera;

class Renderer : public AbstractComponentOf<Renderer>, private Transform::Watcher {
public:
    Renderer() = default;
    // A copy shares the original's shared material and makes its own copy on its first access; an
    // original that draws with its own copy gives the copy one of its own, so neither changes the other.
    Renderer(const Renderer& iOther);

    const std::shared_ptr<Material>& sharedMaterial() const { return mMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> iMaterial);
    // Null while the renderer has no material at all.
    const std::shared_ptr<Material>& material();
    // The renderer draws with iMaterial from now on and treats it as its own.
    void SetMaterial(std::shared_ptr<Material> iMaterial);

    // The box around what is drawn, in world space.
    virtual Bounds bounds() = 0;
    // What the backend draws; null when there is nothing to draw.
    virtual const Mesh* DrawnMesh() = 0;
    virtual const Material* DrawnMaterial() { return mMaterial.get(); }
    // A renderer that faces the camera builds its mesh in world space for each camera, in FaceCamera,
    // just before that camera draws it.
    virtual bool facesCamera() const { return false; }
    virtual void FaceCamera(const Camera&) {}

    // What the render queue draws of this renderer now, or null when there is nothing to draw or its
    // layer is not among iLayers (a bit per layer; then nothing is made, so a text there is not laid
    // out). A kept item is checked without a call: it holds while this renderer, its placement and
    // layer (heard from its transform), its mesh and material and the scene's components stay as
    // they were.
    const DrawItem* PrepareDraw(uint32_t iLayers) {
        // Each test guards the next: the scene's count says the mesh's holder is still there.
        if (mDrawnKept && mDrawnRevision == mDrawRevision && mDrawnScene->structureRevision() == mDrawnStructure &&
            mDrawn.mesh->revision() == mDrawnMeshRevision && mDrawn.material->revision() == mDrawnMaterialRevision) {
            return ((iLayers >> mDrawn.layer) & 1u) != 0 ? &mDrawn : nullptr;
        }
        return MakeDrawn(iLayers);
    }
    // What this renderer draws from changed in a way the checks above cannot see (a mesh filter
    // beside it took another mesh).
    void DrawSourceChanged() { ++mDrawRevision; }

    void VisitFields(FieldVisitor& iVisitor) override;
    void OnDisable() override;

    // Where this renderer's picture lies in its light map: scale (x, y) and offset (z, w) of the
    // light-map coordinates; the whole map by default.
    glm::vec4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

protected:
    // A local box through a matrix: the box around its eight transformed corners.
    static Bounds TransformBounds(const Bounds& iLocal, const glm::mat4& iMatrix);

    // Asked when an item has been made: whether it may be kept on the terms of PrepareDraw (not when
    // the mesh is rebuilt every frame, or held by something the scene's count does not follow).
    virtual bool KeepsDrawn() { return false; }

private:
    void OnPlacementChanged() override { DrawSourceChanged(); }
    const DrawItem* MakeDrawn(uint32_t iLayers);

    std::shared_ptr<Material> mMaterial;
    bool mOwnsMaterial = false;
    DrawItem mDrawn;
    // Whether this renderer hears its transform (only while enabled, so it leaves before it goes).
    bool mWatching = false;
    // What a kept item was made from.
    bool mDrawnKept = false;
    uint64_t mDrawRevision = 1;
    uint64_t mDrawnRevision = 0;
    const Scene* mDrawnScene = nullptr;
    uint64_t mDrawnStructure = 0;
    uint64_t mDrawnMeshRevision = 0;
    uint64_t mDrawnMaterialRevision = 0;
};

}  // namespace grim
