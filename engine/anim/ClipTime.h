// Where a clip is sampled for a playing time under a wrap mode: looping repeats, ping-pong runs
// back and forth, and once / clamp-forever hold the ends. Clip animation and the animator share it.
#pragma once

#include "engine/assets/WrapMode.h"

namespace grim {

class ClipTime {
public:
    // The clip time in [0, iLength] for the playing time iTime.
    static float Wrap(float iTime, float iLength, WrapMode iMode);
};

}  // namespace grim
