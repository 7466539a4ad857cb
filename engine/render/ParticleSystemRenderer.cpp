#include "engine/render/ParticleSystemRenderer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace grim {

const Material* ParticleSystemRenderer::DrawnMaterial() {
    if (const Material* own = Renderer::DrawnMaterial()) return own;
    Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    return system ? system->material().get() : nullptr;
}

Bounds ParticleSystemRenderer::bounds() {
    Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return Bounds(transform().position(), glm::vec3(0.0f));
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (const Particle& particle : system->particles()) {
        const glm::vec3 center = system->WorldPosition(particle);
        const glm::vec3 half(particle.size * 0.5f);
        low = glm::min(low, center - half);
        high = glm::max(high, center + half);
    }
    return Bounds::FromMinMax(low, high);
}

void ParticleSystemRenderer::FaceCamera(const Camera& iCamera) {
    Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    const size_t count = system ? system->particles().size() : 0;
    mVertices.clear();
    mColors.clear();
    mUv.clear();
    mTriangles.clear();
    const glm::vec3 right = iCamera.transform().right();
    const glm::vec3 up = iCamera.transform().up();
    for (size_t i = 0; i < count; ++i) {
        const Particle& particle = system->particles()[i];
        const glm::vec3 center = system->WorldPosition(particle);
        const glm::vec3 across = right * (particle.size * 0.5f);
        const glm::vec3 along = up * (particle.size * 0.5f);
        const int first = static_cast<int>(mVertices.size());
        // Bottom left, top left, top right, bottom right: clockwise as the camera sees it.
        mVertices.insert(mVertices.end(), {center - across - along, center - across + along, center + across + along,
                                           center + across - along});
        mColors.insert(mColors.end(), 4, particle.color);
        mUv.insert(mUv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mTriangles.insert(mTriangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mMesh.Clear();
    mMesh.SetVertices(mVertices);
    mMesh.SetColors(mColors);
    mMesh.SetUv(0, mUv);
    mMesh.SetTriangles(mTriangles);
}

}  // namespace grim
