// One looping sound (music or a continuous effect), made by SoundSystem::CreateSoundLoop. It plays
// exactly while its owner enables it and the player's options allow its type; its owner sets its
// volume and destroys it.
#pragma once

#include <memory>

namespace grim {

class AudioOptions;

// [placeholder] no audio source plays yet: the loop only keeps its switch and volume
class SoundLooperSource {
public:
    enum class Type { Sfx = 0, Music = 1 };

    explicit SoundLooperSource(Type iType);

    Type type() const { return mType; }
    float volume() const { return mVolume; }
    void SetVolume(float iVolume);
    // The owner's switch; a new loop is silent until its owner enables it.
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    // Follows other options (those of a profile that replaced the active one).
    void UpdateAudioOptions(const std::shared_ptr<AudioOptions>& iAudioOptions);
    void Destroy();

private:
    Type mType;
    float mVolume = 1.0f;
    bool mEnabled = false;
};

}  // namespace grim
