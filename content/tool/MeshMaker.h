// Builds the pack's meshes from recipes of simple shapes (planes, boxes, cylinders, tubes), each
// placed by an offset and optionally coloured, and writes them in the binary mesh format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace grim {

class MeshMaker {
public:
    // {"make": "mesh", "parts": [part...]} or one part's members at the top, where a part is
    // {"shape": "plane" | "panel" | "box" | "cylinder" | "tube", "size", "radius", "inner", "height",
    // "segments", "offset", "color", "border", "uvBorder"}. Planes lie in the x-z plane facing +y,
    // with texture coordinates that read upright after the GUI's (90, 180, 0) turn; panels lie in the
    // x-y plane facing -z, upright as they are, and a "border" makes them stretchable frames.
    static bool Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outMesh, std::string& outError);
};

}  // namespace grim
