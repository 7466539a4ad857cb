// Reads the sound manifest, the XML text asset "Sound/AudioGroupsManifest": an ArrayOfAudioGroup of
// AudioGroup elements (name, subGroups of AudioSubGroup with name and clipNames of string), in the
// plain element form of an XML serializer. SoundDatabase calls it once at start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/framework/AudioGroup.h"

namespace grim {

class AudioClipsManifestReader {
public:
    static constexpr const char* ManifestPath = "Sound/AudioGroupsManifest";

    // Nothing when the asset is missing; throws GameError naming the path when its text is malformed.
    static std::optional<std::vector<AudioGroup>> ReadAudioGroupFile();
    // The groups of a manifest's text; throws GameError naming iPath when the text is malformed.
    // Elements it does not know are skipped, as the serializer skips them.
    static std::vector<AudioGroup> ReadManifestText(const std::string& iText, const std::string& iPath);
};

}  // namespace grim
