#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AppDisplay.h"
#include "app/AppReport.h"
#include "app/FramePacer.h"
#include "app/GameRuntime.h"
#include "app/LogFileSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LeaderboardPanel.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/SdlWindow.h"

namespace grim {

namespace {

// Hands the log over and tells the frames run; the run's status.
int Finish(LogFileSink& ioSink, int64_t iFrames, int iFailedScreenshots, bool iReportFailed) {
    Log::DeliverQueued();
    const bool logWritten = ioSink.Close();
    std::fflush(stderr);
    std::printf("frames: %lld\n", static_cast<long long>(iFrames));
    std::fflush(stdout);
    // A screenshot or a log asked for and not written is a failed run, not a silent success.
    return iFailedScreenshots > 0 || iReportFailed || !logWritten ? 1 : 0;
}

}  // namespace

int Application::Run() {
    LogFileSink sink;
    if (!sink.Open(mOptions.logFile)) {
        std::fprintf(stderr, "grimstride: cannot write the log file '%s'\n", mOptions.logFile.c_str());
        return 2;
    }
    // A malformed input file stops the run before its first frame.
    InputScript inputScript;
    if (!mOptions.inputFile.empty()) {
        std::string inputError;
        if (!InputScript::Load(mOptions.inputFile, inputScript, inputError)) {
            std::fprintf(stderr, "grimstride: --input %s: %s\n", mOptions.inputFile.c_str(), inputError.c_str());
            return 2;
        }
    }
    DataFolder::SetRoot(mOptions.dataFolder.empty() ? DataFolder::DefaultRoot() : std::filesystem::path(mOptions.dataFolder));

    int64_t frames = 0;
    int failedScreenshots = 0;
    bool reportFailed = false;
    {
        Engine engine;
        // Without --seed every start draws a new road, and the log and the report tell its seed.
        engine.random().Seed(mOptions.seed ? *mOptions.seed : Random::EntropySeed());
        Log::Info("grimstride: random seed " + std::to_string(engine.random().seed()));
        // Before every other stage, so the window's event pump runs first.
        AppDisplay display;
        std::string displayError;
        if (!display.Open(mOptions, engine, displayError)) {
            std::fprintf(stderr, "grimstride: %s\n", displayError.c_str());
            return 2;
        }
        Log::Info(mOptions.headless ? "grimstride: headless run of " + std::to_string(*mOptions.frames) + " frames"
                                    : "grimstride: window of " + std::to_string(mOptions.windowWidth) + " x " +
                                          std::to_string(mOptions.windowHeight));
        // After the window's event pump, so a frame's sample sees the events that came before it.
        CallbackListSubscription keyboardEvents;
        if (display.window() && mOptions.inputFile.empty()) {
            auto keyboard =
                std::make_unique<SdlInputBackend>(mOptions.touch, Screen::width(), Screen::height(), Screen::dpi());
            SdlInputBackend& listener = *keyboard;
            keyboardEvents = display.window()->events().Add([&listener](const SDL_Event& iEvent) { listener.OnEvent(iEvent); });
            InputSystem::Install(engine, std::move(keyboard));
        } else {
            auto replay = std::make_unique<ScriptedInputBackend>(std::move(inputScript), mOptions.touch);
            replay->SetScreen(Screen::width(), Screen::height(), Screen::dpi());
            InputSystem::Install(engine, std::move(replay));
        }
        Platform platform(engine.time(), mOptions.headless);
        engine.AddStage(FramePhase::Input, [&platform] { platform.Update(); });
        engine.AddStage(FramePhase::Routines, [&platform, &engine] { platform.routines().Advance(engine.time()); });
        // The local game service's leaderboard screen, shown when the game asks for it.
        if (auto* local = dynamic_cast<LocalGameService*>(&platform.gameService())) {
            engine.scene().CreateObject("Leaderboard Screen")->AddComponent<LeaderboardPanel>(*local);
        }
        GameRuntime runtime(engine, mOptions);
        runtime.Start();
        FramePacer realtime{std::chrono::duration<double>(mOptions.dt)};
        // The window's rate is logged over the frames after its first second, which loads the game.
        constexpr int64_t LoadingFrames = 60;
        std::chrono::steady_clock::time_point loaded;
        // A window runs until it is closed (or for --frames N when given).
        for (; (!mOptions.frames || frames < *mOptions.frames) && !display.closeRequested(); ++frames) {
            display.BeforeFrame(frames + 1);
            if (display.windowed()) {
                const float delta = display.PaceWindowFrame();
                if (frames == LoadingFrames) loaded = std::chrono::steady_clock::now();
                engine.Step(delta);
                continue;
            }
            if (mOptions.realtime) realtime.Wait();
            engine.Step(mOptions.dt);
        }
        if (display.windowed() && frames > LoadingFrames) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
            char rate[160];
            std::snprintf(rate, sizeof rate, "grimstride: %lld frames after the first second in %.3f s, %.2f a second",
                          static_cast<long long>(frames - LoadingFrames), seconds,
                          static_cast<double>(frames - LoadingFrames) / seconds);
            Log::Info(rate);
        }
        failedScreenshots = display.FailedScreenshots(frames);
        std::string reportError;
        if (!mOptions.reportFile.empty() &&
            !AppReport::Write(mOptions.reportFile, frames, runtime.gameManager(), reportError)) {
            Log::Error("grimstride: cannot write the report file " + mOptions.reportFile + ": " + reportError);
            reportFailed = true;
        }
#ifndef GRIMSTRIDE_SANITIZE
        // Everything is saved by now. The process ends here and the system takes the scene, the
        // assets, the window and any worker back at once: freeing them piece by piece costs a tenth
        // of a short run. Sanitizer builds free it all, so their leak checks see every block.
        std::_Exit(Finish(sink, frames, failedScreenshots, reportFailed));
#endif
    }
    return Finish(sink, frames, failedScreenshots, reportFailed);
}

}  // namespace grim
