// The clock a timed routine's wait is measured on.
#pragma once

namespace grim {

enum class RoutineClock {
    Scaled,    // game time: stops while the time scale is 0
    Unscaled,  // frame time without the time scale
    Real,      // real time since start-up
};

}  // namespace grim
