// The first finger of a touch screen played by a pointer (the mouse, or an input file's touch
// events). Presses, moves and releases between two samples become one phase per frame: a press reads
// Began (a press and release within one frame reads Began, then Ended in the next frame), a held
// pointer Moved or Stationary, a release Ended. The pointer also drives the mouse's left button and
// position.
#pragma once

#include <glm/glm.hpp>

namespace grim {

class InputSnapshot;

class PointerTouch {
public:
    void Press(const glm::vec2& iPosition);
    void Move(const glm::vec2& iPosition);
    void Release(const glm::vec2& iPosition);

    // Writes the mouse's left button and position and, with iAsFinger, finger 0.
    void Sample(InputSnapshot& ioSnapshot, bool iAsFinger);

private:
    glm::vec2 mPosition{0.0f};
    bool mDown = false;
    bool mPressed = false;
    bool mReleased = false;
    bool mMoved = false;
    // A press released within its own frame: its Ended is shown in the next frame.
    bool mEndDue = false;
};

}  // namespace grim
