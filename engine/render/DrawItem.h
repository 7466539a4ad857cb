// One renderer as the cameras draw it: what to draw, with what, where. Each renderer keeps its own
// between frames; the render queue lists them in drawing order and backends only read them.
#pragma once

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
    // The renderer builds its mesh for each camera just before that camera draws it.
    bool facesCamera = false;
    // The layer of the renderer's object.
    int layer = 0;
};

}  // namespace grim
