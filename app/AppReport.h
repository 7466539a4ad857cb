// The facts the app writes with --report at exit, as one JSON object for tools and scenario
// tests: the frame count, the generator's seed, the current game state, the frame each state last became current, the
// run's substate and counters, the last finished run and the active profile's main values.
// New facts are added here and listed in the README.
#pragma once

#include <cstdint>
#include <string>

namespace grim {

class GameManager;

class AppReport {
public:
    static std::string ToJson(int64_t iFrames, const GameManager* iGameManager);
    // False with the reason when the file cannot be written whole, a full disk included (the app
    // then exits with a failure).
    static bool Write(const std::string& iPath, int64_t iFrames, const GameManager* iGameManager, std::string& outError);
};

}  // namespace grim
