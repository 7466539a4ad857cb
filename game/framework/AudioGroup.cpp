/*
 * Finds a sound group's subgroup by exact, case-sensitive name in a linear scan, and renders the
 * group as indented text.
 */
#include "game/framework/AudioGroup.h"

namespace grim {

const AudioSubGroup* AudioGroup::GetSubGroup(const std::string& iSubGroupName) const {
    for (const AudioSubGroup& subGroup : subGroups) {
        // The pointer goes into the subGroups vector itself, so adding or removing subgroups can
        // leave it dangling.
        if (subGroup.name == iSubGroupName) return &subGroup;
    }
    return nullptr;
}

std::string AudioGroup::ToString() const {
    std::string text = "Summery for AudioGroup\nName: " + name + "\nSub Groups: " + std::to_string(subGroups.size());
    if (subGroups.empty()) return text + "\nHas no Sub Groups.";
    for (const AudioSubGroup& subGroup : subGroups) {
        text += "\n  " + subGroup.name + ":";
        for (const std::string& clipName : subGroup.clipNames) text += " " + clipName;
    }
    return text;
}

}  // namespace grim
