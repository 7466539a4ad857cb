// What an animator reports about a state it plays: hashes of its full path ("Base Layer.Run") and
// short name, its normalized time (the whole part counts finished loops) and its length.
#pragma once

#include <string>

namespace grim {

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    // Lengths of the clip played so far; past 1 for a state that loops or holds its end.
    float normalizedTime = 0.0f;
    // Seconds of one pass at speed 1.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // True for the short name or the full path of the state.
    bool IsName(const std::string& iName) const;
    bool IsTag(const std::string& iTag) const;
};

}  // namespace grim
