// Where a finger is in its life during one frame, numbered as the game stores and compares them.
#pragma once

namespace grim {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

}  // namespace grim
