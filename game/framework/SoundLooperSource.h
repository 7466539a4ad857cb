// One looping sound (music or a continuous effect), made by SoundSystem::CreateSoundLoop and owned by
// whoever asked for it. It plays exactly while its owner enables it and the options allow its type
// (the music flag for Music, the sound flag for Sfx); the options' volumes never touch it.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OwnedSceneObject.h"

namespace grim {

class AudioOptions;

class SoundLooperSource {
public:
    enum class Type { Sfx = 0, Music = 1 };
    using DestroyCallback = std::function<void(SoundLooperSource&)>;

    // Builds "Audio Source Loop (<clip name>)" under iParent (the scene's root when none) with a
    // stopped, looping source at volume 1. Without a clip or options the loop stays silent.
    SoundLooperSource(std::shared_ptr<AudioClip> iClip, Type iType, std::shared_ptr<AudioOptions> iAudioOptions,
                      const Ref<SceneObject>& iParent, DestroyCallback iOnDestroy);
    ~SoundLooperSource();
    SoundLooperSource(const SoundLooperSource&) = delete;
    SoundLooperSource& operator=(const SoundLooperSource&) = delete;

    Type type() const { return mType; }
    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // Played from the loop's next start; the object keeps the name of the clip it was made with.
    void SetClip(std::shared_ptr<AudioClip> iClip);
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const std::shared_ptr<AudioOptions>& audioOptions() const { return mAudioOptions; }
    // The source's; 0 and 1 once its object is gone.
    float volume() const;
    void SetVolume(float iVolume);
    float pitch() const;
    void SetPitch(float iPitch);
    // The owner's switch; a new loop is silent until its owner enables it.
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    // The options' switch, kept in step with the flag of this loop's type.
    bool playbackEnabled() const { return mPlaybackEnabled; }
    void SetPlaybackEnabled(bool iPlaybackEnabled);
    bool isPlaying() const;

    // Follows other options (those of a profile that replaced the active one) and takes their flag.
    void UpdateAudioOptions(const std::shared_ptr<AudioOptions>& iAudioOptions);
    // Unsubscribes, tells the sound system and destroys the object; later calls do nothing.
    void Destroy();

private:
    void Subscribe();
    void Unsubscribe();
    bool OptionsFlag() const;
    void OnAudioOptionsChanged();
    void ApplyState();

    std::shared_ptr<AudioClip> mClip;
    Type mType;
    std::shared_ptr<AudioOptions> mAudioOptions;
    CallbackList<>::Subscription mOptionsChanged;
    OwnedSceneObject mRoot;
    Ref<AudioSource> mAudioSource;
    DestroyCallback mOnDestroy;
    bool mEnabled = false;
    bool mPlaybackEnabled = false;
    bool mDestroyed = false;
};

}  // namespace grim
