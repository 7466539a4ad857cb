// The clock a timed routine's wait is measured on; each wait names one, since a paused game (time
// scale 0) stops the scaled clock but not the other two.
#pragma once

namespace grim {

enum class RoutineClock {
    Scaled,    // game time: stops while the time scale is 0
    Unscaled,  // frame time without the time scale
    Real,      // real time since start-up
};

}  // namespace grim
