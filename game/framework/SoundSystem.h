// Plays the game's sounds: one-shots of a named clip or of a random clip of a group through one
// shared source, and looping sources for music and continuous effects that follow the player's
// audio options. Initialized at start-up; called by the states, the runner and the screens.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/framework/SoundLooperSource.h"
#include "game/player/CharacterData.h"

namespace grim {

class AudioOptions;
class GameManager;
class SceneObject;

class SoundSystem {
public:
    // The run's music group.
    static constexpr const char* MusicGroup = "Music";

    static void Initialize(GameManager& iGameManager);
    static void PlayAudioClip(const std::string& iClipName, float iVolumeScale);
    static void PlayAudioClipGroup(const std::string& iGroupName, float iVolumeScale);
    static void PlayAudioClipGroup(const std::string& iGroupName, const std::string& iSubGroup, float iVolumeScale);
    static void PlayAudioCharacterGroup(CharacterData::SoundGroup iSoundGroup, const std::string& iSubGroup, float iVolumeScale);
    // A loop of a random clip of the group under iRoot (or the sound system's object).
    static std::shared_ptr<SoundLooperSource> CreateSoundLoop(const std::string& iClipGroup, SoundLooperSource::Type iType,
                                                              const Ref<SceneObject>& iRoot);
    // Rebinds every loop to the active profile's options.
    static void OnProfileChanged();
    static void Shutdown();
    // The active profile's options, or null without a profile.
    static AudioOptions* audioOptions();
};

}  // namespace grim
