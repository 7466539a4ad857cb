// Every audio clip under "Sound/" (keyed by asset name) and the sound groups of the manifest, loaded
// once at start-up by Database::Initialize. SoundSystem asks it for a named clip or for a random clip
// of a random subgroup of a group; every failure is logged and gives no clip.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/framework/AudioGroup.h"

namespace grim {

class SoundDatabase {
public:
    static constexpr const char* ClipsFolder = "Sound";

    // Loads the clips and reads the manifest; a missing or malformed manifest leaves no groups.
    void Initialize();
    bool initialized() const { return mInitialized; }

    std::shared_ptr<AudioClip> GetAudioClip(const std::string& iClipName) const;
    // A subgroup drawn uniformly among the group's, then a clip name uniformly among its names.
    std::shared_ptr<AudioClip> GetAudioClipInGroup(const std::string& iGroupName) const;
    std::shared_ptr<AudioClip> GetAudioClipInGroup(const std::string& iGroupName, const std::string& iSubGroupName) const;
    // Logs every clip name of the groups that has no loaded clip; the pack's tests call it.
    void ValidateAudioGroups(const std::vector<AudioGroup>& iGroups) const;

private:
    bool CheckInitialized() const;
    std::shared_ptr<AudioClip> DrawClip(const AudioGroup& iGroup, const AudioSubGroup& iSubGroup) const;
    void LoadClips();
    void KeyGroups(std::vector<AudioGroup> iGroups);

    // Absent when no clip loaded at all (not an empty dictionary).
    std::optional<std::unordered_map<std::string, std::shared_ptr<AudioClip>>> mAudioClipsDictionary;
    std::unordered_map<std::string, AudioGroup> mAudioGroupsDictionary;
    bool mInitialized = false;
};

}  // namespace grim
