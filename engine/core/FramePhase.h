// The places in a frame where engine systems (input, physics, routines, animation, drawing) are
// stepped; Engine::Step runs them in this order around the game's own hooks.
#pragma once

namespace grim {

enum class FramePhase {
    Input,       // sample the input snapshot
    Physics,     // one step with the scaled delta
    Routines,    // timed routines, after the per-frame hooks
    Animation,   // animators, clip animations, particles
    Draw,        // render the frame, the debug GUI last
    Count
};

}  // namespace grim
