// How the lines of a text block line up against each other.
#pragma once

namespace grim {

enum class TextAlignment {
    Left = 0,
    Center = 1,
    Right = 2,
};

}  // namespace grim
