/*
 * One table indexed by kind serves the search from name to kind, the lookup from kind to name and
 * the list of names.
 */
#include "engine/assets/ShaderCatalogue.h"

#include <array>

namespace grim {

namespace {
// The order must follow ShaderKind, as Find casts the index straight to a kind. Count sizes the
// array, so a kind added without its name here leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(ShaderKind::Count)> KindNames = {
    ShaderCatalogue::Gui,
    ShaderCatalogue::GuiAlpha,
    ShaderCatalogue::GuiGrayScale,
    ShaderCatalogue::GuiGrayScaleAlpha,
    ShaderCatalogue::VertexColor,
    ShaderCatalogue::GuiCircleAlpha,
    ShaderCatalogue::GuiColorAlpha,
    ShaderCatalogue::GuiBoostBlend,
    ShaderCatalogue::EnvironmentObject,
    ShaderCatalogue::CharacterTransparent,
    ShaderCatalogue::AdditiveColor,
    ShaderCatalogue::ColorizedVertexGlow,
    ShaderCatalogue::Tile,
    ShaderCatalogue::Text,
    ShaderCatalogue::Avatar,
    ShaderCatalogue::AvatarLight,
    ShaderCatalogue::Particle,
};
}  // namespace

std::optional<ShaderKind> ShaderCatalogue::Find(std::string_view iName) {
    for (size_t i = 0; i < KindNames.size(); ++i) {
        if (iName == KindNames[i]) return static_cast<ShaderKind>(i);
    }
    return std::nullopt;
}

// Count itself and values outside the enum give an empty string; a negative one turns huge as
// size_t and fails the same test.
const char* ShaderCatalogue::NameOf(ShaderKind iKind) {
    const auto index = static_cast<size_t>(iKind);
    return index < KindNames.size() ? KindNames[index] : "";
}

std::vector<std::string> ShaderCatalogue::Names() { return std::vector<std::string>(KindNames.begin(), KindNames.end()); }

}  // namespace grim
