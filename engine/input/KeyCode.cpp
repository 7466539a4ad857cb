/*
 * Maps key names to codes by exact, case-sensitive match.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace grim {

namespace {
// Must follow the enum's order from Escape on: "Left" at index 2 becomes Escape + 2, which is
// KeyCode::Left.
constexpr std::array<std::string_view, 6> sNamedKeys = {"Escape", "Space", "Left", "Right", "Up", "Down"};
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view iName) {
    if (iName.size() == 1 && iName[0] >= 'A' && iName[0] <= 'Z') return static_cast<KeyCode>(iName[0] - 'A');
    for (size_t i = 0; i < sNamedKeys.size(); ++i) {
        if (iName == sNamedKeys[i]) return static_cast<KeyCode>(static_cast<int>(KeyCode::Escape) + static_cast<int>(i));
    }
    return std::nullopt;
}

}  // namespace grim
