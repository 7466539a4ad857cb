#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace grim {

Renderer::Renderer(const Renderer& iOther)
    : AbstractComponentOf<Renderer>(iOther),
      lightmapScaleOffset(iOther.lightmapScaleOffset),
      mMaterial(iOther.mOwnsMaterial ? std::make_shared<Material>(*iOther.mMaterial) : iOther.mMaterial),
      mOwnsMaterial(iOther.mOwnsMaterial) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> iMaterial) {
    mMaterial = std::move(iMaterial);
    mOwnsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (mMaterial && !mOwnsMaterial) {
        mMaterial = std::make_shared<Material>(*mMaterial);
        mOwnsMaterial = true;
    }
    return mMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> iMaterial) {
    mMaterial = std::move(iMaterial);
    mOwnsMaterial = mMaterial != nullptr;
}

Bounds Renderer::TransformBounds(const Bounds& iLocal, const glm::mat4& iMatrix) {
    const glm::vec3 center(iMatrix * glm::vec4(iLocal.center, 1.0f));
    // The extents of the transformed box: the absolute matrix applied to the local extents.
    const glm::mat3 linear(iMatrix);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(linear[axis]) * iLocal.extents[axis];
    return Bounds(center, extents * 2.0f);
}

void Renderer::VisitFields(FieldVisitor& iVisitor) {
    std::shared_ptr<Material> shared = mMaterial;
    iVisitor.Field("sharedMaterial", shared);
    if (shared != mMaterial) SetSharedMaterial(std::move(shared));
    iVisitor.Field("lightmapScaleOffset", lightmapScaleOffset);
}

}  // namespace grim
