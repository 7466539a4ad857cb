// The base of the components that draw a mesh with a material: enabled, layer from its object,
// bounds in world space. `sharedMaterial` is shared and writable (changing every renderer that shares
// it); `material` is the renderer's own copy, made on first access, so one button's alpha never
// changes another's.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace grim {

class Camera;

class Renderer : public AbstractComponentOf<Renderer> {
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

    void VisitFields(FieldVisitor& iVisitor) override;

    // Where this renderer's picture lies in its light map: scale (x, y) and offset (z, w) of the
    // light-map coordinates; the whole map by default.
    glm::vec4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

protected:
    // A local box through a matrix: the box around its eight transformed corners.
    static Bounds TransformBounds(const Bounds& iLocal, const glm::mat4& iMatrix);

private:
    std::shared_ptr<Material> mMaterial;
    bool mOwnsMaterial = false;
};

}  // namespace grim
