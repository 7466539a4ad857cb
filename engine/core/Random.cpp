/*
 * Draws uniform numbers from the object's own engine, makes seeds from system entropy and hands
 * out the running engine's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace grim {

int Random::Range(int iMin, int iMax) {
    if (iMax <= iMin) return iMin;
    // The integer distribution includes both ends, so iMax - 1 keeps iMax out: Range(0, 3) gives
    // 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(iMin, iMax - 1);
    return distribution(mEngine);
}

float Random::Range(float iMin, float iMax) {
    if (iMax <= iMin) return iMin;
    std::uniform_real_distribution<float> distribution(iMin, std::nextafter(iMax, iMax + 1.0f));
    const float value = distribution(mEngine);
    return value > iMax ? iMax : value;
}

uint64_t Random::NextBits() { return mEngine(); }

uint64_t Random::EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

Random& Random::Shared() { return Engine::Current().random(); }

}  // namespace grim
