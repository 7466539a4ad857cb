// What the input processor made of a touch or the keys in one frame: swipes give Jump to
// TurnRight, the last two come only from keys.
#pragma once

namespace grim {

enum class InterpretedAction {
    None = 0,
    Jump = 1,
    Slide = 2,
    TurnLeft = 3,
    TurnRight = 4,
    MutantTrtansform = 5,
    Debug_Suicide = 6
};

}  // namespace grim
