// What an audio source asks of its voice in the backend: gain, playback rate and looping. The
// source sends it with every play and whenever one of them changes.
#pragma once

namespace grim {

struct AudioVoiceSettings {
    // 0..1.
    float volume = 1.0f;
    // Playback rate: 1 is the clip's own speed (and pitch).
    float pitch = 1.0f;
    bool loop = false;
};

}  // namespace grim
