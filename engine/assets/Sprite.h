// A 2D shape over a texture: vertices in its own plane, triangles and texture coordinates. Loaded
// from JSON ("kind": "Sprite"); the GUI turns sprites into flat meshes.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Asset.h"

namespace grim {

class DataNode;

class Sprite : public Asset {
public:
    std::vector<glm::vec2> vertices;
    // Three vertex indices per triangle, each below the vertex count.
    std::vector<int> triangles;
    // One per vertex.
    std::vector<glm::vec2> uv;
    // May be null.
    std::shared_ptr<Texture> texture;

    // {"texture", "vertices": [[x, y]...], "triangles": [...], "uv": [[u, v]...]}.
    static std::shared_ptr<Sprite> FromData(const DataNode& iNode);
};

}  // namespace grim
