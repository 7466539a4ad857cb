// The mouse buttons the snapshot keeps; on the desktop the left one plays the finger.
#pragma once

namespace grim {

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Count = 3 };

}  // namespace grim
