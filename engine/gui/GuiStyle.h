// How the debug GUI draws the text of one kind of element: where the text sits in its rectangle,
// its pixel size (0: the backend's own) and its colour. Panels push a changed style and restore it.
#pragma once

#include "engine/assets/TextAnchor.h"
#include "engine/core/Color.h"

namespace grim {

struct GuiStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 0;
    Color textColor = Color::White;

    bool operator==(const GuiStyle&) const = default;
};

}  // namespace grim
