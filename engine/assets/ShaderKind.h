// Every kind of shader the game draws with. Materials name their shader; the catalogue maps names to
// kinds, and each backend has one program per kind (or a plain fallback with one warning).
#pragma once

namespace grim {

enum class ShaderKind {
    Gui,
    GuiAlpha,
    GuiGrayScale,
    GuiGrayScaleAlpha,
    VertexColor,
    GuiCircleAlpha,
    GuiColorAlpha,
    GuiBoostBlend,
    EnvironmentObject,
    CharacterTransparent,
    AdditiveColor,
    ColorizedVertexGlow,
    Tile,
    Text,
    Avatar,
    AvatarLight,
    Particle,
    Count
};

}  // namespace grim
