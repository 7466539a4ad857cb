// The silent audio backend of headless runs and tests: it records every sound started and keeps
// each voice's playback position in real time, so a clip ends after its length (over the pitch)
// and is-playing reads as it would with a device.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayRecord.h"

namespace grim {

class NullAudioBackend : public AudioBackend {
public:
    // The log keeps the latest plays: once full, the oldest half goes.
    static constexpr size_t MaxPlays = 1024;

    NullAudioBackend();
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId iVoice) override;
    void Play(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip, const AudioVoiceSettings& iSettings) override;
    void PlayOneShot(VoiceId iVoice, const std::shared_ptr<const AudioClip>& iClip, const AudioVoiceSettings& iSettings,
                     float iVolumeScale) override;
    void Stop(VoiceId iVoice) override;
    void Apply(VoiceId iVoice, const AudioVoiceSettings& iSettings) override;
    bool IsPlaying(VoiceId iVoice) const override;
    void SetMasterGain(float iGain) override { mMasterGain = iGain; }
    void Update(float iUnscaledDelta) override;

    // Every sound started, in order (the latest MaxPlays).
    const std::vector<AudioPlayRecord>& plays() const { return mPlays; }
    void ClearPlays();
    float masterGain() const { return mMasterGain; }
    // Sounds now audible across all voices (clips and one-shots).
    size_t SoundingCount() const;
    size_t voiceCount() const { return mVoices.size(); }

private:
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        // Seconds into the clip.
        float position = 0.0f;
        float volumeScale = 1.0f;
    };
    struct Voice {
        AudioVoiceSettings settings;
        std::optional<Sound> main;
        std::vector<Sound> oneShots;
    };
    void Record(VoiceId iVoice, const AudioClip& iClip, const AudioVoiceSettings& iSettings, float iVolumeScale,
                bool iOneShot);

    std::unordered_map<VoiceId, Voice> mVoices;
    std::vector<AudioPlayRecord> mPlays;
    // Name buffers made up front and handed between the log and this, so a play allocates nothing.
    std::vector<std::string> mSpareNames;
    VoiceId mNextVoice = 1;
    float mMasterGain = 1.0f;
};

}  // namespace grim
