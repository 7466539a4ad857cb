/*
 * Plays one-shots on a single shared source and keeps a list of the live loops so a profile change
 * can reach them. A one-shot call passes the same gate first, then looks up its clip, then hands
 * both to the file's own PlayOneShot, which sets pitch and volume. Loops are not gated here: they
 * are built whatever the options say and follow the flags themselves. The functions share one
 * State fetched from the game context, and Initialize has to fill it before a one-shot can sound.
 */
#include "game/framework/SoundSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/framework/AudioOptions.h"
#include "game/framework/GameContext.h"
#include "game/framework/SoundDatabase.h"

namespace grim {

namespace {

SoundSystem::State& Self() { return GameContext::State<SoundSystem::State>(); }

constexpr float MinimumSfxVolume = 0.001f;
// The order must match the enumerators of SoundGroup, because the enum value is used as the index.
// A group added to the enum needs its name here too, or the last entry is a null pointer that
// Initialize would append to a string.
constexpr std::array<const char*, static_cast<size_t>(CharacterData::SoundGroup::TypeCount)> SoundGroupNames = {
    "Man", "ManHeavy", "Woman"};

// The options when a one-shot may sound now, else null.
std::shared_ptr<AudioOptions> OneShotOptions() {
    // A closed gate is silent by design: the callers return without logging, as a muted game is no
    // error.
    if (!Self().mInitilized) return nullptr;
    // Asked anew for each one-shot, so a replaced profile takes effect with the next sound.
    std::shared_ptr<AudioOptions> options = SoundSystem::audioOptions();
    if (!options || !options->sfxEnabled() || options->sfxVolume() < MinimumSfxVolume) return nullptr;
    return options;
}

// Clips of the handed catalogue; none before start-up.
std::shared_ptr<AudioClip> ClipInGroup(const std::string& iGroupName) {
    SoundDatabase* sounds = Self().mSources.sounds;
    return sounds ? sounds->GetAudioClipInGroup(iGroupName) : nullptr;
}

std::shared_ptr<AudioClip> ClipInGroup(const std::string& iGroupName, const std::string& iSubGroup) {
    SoundDatabase* sounds = Self().mSources.sounds;
    return sounds ? sounds->GetAudioClipInGroup(iGroupName, iSubGroup) : nullptr;
}

// The options' volume is multiplied by the caller's scale and clamped: 0.5 at scale 0.5 plays at
// 0.25, while 0.8 at scale 1.5 gives 1.2 and plays at 1.
void PlayOneShot(const AudioOptions& iOptions, const std::shared_ptr<AudioClip>& iClip, float iVolumeScale) {
    AudioSource* source = Self().mSource.get();
    if (!source) return;
    const std::function<float()>& timeScale = Self().mSources.timeScale;
    // Without a time scale function the multiplier counts as 1, which gives the normal pitch.
    source->SetPitch(SoundSystem::OneShotPitch(timeScale ? timeScale() : 1.0f));
    source->PlayOneShot(iClip, Mathf::Clamp01(iOptions.sfxVolume() * iVolumeScale));
}

}  // namespace

void SoundSystem::Initialize(GameManager& iGameManager, Sources iSources) {
    State& self = Self();
    // A repeated call is dropped together with its sources until Shutdown clears the flag.
    if (self.mInitilized) return;
    self.mGameManger = &iGameManager;
    // Must be stored before the audioOptions() check below, which reads the options function from
    // here.
    self.mSources = std::move(iSources);
    Scene& scene = Engine::Current().scene();
    self.mSoundSourceGO = OwnedSceneObject(scene.CreateObject("SoundSystem"));
    self.mListener = self.mSoundSourceGO->AddComponent<AudioListener>();
    self.mSource = self.mSoundSourceGO->AddComponent<AudioSource>();
    self.mMusicSourceGO = scene.CreateObject("Music Source", &self.mSoundSourceGO->transform());
    // Missing options are only logged. Start-up goes on, and a later profile change supplies them
    // to the loops.
    if (!audioOptions()) Log::Error("SoundSystem: Unable to subscribe to audioOptions. profile is null.");
    if (self.mSources.profileChanged) self.mProfileChanged = self.mSources.profileChanged->Add([] { OnProfileChanged(); });
    // Shutdown leaves the names in place, so a second start would append to them. With six entries
    // the value 3 would pass the range check in PlayAudioCharacterGroup and then read past
    // SoundGroupNames.
    self.mCharacterSoundGroups.clear();
    for (const char* name : SoundGroupNames) self.mCharacterSoundGroups.push_back(std::string("CharacterPack_") + name);
    self.mInitilized = true;
}

bool SoundSystem::initialized() { return Self().mInitilized; }

void SoundSystem::PlayAudioClip(const std::string& iClipName, float iVolumeScale) {
    // The gate comes before the lookup, so a muted game neither searches for the clip nor logs a
    // missing one.
    std::shared_ptr<AudioOptions> options = OneShotOptions();
    if (!options) return;
    SoundDatabase* sounds = Self().mSources.sounds;
    std::shared_ptr<AudioClip> clip = sounds ? sounds->GetAudioClip(iClipName) : nullptr;
    if (!clip) {
        Log::Error("Unable to play AudioClip " + iClipName + " Unable to get audioclip.");
        return;
    }
    PlayOneShot(*options, clip, iVolumeScale);
}

void SoundSystem::PlayAudioClipGroup(const std::string& iGroupName, float iVolumeScale) {
    std::shared_ptr<AudioOptions> options = OneShotOptions();
    if (!options) return;
    std::shared_ptr<AudioClip> clip = ClipInGroup(iGroupName);
    if (!clip) {
        Log::Error("Unable to play AudioClip.  Unable to get audioclip in Group (" + iGroupName + ").");
        return;
    }
    PlayOneShot(*options, clip, iVolumeScale);
}

void SoundSystem::PlayAudioClipGroup(const std::string& iGroupName, const std::string& iSubGroup, float iVolumeScale) {
    std::shared_ptr<AudioOptions> options = OneShotOptions();
    if (!options) return;
    std::shared_ptr<AudioClip> clip = ClipInGroup(iGroupName, iSubGroup);
    if (!clip) {
        Log::Error("Unable to play AudioClip.  Unable to get audioclip in Group (" + iGroupName + ") and SubGroup (" +
                   iSubGroup + ").");
        return;
    }
    PlayOneShot(*options, clip, iVolumeScale);
}

void SoundSystem::PlayAudioCharacterGroup(CharacterData::SoundGroup iSoundGroup, const std::string& iSubGroup,
                                          float iVolumeScale) {
    std::shared_ptr<AudioOptions> options = OneShotOptions();
    if (!options) return;
    const int index = static_cast<int>(iSoundGroup);
    const State& self = Self();
    // The bound is the list Initialize filled, so with three names the values 0 to 2 pass.
    if (index < 0 || index >= static_cast<int>(self.mCharacterSoundGroups.size())) {
        // The voice comes from character data, so a bad value is a data fault, not a crash.
        Log::Error("SoundSystem: no character sound group " + std::to_string(index) + ".");
        return;
    }
    // The lookup uses the prefixed name, for example "CharacterPack_Woman", while the message
    // below prints only "Woman".
    std::shared_ptr<AudioClip> clip =
        ClipInGroup(self.mCharacterSoundGroups[static_cast<size_t>(index)], iSubGroup);
    if (!clip) {
        Log::Error(std::string("Unable to play AudioClip.  Unable to get audioclip in Group (") +
                   SoundGroupNames[static_cast<size_t>(index)] + ") and SubGroup (" + iSubGroup + ").");
        return;
    }
    PlayOneShot(*options, clip, iVolumeScale);
}

// The caller holds the owning pointer and the list only a raw one, so the loop must leave the list
// through its destroy callback before its memory goes.
std::shared_ptr<SoundLooperSource> SoundSystem::CreateSoundLoop(const std::string& iClipGroup, SoundLooperSource::Type iType,
                                                                const Ref<SceneObject>& iRoot) {
    State& self = Self();
    std::shared_ptr<AudioClip> clip = ClipInGroup(iClipGroup);
    std::shared_ptr<AudioOptions> options = audioOptions();
    if (!options) Log::Warning("SoundSystem: no audio options for the loop of " + iClipGroup + "; it stays silent until the profile has options.");
    const Ref<SceneObject>& parent = iRoot ? iRoot : self.mSoundSourceGO.get();
    // Held weakly because a loop can outlive the state: lock() then gives null and the callback
    // skips the list instead of touching freed memory.
    std::weak_ptr<std::vector<SoundLooperSource*>> list = self.mLoopersList;
    auto loop = std::make_shared<SoundLooperSource>(clip, iType, std::move(options), parent, [list](SoundLooperSource& iLoop) {
        if (auto loops = list.lock()) loops->erase(std::remove(loops->begin(), loops->end(), &iLoop), loops->end());
    });
    // From here on OnProfileChanged reaches the loop.
    self.mLoopersList->push_back(loop.get());
    return loop;
}

std::shared_ptr<AudioClip> SoundSystem::DrawLoopClip(const std::string& iClipGroup) { return ClipInGroup(iClipGroup); }

void SoundSystem::OnProfileChanged() {
    // Walks a copy, so a loop added or removed during an update does not invalidate the iteration.
    // The copy keeps the raw pointers, so no loop may be freed while the walk runs.
    const std::vector<SoundLooperSource*> loops = *Self().mLoopersList;
    std::shared_ptr<AudioOptions> options = audioOptions();
    for (SoundLooperSource* loop : loops) loop->UpdateAudioOptions(options);
}

void SoundSystem::Shutdown() {
    State& self = Self();
    if (!self.mInitilized) return;
    // The references to the components and the child go before the object that carries them. Loops
    // stay registered, since their owners decide when they end.
    self.mListener.Reset();
    self.mSource.Reset();
    self.mMusicSourceGO.Reset();
    self.mSoundSourceGO.Reset();
    self.mProfileChanged.Reset();
    self.mInitilized = false;
}

std::shared_ptr<AudioOptions> SoundSystem::audioOptions() {
    // Does not look at mInitilized, because Initialize itself calls this before the flag is set.
    const std::function<std::shared_ptr<AudioOptions>()>& options = Self().mSources.audioOptions;
    return options ? options() : nullptr;
}

// The two branches meet at 1, so the pitch does not jump there. A multiplier of 0.5 gives 0.5; 3
// gives (3 - 1) * 0.2 = 0.4 and so 1.4; 6 brings the factor to 1 and the pitch to 2.
float SoundSystem::OneShotPitch(float iTimeScale) {
    return iTimeScale <= 1.0f ? iTimeScale : Mathf::Lerp(1.0f, 2.0f, (iTimeScale - 1.0f) * 0.2f);
}

}  // namespace grim
