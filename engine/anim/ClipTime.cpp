/*
 * Folds a playing time into the clip's length by remainder, mirror or clamp; a length that is not
 * positive or a time that is not finite gives 0.
 */
#include "engine/anim/ClipTime.h"

#include <algorithm>
#include <cmath>

namespace grim {

namespace {
float PositiveModulo(float iValue, float iModulus) {
    if (iValue >= 0.0f && iValue < iModulus) return iValue;
    const float result = std::fmod(iValue, iModulus);
    return result < 0.0f ? result + iModulus : result;
}
}  // namespace

float ClipTime::Wrap(float iTime, float iLength, WrapMode iMode) {
    if (!(iLength > 0.0f) || !std::isfinite(iTime)) return 0.0f;
    switch (iMode) {
        case WrapMode::Loop: return PositiveModulo(iTime, iLength);
        case WrapMode::PingPong: {
            const float phase = PositiveModulo(iTime, 2.0f * iLength);
            // With a length of 2, time 3 has phase 3 and mirrors to 4 - 3 = 1.
            return phase > iLength ? 2.0f * iLength - phase : phase;
        }
        default: return std::clamp(iTime, 0.0f, iLength);
    }
}

}  // namespace grim
