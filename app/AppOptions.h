// What the command line asks of one run of the app.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace grim {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    float dt = 1.0f / 60.0f;
    bool realtime = false;
    std::optional<uint64_t> seed;
    std::string logFile;
    std::string dataFolder;
};

}  // namespace grim
