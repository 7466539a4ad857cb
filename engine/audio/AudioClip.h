// Decoded sound data: 16-bit samples, interleaved when stereo. Loaded from .wav or .ogg assets by
// AudioClipReader and handed to audio sources, which give it to the audio backend to play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace grim {

class AudioClip : public Asset {
public:
    AudioClip(std::string iName, int iChannels, int iFrequency, std::vector<int16_t> iSamples);

    // 1 (mono) or 2 (stereo).
    int channels() const { return mChannels; }
    // Sample frames per second.
    int frequency() const { return mFrequency; }
    // Sample frames (one per channel group).
    size_t samples() const { return mSamples.size() / static_cast<size_t>(mChannels); }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(mFrequency); }
    const std::vector<int16_t>& data() const { return mSamples; }

private:
    int mChannels;
    int mFrequency;
    std::vector<int16_t> mSamples;
};

}  // namespace grim
