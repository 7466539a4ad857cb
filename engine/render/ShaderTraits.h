// How each shader kind draws, whatever the backend: whether it is transparent (drawn after the
// opaque objects, back to front), how it blends, whether back faces are culled (never for GUI
// kinds), whether it writes depth and whether fog touches it. Unknown shaders draw as opaque objects.
// The render queue reads them for every renderer every frame, so they come from a table.
#pragma once

#include <array>
#include <optional>

#include "engine/assets/ShaderKind.h"

namespace grim {

struct ShaderTraits {
    enum class Blend { Opaque, Alpha, Additive };

    bool transparent = false;
    Blend blend = Blend::Opaque;
    bool cullBackFaces = true;
    bool depthWrite = true;
    bool fog = true;

    static ShaderTraits For(std::optional<ShaderKind> iKind) {
        return iKind && *iKind < ShaderKind::Count ? sTable[static_cast<size_t>(*iKind)] : ShaderTraits{};
    }

private:
    static constexpr ShaderTraits Of(ShaderKind iKind);
    static const std::array<ShaderTraits, static_cast<size_t>(ShaderKind::Count)> sTable;
};

}  // namespace grim
