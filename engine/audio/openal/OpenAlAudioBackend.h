// The desktop's sound output through OpenAL Soft: one OpenAL source per voice, one more per
// sounding one-shot (reclaimed between frames when it ends), one buffer per clip. A machine
// without an audio device is an ordinary case: CreateOrSilent then gives the silent null backend.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"

namespace grim {

class OpenAlAudioBackend : public AudioBackend {
public:
    // Null when no device (or no context) can be opened.
    static std::unique_ptr<OpenAlAudioBackend> Create();
    // OpenAL when a device opens, else the null backend after one logged warning.
    static std::unique_ptr<AudioBackend> CreateOrSilent();

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId iVoice) override;
    void Play(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip, const AudioVoiceSettings& iSettings) override;
    void PlayOneShot(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip, const AudioVoiceSettings& iSettings,
                     float iVolumeScale) override;
    void Stop(VoiceId iVoice) override;
    void Apply(VoiceId iVoice, const AudioVoiceSettings& iSettings) override;
    bool IsPlaying(VoiceId iVoice) const override;
    void SetMasterGain(float iGain) override;
    void Update(float iUnscaledDelta) override;

    // OpenAL buffers now held (one per clip in use), for tests of their release.
    size_t bufferCount() const { return mBuffers.size(); }

private:
    struct Sound {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
    };
    struct Voice {
        AudioVoiceSettings settings;
        Sound main;
        std::vector<Sound> oneShots;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlAudioBackend(ALCdevice* iDevice, ALCcontext* iContext);
    // Zero when OpenAL cannot give one (logged once).
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& iClip);
    unsigned NewSource();
    void Configure(const Sound& iSound, const AudioVoiceSettings& iSettings, bool iLoop) const;
    void Release(Sound& ioSound);
    bool Sounding(const Sound& iSound) const;

    ALCdevice* mDevice;
    ALCcontext* mContext;
    std::unordered_map<VoiceId, Voice> mVoices;
    std::unordered_map<const AudioClip*, Buffer> mBuffers;
    VoiceId mNextVoice = 1;
    bool mWarnedOutOfSources = false;
};

}  // namespace grim
