// One sound started on the null audio backend, as tests and headless runs read it back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace grim {

struct AudioPlayRecord {
    std::string clip;
    // The gain it started with: the source's volume, times the volume scale for a one-shot.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    AudioBackend::VoiceId voice = 0;
    // The engine's frame count when it started (0 without an engine).
    int64_t frame = 0;
};

}  // namespace grim
