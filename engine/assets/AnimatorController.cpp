#include "engine/assets/AnimatorController.h"

#include <cstdint>

namespace grim {

int AnimatorController::FindState(const std::string& iName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == iName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& iName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == iName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::StateHash(const std::string& iName) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : iName) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace grim
