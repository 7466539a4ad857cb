// Synthesizes the pack's short sounds (16-bit mono WAV) from recipes: a tone, a sweep or noise
// under an attack-release envelope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace grim {

class SoundMaker {
public:
    // {"make": "sound", "wave": "sine" | "square" | "triangle" | "noise", "frequency", "to" (the
    // frequency at the end, for sweeps), "duration", "volume", "attack", "release", "sampleRate"}.
    static bool Make(const nlohmann::json& iRecipe, std::vector<uint8_t>& outWav, std::string& outError);
};

}  // namespace grim
