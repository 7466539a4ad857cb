// What the game service stores beside a saved-game slot's bytes; the game builds it with every
// commit (played time, description, cover picture).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grim {

struct SavedGameMetadata {
    int64_t playedTimeMinutes = 0;
    std::string description;
    std::vector<uint8_t> coverImagePng;
};

}  // namespace grim
