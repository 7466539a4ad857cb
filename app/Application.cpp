#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/LogFileSink.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameCounterScript.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"

namespace grim {

int Application::Run() {
    LogFileSink sink;
    if (!sink.Open(mOptions.logFile)) {
        std::fprintf(stderr, "grimstride: cannot write the log file '%s'\n", mOptions.logFile.c_str());
        return 2;
    }
    if (!mOptions.headless) {
        std::fprintf(stderr, "grimstride: this build has no window yet; run with --headless --frames N\n");
        return 2;
    }
    if (mOptions.seed) Random::Shared().Seed(*mOptions.seed);
    DataFolder::SetRoot(mOptions.dataFolder.empty() ? DataFolder::DefaultRoot() : std::filesystem::path(mOptions.dataFolder));

    int64_t frames = 0;
    {
        Engine engine;
        Log::Info("grimstride: headless run of " + std::to_string(*mOptions.frames) + " frames");
        Platform platform(engine.time(), mOptions.headless);
        engine.AddStage(FramePhase::Input, [&platform] { platform.Update(); });
        engine.AddStage(FramePhase::Routines, [&platform, &engine] { platform.routines().Advance(engine.time()); });
        engine.SetRootScript(std::make_unique<FrameCounterScript>());
        const auto frameTime = std::chrono::duration<double>(mOptions.dt);
        auto nextFrame = std::chrono::steady_clock::now();
        for (; frames < *mOptions.frames; ++frames) {
            if (mOptions.realtime) {
                std::this_thread::sleep_until(nextFrame);
                nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            }
            engine.Step(mOptions.dt);
        }
    }
    Log::DeliverQueued();
    std::fflush(stderr);
    std::printf("frames: %lld\n", static_cast<long long>(frames));
    std::fflush(stdout);
    return 0;
}

}  // namespace grim
