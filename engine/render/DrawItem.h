// One renderer as one camera draws it in one frame: what to draw, with what, where, and its place
// in the order. The render queue fills them; backends only read them.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/ShaderTraits.h"

namespace grim {

class Material;
class Mesh;
class Renderer;
class SkinnedMeshRenderer;

struct DrawItem {
    Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    // Set for skinned renderers: bones place the vertices that have bone weights, the model matrix the rest.
    SkinnedMeshRenderer* skinned = nullptr;
    glm::mat4 model{1.0f};
    ShaderTraits traits;
    // Transparent items: larger is farther from the camera (drawn first).
    float distance = 0.0f;
    // Scene order, which breaks ties.
    uint32_t order = 0;
};

}  // namespace grim
