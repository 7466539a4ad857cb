// The standard easing curves over a normalized time (0 at t = 0, 1 at t = 1 except where a family
// overshoots). Tuning tables ease durations by level with it and GUI widgets ease their animations.
// Times outside 0..1 are not clamped: callers rely on the curves going on past their ends.
#pragma once

#include "game/framework/EaseType.h"

namespace grim {

class Easing {
public:
    using EaseType = grim::EaseType;

    Easing() = delete;

    // Linear, and any value outside the enumeration, returns iTime unchanged.
    static float Ease(EaseType iType, float iTime);

    static float Linear(float iTime);

    class Quadratic {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    class Cubic {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    class Quartic {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    class Quintic {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    class Sinusoidal {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    // Base 2 with the factor 10; In and Out are pinned to exactly 0 and 1 at their flat ends.
    class Exponential {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    class Circular {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    // Period 0.4, amplitude 1. In and Out are exact at both ends; InOut is not (about -0.000488
    // at 0 and 1.000488 at 1), as the curves it was tuned with.
    class Elastic {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    // Overshoot 1.70158 (InOut: 1.70158 x 1.525).
    class Back {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };

    // Landings at 1/2.75, 2/2.75 and 2.5/2.75 with the factor 7.5625.
    class Bounce {
    public:
        static float In(float iTime);
        static float Out(float iTime);
        static float InOut(float iTime);
    };
};

}  // namespace grim
