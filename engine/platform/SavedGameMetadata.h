// What the game service stores beside a saved-game slot's bytes; the game builds it with every
// commit (played time, description, cover picture).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"

namespace grim {

struct SavedGameMetadata {
    TimeSpan playedTime;
    std::string description;
    std::vector<uint8_t> coverImagePng;
};

}  // namespace grim
