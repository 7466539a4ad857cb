#include "engine/audio/AudioClip.h"

#include "engine/core/ArgumentOutOfRangeError.h"

namespace grim {

AudioClip::AudioClip(std::string iName, int iChannels, int iFrequency, std::vector<int16_t> iSamples)
    : mChannels(iChannels), mFrequency(iFrequency), mSamples(std::move(iSamples)) {
    if (iChannels < 1 || iChannels > 2) throw ArgumentOutOfRangeError("iChannels", std::to_string(iChannels));
    if (iFrequency <= 0) throw ArgumentOutOfRangeError("iFrequency", std::to_string(iFrequency));
    // A trailing partial frame is dropped so every frame has all its channels.
    mSamples.resize(mSamples.size() - mSamples.size() % static_cast<size_t>(iChannels));
    SetName(iName);
}

}  // namespace grim
