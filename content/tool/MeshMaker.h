// Builds the pack's meshes from recipes of simple shapes (planes, boxes, cylinders, tubes, flat rings), each
// placed by an offset and optionally coloured, and writes them in the binary mesh format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace grim {

class MeshMaker {
public:
    // {"make": "mesh", "bones", "parts": [part...], "lightmap"} or one part's members at the top, where a part
    // is {"shape": "plane" | "panel" | "box" | "cylinder" | "tube" | "ring" | "arc", "size", "radius", "inner",
    // "height", "segments", "offset", "rotation", "color", "border", "uvBorder", "width", "angle", "turn",
    // "uvRect"}. "uvRect" [u0, v0, u1, v1] squeezes a part's texture coordinates into a cell of an
    // atlas; "lightmap": true adds light-map coordinates (set 1) across the mesh's ground extent. Planes lie in the x-z plane facing +y,
    // with texture coordinates that read upright after the GUI's (90, 180, 0) turn; panels lie in the
    // x-y plane facing -z, upright as they are, and a "border" makes them stretchable frames.
    // "bones": [{"name", "parent", "position"}] makes a skinned mesh: each bone sits at its position
    // relative to its parent, a part's "bone" names the bone it follows (the first bone without one)
    // and its offset is then taken from that bone.
    static bool Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outMesh, std::string& outError);
};

}  // namespace grim
