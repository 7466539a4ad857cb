// The shader names known to the asset layer from the start, one per ShaderKind: materials name them
// in JSON, code swaps them by name ("Custom/AvatarShader"), backends pick their program by kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ShaderKind.h"

namespace grim {

class ShaderCatalogue {
public:
    static constexpr const char* Gui = "Gui/Plane";
    static constexpr const char* GuiAlpha = "Gui/Alpha";
    static constexpr const char* GuiGrayScale = "Gui/Grayscale";
    static constexpr const char* GuiGrayScaleAlpha = "Gui/Grayscale Alpha";
    static constexpr const char* VertexColor = "Gui/Alpha VertexColor";
    static constexpr const char* GuiCircleAlpha = "Gui/CircularAlpha";
    static constexpr const char* GuiColorAlpha = "Gui/Colorized Alpha";
    static constexpr const char* GuiBoostBlend = "Gui/Boost Blend";
    static constexpr const char* EnvironmentObject = "Environment/Object";
    static constexpr const char* CharacterTransparent = "Characters/Transparent";
    static constexpr const char* AdditiveColor = "Effects/Additive Color";
    static constexpr const char* ColorizedVertexGlow = "Effects/Colorized Vertex Glow";
    static constexpr const char* Tile = "Environment/Tile";
    static constexpr const char* Text = "Gui/Text";
    static constexpr const char* Avatar = "Custom/AvatarShader";
    static constexpr const char* AvatarLight = "Custom/AvatarLightShader";
    static constexpr const char* Particle = "Effects/Particle";

    // None for a name that is not in the catalogue.
    static std::optional<ShaderKind> Find(std::string_view iName);
    static const char* NameOf(ShaderKind iKind);
    static std::vector<std::string> Names();
};

}  // namespace grim
