/*
 * Loads the clips into one dictionary and the manifest's groups into another, then answers
 * look-ups from both. A group request picks a subgroup, DrawClip picks a name in it, and
 * GetAudioClip turns that name into a clip, so groups hold names and never the clips themselves.
 * Initialize has to run before a look-up, since CheckInitialized turns earlier requests away with
 * a log line. Random picks come from the shared generator.
 */
#include "game/framework/SoundDatabase.h"

#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/AudioClipsManifestReader.h"

namespace grim {

// Can run again: both dictionaries are emptied before they are refilled. The flag is set even when
// clips or groups failed to load, so later requests report the missing key or group instead of an
// uninitialized database.
void SoundDatabase::Initialize() {
    LoadClips();
    mAudioGroupsDictionary.clear();
    try {
        // A missing manifest simply gives no groups.
        if (std::optional<std::vector<AudioGroup>> groups = AudioClipsManifestReader::ReadAudioGroupFile()) {
            KeyGroups(std::move(*groups));
        }
    } catch (const std::exception& exception) {
        // A broken manifest costs the groups, never the start-up.
        Log::Error(std::string("Sound Database: ") + exception.what());
    }
    mInitialized = true;
}

void SoundDatabase::LoadClips() {
    // Dropped before loading, so a failed reload leaves no dictionary rather than the clips of the
    // previous load.
    mAudioClipsDictionary.reset();
    std::vector<std::shared_ptr<AudioClip>> clips;
    if (AssetDatabase::Exists()) clips = AssetDatabase::Current().LoadFolder<AudioClip>(ClipsFolder);
    if (clips.empty()) {
        Log::Error("Unable to load AudioClips Data from Resources.");
        return;
    }
    auto& dictionary = mAudioClipsDictionary.emplace();
    for (std::shared_ptr<AudioClip>& clip : clips) {
        // On a duplicate name emplace inserts nothing and returns the entry already there, which
        // is how the message can give both paths.
        auto [found, added] = dictionary.emplace(clip->name(), clip);
        if (!added) {
            Log::Error("Sound Database: the clip name " + clip->name() + " is used by \"" + found->second->path() +
                       "\" and \"" + clip->path() + "\"; the first is kept.");
        }
    }
}

void SoundDatabase::KeyGroups(std::vector<AudioGroup> iGroups) {
    for (AudioGroup& group : iGroups) {
        if (group.name.empty()) {
            Log::Error("Sound Database: a group of the manifest has no name; it is skipped.");
            continue;
        }
        // Copied because group is moved in the next call and its own name can no longer be relied
        // on, while the key and the duplicate message still need it.
        const std::string name = group.name;
        if (!mAudioGroupsDictionary.emplace(name, std::move(group)).second) {
            Log::Error("Sound Database: the group " + name + " appears twice in the manifest; the first is kept.");
        }
    }
}

bool SoundDatabase::CheckInitialized() const {
    if (!mInitialized) Log::Error("Sound Database: Reciving AudioClip request while database is not initialized.");
    return mInitialized;
}

std::shared_ptr<AudioClip> SoundDatabase::GetAudioClip(const std::string& iClipName) const {
    if (!CheckInitialized()) return nullptr;
    // An absent dictionary and an unknown name end in the same message below.
    if (mAudioClipsDictionary) {
        auto found = mAudioClipsDictionary->find(iClipName);
        if (found != mAudioClipsDictionary->end()) return found->second;
    }
    Log::Error("Unable to provide AudioClip: no " + iClipName + " key in dictionary.");
    return nullptr;
}

std::shared_ptr<AudioClip> SoundDatabase::GetAudioClipInGroup(const std::string& iGroupName) const {
    if (!CheckInitialized()) return nullptr;
    auto found = mAudioGroupsDictionary.find(iGroupName);
    if (found == mAudioGroupsDictionary.end()) {
        Log::Error("Unable to provide AudioClip: no " + iGroupName + " group in dictionary.");
        return nullptr;
    }
    const AudioGroup& group = found->second;
    if (group.subGroups.empty()) {
        Log::Error("Unable to provide AudioClip: Group (" + iGroupName + ") has no SubGroups.");
        return nullptr;
    }
    // The index is used without a further check, so it needs the non-empty test above and a Range
    // that excludes its upper bound: 3 subgroups give 0 to 2. Subgroups weigh the same whatever
    // their size: with two subgroups of 1 and 4 names, the single name comes up 1/2 of the time
    // and each of the four 1/8.
    const int index = Random::Shared().Range(0, static_cast<int>(group.subGroups.size()));
    return DrawClip(group, group.subGroups[static_cast<size_t>(index)]);
}

std::shared_ptr<AudioClip> SoundDatabase::GetAudioClipInGroup(const std::string& iGroupName,
                                                              const std::string& iSubGroupName) const {
    if (!CheckInitialized()) return nullptr;
    auto found = mAudioGroupsDictionary.find(iGroupName);
    if (found == mAudioGroupsDictionary.end()) {
        Log::Error("Unable to provide AudioClip: no " + iGroupName + " group in dictionary.");
        return nullptr;
    }
    // The pointer refers into the kept group and is null for an unknown subgroup; only the clip is
    // random in this overload.
    const AudioSubGroup* subGroup = found->second.GetSubGroup(iSubGroupName);
    if (!subGroup) {
        Log::Error("Unable to provide AudioClip: Unable to get SubGroup (" + iSubGroupName + ") from Group (" + iGroupName +
                   ")");
        return nullptr;
    }
    return DrawClip(found->second, *subGroup);
}

std::shared_ptr<AudioClip> SoundDatabase::DrawClip(const AudioGroup& iGroup, const AudioSubGroup& iSubGroup) const {
    if (iSubGroup.clipNames.empty()) {
        Log::Error("Unable to provide AudioClip: SubGroup (" + iSubGroup.name + ") of Group (" + iGroup.name +
                   ") has no clip names.");
        return nullptr;
    }
    const int index = Random::Shared().Range(0, static_cast<int>(iSubGroup.clipNames.size()));
    // A name listed in the manifest without a loaded clip is logged and gives null here; no other
    // name is drawn in its place.
    return GetAudioClip(iSubGroup.clipNames[static_cast<size_t>(index)]);
}

void SoundDatabase::ValidateAudioGroups(const std::vector<AudioGroup>& iGroups) const {
    if (iGroups.empty()) {
        Log::Error("AudioGroup Validation error: Loaded AudioGroups is empty.");
        return;
    }
    // Without clips every name would be reported, so one line replaces them all.
    if (!mAudioClipsDictionary) {
        Log::Error("AudioGroup Validation error: AudioClipsDictionary not initilized.");
        return;
    }
    // Checks the groups passed in, not the kept ones. A group without subgroups or a subgroup
    // without names passes without a line.
    for (const AudioGroup& group : iGroups) {
        for (const AudioSubGroup& subGroup : group.subGroups) {
            for (const std::string& clipName : subGroup.clipNames) {
                if (!mAudioClipsDictionary->count(clipName)) {
                    Log::Error("AudioGroup Validation error: " + group.name + "/" + subGroup.name + "/" + clipName +
                               " does not exist in Dictionary.");
                }
            }
        }
    }
}

}  // namespace grim
