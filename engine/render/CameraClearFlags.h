// What a camera clears before it draws: its viewport to the background colour (and depth), only
// the depth (GUI cameras drawn over the scene), or nothing.
#pragma once

namespace grim {

enum class CameraClearFlags {
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

}  // namespace grim
