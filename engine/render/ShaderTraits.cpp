/*
 * Chooses the drawing state of each shader kind and stores it in a table indexed by the kind's
 * number. The choices stand in the switch of Of; TableOf calls it for each number from zero up to
 * Count while compiling, and For then just reads the result.
 */
#include "engine/render/ShaderTraits.h"

#include <utility>

namespace grim {

namespace {
// The values follow the field order: transparent, blend, cullBackFaces, depthWrite, fog.
constexpr ShaderTraits Opaque{false, ShaderTraits::Blend::Opaque, true, true, true};
// GUI pictures and text: blended over what is behind, seen from both sides, never fogged.
constexpr ShaderTraits Gui{true, ShaderTraits::Blend::Alpha, false, false, false};
constexpr ShaderTraits Glow{true, ShaderTraits::Blend::Additive, false, false, false};

template <size_t... Kinds>
constexpr std::array<ShaderTraits, sizeof...(Kinds)> TableOf(std::index_sequence<Kinds...>, ShaderTraits (*iOf)(ShaderKind)) {
    // Entry n belongs to the kind numbered n, so the kinds have to run from zero to Count without
    // gaps.
    return {iOf(static_cast<ShaderKind>(Kinds))...};
}
}  // namespace

constexpr ShaderTraits ShaderTraits::Of(ShaderKind iKind) {
    switch (iKind) {
        case ShaderKind::Gui:
        case ShaderKind::GuiAlpha:
        case ShaderKind::GuiGrayScale:
        case ShaderKind::GuiGrayScaleAlpha:
        case ShaderKind::VertexColor:
        case ShaderKind::GuiCircleAlpha:
        case ShaderKind::GuiColorAlpha:
        case ShaderKind::GuiBoostBlend:
        case ShaderKind::Text:
            return Gui;
        // Blended like the GUI kinds, yet it culls back faces and takes fog like a solid object.
        case ShaderKind::CharacterTransparent:
            return {true, Blend::Alpha, true, false, true};
        case ShaderKind::AdditiveColor:
        case ShaderKind::ColorizedVertexGlow:
            return Glow;
        case ShaderKind::Particle:
            return {true, Blend::Alpha, false, false, false};
        case ShaderKind::EnvironmentObject:
        case ShaderKind::Tile:
        case ShaderKind::Avatar:
        case ShaderKind::AvatarLight:
        // Without a default case, a compiler that checks enum switches can point out a kind not
        // listed here.
        case ShaderKind::Count:
            break;
    }
    return Opaque;
}

// Built by the compiler, so no renderer reads it before it is filled.
constinit const std::array<ShaderTraits, static_cast<size_t>(ShaderKind::Count)> ShaderTraits::sTable =
    TableOf(std::make_index_sequence<static_cast<size_t>(ShaderKind::Count)>(), &ShaderTraits::Of);

}  // namespace grim
