// Plays the game's sounds: one-shots of a clip or of a random clip of a group on one shared source,
// gated by the active profile's sound flag and volume, and loops that follow the profile's flags.
// Initialized once by the start-up state, which hands it the sound catalogue, the active profile's
// audio options and the root's time scale; reached statically, its state lives in the game context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/SoundLooperSource.h"
#include "game/player/CharacterData.h"

namespace grim {

class AudioOptions;
class GameManager;
class SceneObject;
class SoundDatabase;

class SoundSystem {
public:
    // The run's music group.
    static constexpr const char* MusicGroup = "Music";

    // What the start-up hands the system: the catalogue clips come from, the active profile's audio
    // options (null without a profile), the profile's replacement and the frame-delta multiplier.
    struct Sources {
        SoundDatabase* sounds = nullptr;
        std::function<std::shared_ptr<AudioOptions>()> audioOptions;
        CallbackList<>* profileChanged = nullptr;
        std::function<float()> timeScale;
    };

    // Once only: the "SoundSystem" object with the listener and the shared source, "Music Source"
    // under it, and the subscription to the profile's replacement.
    static void Initialize(GameManager& iGameManager, Sources iSources);
    static bool initialized();
    static void PlayAudioClip(const std::string& iClipName, float iVolumeScale);
    static void PlayAudioClipGroup(const std::string& iGroupName, float iVolumeScale);
    static void PlayAudioClipGroup(const std::string& iGroupName, const std::string& iSubGroup, float iVolumeScale);
    // The group "CharacterPack_" + the sound group's member name (the runner's voice).
    static void PlayAudioCharacterGroup(CharacterData::SoundGroup iSoundGroup, const std::string& iSubGroup, float iVolumeScale);
    // A silent loop of a random clip of the group under iRoot (or the "SoundSystem" object), following
    // the active profile's options; registered until destroyed.
    static std::shared_ptr<SoundLooperSource> CreateSoundLoop(const std::string& iClipGroup, SoundLooperSource::Type iType,
                                                              const Ref<SceneObject>& iRoot);
    // A random clip of the group, drawn as a new loop of it draws one (for a loop made ahead that
    // takes its clip when it is first used).
    static std::shared_ptr<AudioClip> DrawLoopClip(const std::string& iClipGroup);
    // Rebinds every loop to the active profile's options.
    static void OnProfileChanged();
    static void Shutdown();
    // The active profile's options, or null without a profile or before start-up.
    static std::shared_ptr<AudioOptions> audioOptions();
    // The shared source's pitch for the root's frame-delta multiplier: the multiplier up to 1, above
    // it from 1 towards 2 by a fifth of the excess.
    static float OneShotPitch(float iTimeScale);

    struct State {
        bool mInitilized = false;
        GameManager* mGameManger = nullptr;
        Sources mSources;
        OwnedSceneObject mSoundSourceGO;
        Ref<SceneObject> mMusicSourceGO;
        Ref<AudioListener> mListener;
        Ref<AudioSource> mSource;
        // Shared with the loops' destroy callbacks, which must not outlive it.
        std::shared_ptr<std::vector<SoundLooperSource*>> mLoopersList = std::make_shared<std::vector<SoundLooperSource*>>();
        std::vector<std::string> mCharacterSoundGroups;
        CallbackList<>::Subscription mProfileChanged;
    };
};

}  // namespace grim
