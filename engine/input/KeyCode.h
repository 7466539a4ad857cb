// The keys the game and its input files use: the letters, Escape (the device's back key), Space and
// the arrows. Names are the input file's: one upper-case letter, "Escape", "Space", "Left", "Right",
// "Up", "Down".
#pragma once

#include <optional>
#include <string_view>

namespace grim {

enum class KeyCode {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Space, Left, Right, Up, Down,
    Count
};

std::optional<KeyCode> KeyCodeFromName(std::string_view iName);

}  // namespace grim
