// What the command line asks of one run of the app.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    std::string assetsFolder;
    std::string reportFile;
    // Pixels; the window's size, and the screen's in headless runs. Bounded so that the offscreen
    // target, its read-back and a screenshot's PNG stay within a few hundred megabytes.
    static constexpr int MaxWindowSide = 8192;
    static constexpr int64_t MaxWindowPixels = 4096 * 4096;
    int windowWidth = 540;
    int windowHeight = 960;
    // A frame (counted from 1) to write as a PNG picture.
    struct ScreenshotRequest {
        std::string path;
        int64_t frame = 0;
    };
    std::vector<ScreenshotRequest> screenshots;
    // An input file replayed frame by frame instead of the keyboard and mouse.
    std::string inputFile;
    // The mouse (or the input file's touches) plays the first finger of a touch screen.
    bool touch = false;
};

}  // namespace grim
