// Draws the pack's PNG pictures from recipes: flat fills, gradients, (rounded) rectangles, circles
// and rings, polygons and text labels, antialiased, composited in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace grim {

class PictureMaker {
public:
    // {"make": "picture", "width", "height", "layers": [{"shape": "fill" | "gradient" | "rect" |
    // "circle" | "polygon" | "label", ...}]}; positions are fractions of the picture (x right,
    // y down), radii and outlines fractions of its shorter side, colours "#RRGGBB[AA]".
    static bool Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outPng, std::string& outError);
};

}  // namespace grim
