/*
 * Answers name and tag queries by hashing the asked string, since the info holds only hashes and
 * no strings.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/assets/AnimatorController.h"

namespace grim {

bool AnimatorStateInfo::IsName(const std::string& iName) const {
    const int hash = AnimatorController::StateHash(iName);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorStateInfo::IsTag(const std::string& iTag) const { return AnimatorController::StateHash(iTag) == tagHash; }

}  // namespace grim
