// Makes a single centred text mesh, in the decorative font unless the caller names another.
// Screens call it for one-off labels that need no shadow.
#pragma once

#include <string>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ref.h"

namespace grim {

class TextMeshCreator {
public:
    static constexpr const char* DefaultFontLocation = "Gui/Font/kimberley bl";

    // A new object "New TextMesh" at the scene root; empty after the logged error when the font does
    // not load, leaving nothing behind in the scene. An empty path means the default font.
    static Ref<TextMesh> Create(const std::string& iFontLocation = {});
};

}  // namespace grim
