// The kinds of element the debug GUI draws; each kind has a style of its own.
#pragma once

namespace grim {

enum class GuiElement {
    Box,
    Label,
    Button,
    Count
};

}  // namespace grim
