// Where a frame's input comes from: the SDL window's keyboard and mouse, or an input file replayed
// frame by frame. The input system calls Sample once per frame, after clearing the snapshot's
// per-frame presses, releases and touches.
#pragma once

namespace grim {

class InputSnapshot;

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Writes what happened since the last sample into the snapshot.
    virtual void Sample(InputSnapshot& ioSnapshot) = 0;
};

}  // namespace grim
