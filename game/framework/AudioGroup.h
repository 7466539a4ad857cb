// A named sound of the game ("Coin_Default", "Enviroment_ObstacleBreak") made of subgroups of clip
// names, so that repeated events sound varied. Read from the sound manifest by
// AudioClipsManifestReader and keyed by name in SoundDatabase.
#pragma once

#include <string>
#include <vector>

#include "game/framework/AudioSubGroup.h"

namespace grim {

class AudioGroup {
public:
    // The first subgroup with that name, or null.
    const AudioSubGroup* GetSubGroup(const std::string& iSubGroupName) const;
    // A readable summary: the name, the subgroup count and each subgroup's clips.
    std::string ToString() const;

    std::string name;
    std::vector<AudioSubGroup> subGroups;
};

}  // namespace grim
