// Draws the live particles of the particle system on its object as quads that face each camera,
// tinted by each particle's colour, with the renderer's material or else the system's. The quads
// are rebuilt in world space for every camera that draws them, just before it draws.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace grim {

class Camera;

class ParticleSystemRenderer : public ComponentOf<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer() = default;
    // A copy builds quads of its own.
    ParticleSystemRenderer(const ParticleSystemRenderer& iOther) : ComponentOf<ParticleSystemRenderer, Renderer>(iOther) {}

    // The box around the live particles.
    Bounds bounds() override;
    const Mesh* DrawnMesh() override { return &mMesh; }
    const Material* DrawnMaterial() override;
    bool facesCamera() const override { return true; }
    void FaceCamera(const Camera& iCamera) override;

private:
    Mesh mMesh;
    // The quads are built here and copied into the mesh; both keep their capacity, so a steady
    // system allocates nothing per camera and frame.
    std::vector<glm::vec3> mVertices;
    std::vector<Color> mColors;
    std::vector<glm::vec2> mUv;
    std::vector<int> mTriangles;
};

}  // namespace grim
