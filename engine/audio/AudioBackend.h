// The sound output behind the audio sources: a null backend that records what was played (headless
// runs and tests) or OpenAL on the desktop. Each source owns one voice; one-shots overlap on top of
// it. The audio system steps the backend once per frame, between frames, with the real time passed.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceSettings.h"

namespace grim {

class AudioBackend {
public:
    using VoiceId = uint32_t;

    // One-shots a voice holds room for from its creation, so overlapping plays allocate nothing.
    static constexpr size_t OneShotRoom = 8;

    virtual ~AudioBackend() = default;

    virtual VoiceId CreateVoice() = 0;
    // Stops the voice and its one-shots and forgets it.
    virtual void DestroyVoice(VoiceId iVoice) = 0;
    // Starts the clip from its beginning, replacing what the voice played (its one-shots go on).
    virtual void Play(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                      const AudioVoiceSettings& iSettings) = 0;
    // A clip played once over whatever the voice plays; its gain is the voice's volume × iVolumeScale
    // and follows later volume changes, as the rate follows the pitch.
    virtual void PlayOneShot(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip,
                             const AudioVoiceSettings& iSettings, float iVolumeScale) = 0;
    // Stops the clip and the one-shots.
    virtual void Stop(VoiceId iVoice) = 0;
    virtual void Apply(VoiceId iVoice, const AudioVoiceSettings& iSettings) = 0;
    // True while the clip or a one-shot of the voice is sounding.
    virtual bool IsPlaying(VoiceId iVoice) const = 0;
    // The listener's volume over everything (0 with no listener).
    virtual void SetMasterGain(float iGain) = 0;
    // Between frames: finished one-shots are reclaimed; iUnscaledDelta is the real time of the frame.
    virtual void Update(float iUnscaledDelta) = 0;
};

}  // namespace grim
