/*
 * Turns particles into camera-facing quads and computes the box around them. FaceCamera reads the
 * particles, fills the member arrays and hands them to the one mesh, so the mesh holds the quads
 * of the camera faced last and must be drawn before the next call. Positions and colours are sent
 * on every call, texture coordinates and triangles only when the particle count changes.
 */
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
    // Without particles the limits below would stay inverted at 1e30 and -1e30, so an empty system
    // gets a box of zero size at the object.
    if (!system || system->particles().empty()) return Bounds(transform().position(), glm::vec3(0.0f));
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (const Particle& particle : system->particles()) {
        const glm::vec3 center = system->WorldPosition(particle);
        // Half the size on every axis, so the box does not depend on the camera.
        const glm::vec3 half(particle.size * 0.5f);
        low = glm::min(low, center - half);
        high = glm::max(high, center + half);
    }
    return Bounds::FromMinMax(low, high);
}

void ParticleSystemRenderer::FaceCamera(const Camera& iCamera) {
    Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    // A missing system counts as zero particles, which empties the mesh instead of leaving old
    // quads in it.
    const size_t count = system ? system->particles().size() : 0;
    const glm::vec3 right = iCamera.transform().right();
    const glm::vec3 up = iCamera.transform().up();
    mVertices.resize(count * 4);
    mColors.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const Particle& particle = system->particles()[i];
        const glm::vec3 center = system->WorldPosition(particle);
        // The camera's right and up axes span the quad: a particle of size 2 reaches 1 unit to
        // each side of its centre.
        const glm::vec3 across = right * (particle.size * 0.5f);
        const glm::vec3 along = up * (particle.size * 0.5f);
        // Bottom left, top left, top right, bottom right: clockwise as the camera sees it.
        glm::vec3* corner = &mVertices[i * 4];
        corner[0] = center - across - along;
        corner[1] = center - across + along;
        corner[2] = center + across + along;
        corner[3] = center + across - along;
        Color* color = &mColors[i * 4];
        color[0] = color[1] = color[2] = color[3] = particle.color;
    }
    // Texture coordinates and triangles depend on the count alone. The mesh never holds triangles
    // that name vertices it lacks: they shrink before the vertices and grow after them.
    const bool recount = mUv.size() != count * 4;
    if (recount) {
        mUv.resize(count * 4);
        // Four vertices and six indices per particle: two particles take 8 and 12, and the second
        // quad's triangles are 4, 5, 6 and 4, 6, 7.
        mTriangles.resize(count * 6);
        for (size_t i = 0; i < count; ++i) {
            glm::vec2* uv = &mUv[i * 4];
            uv[0] = {0, 0};
            uv[1] = {0, 1};
            uv[2] = {1, 1};
            uv[3] = {1, 0};
            const int first = static_cast<int>(i * 4);
            int* triangle = &mTriangles[i * 6];
            triangle[0] = first;
            triangle[1] = first + 1;
            triangle[2] = first + 2;
            triangle[3] = first;
            triangle[4] = first + 2;
            triangle[5] = first + 3;
        }
    }
    // Going from 3 particles to 1 leaves 4 vertices while old triangles name up to 11, so
    // triangles go first; from 1 to 3 the new ones name 11, so vertices do.
    const bool shrinks = count * 4 < mMesh.vertexCount();
    if (recount && shrinks) mMesh.SetTriangles(mTriangles);
    mMesh.SetVertices(mVertices);
    mMesh.SetColors(mColors);
    if (recount) {
        mMesh.SetUv(0, mUv);
        if (!shrinks) mMesh.SetTriangles(mTriangles);
    }
}

}  // namespace grim
