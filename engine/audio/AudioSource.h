// A component that plays audio clips through the live audio system: one clip at a time with volume,
// pitch and looping, plus any number of overlapping one-shots. Sounds are not positional. Disabling
// the source (or its object) stops it; without an audio system it plays nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace grim {

class AudioSystem;

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the settings but no voice and plays nothing.
    AudioSource(const AudioSource& iOther);

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> iClip) { mClip = std::move(iClip); }
    // 0..1 (clamped); also scales the one-shots that are sounding.
    float volume() const { return mVolume; }
    void SetVolume(float iVolume);
    float pitch() const { return mPitch; }
    void SetPitch(float iPitch);
    bool loop() const { return mLoop; }
    void SetLoop(bool iLoop);

    // Starts the clip from its beginning.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // True while the clip or a one-shot is sounding.
    bool isPlaying() const;
    // Plays iClip once at volume × iVolumeScale, overlapping whatever else this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& iClip, float iVolumeScale = 1.0f);

    void VisitFields(FieldVisitor& ioVisitor) override;
    // With an audio system running the voice is made here, so a first play allocates nothing.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The system to play on, its voice made on first use; null when no system lives or the
    // source cannot play now (a warning says why).
    AudioSystem* PlayableSystem(const char* iOperation);
    void MakeVoice(AudioSystem& ioSystem);
    // The system whose voice this source holds, or null.
    AudioSystem* VoiceSystem() const;
    void ApplySettings();

    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mLoop = false;
    AudioBackend::VoiceId mVoice = 0;
    uint64_t mVoiceSerial = 0;
};

}  // namespace grim
