// The GLSL programs of the GL backend, one per shader kind it knows (Gui and GuiAlpha, VertexColor,
// Text, Tile with atlas, light map and fog) and a plain fallback (texture times colour, fogged where
// the kind is) for every other kind, which logs one warning per kind the first time it is drawn.
// Later features add their programs here.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ShaderKind.h"
#include "engine/render/gl/GlProgram.h"

namespace grim {

class GlPrograms {
public:
    // Vertex inputs every program shares.
    enum Attribute { Position = 0, Normal = 1, Color = 2, Uv0 = 3, Uv1 = 4, BoneIndices = 5, BoneWeights = 6 };
    static constexpr int MaxBones = 64;

    // False with outError when the fallback itself cannot be built (then nothing can be drawn).
    bool Build(std::string& outError);
    // The program for the kind; the fallback for kinds without one and for unknown shaders.
    GlProgram& For(std::optional<ShaderKind> iKind, const std::string& iShaderName);

private:
    std::unique_ptr<GlProgram> mPlain;
    std::array<std::unique_ptr<GlProgram>, static_cast<size_t>(ShaderKind::Count)> mByKind;
    std::array<bool, static_cast<size_t>(ShaderKind::Count)> mWarned{};
};

}  // namespace grim
