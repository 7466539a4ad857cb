// A run of three minutes of game time with the whole game stepping headless on the built pack: the
// space key starts it from the menu, and the runner's debug switches (unkillable, auto-turn) keep
// it going through obstacles and junctions, so the road, the tiles, their obstacles, the chased
// character, the pick-ups, the camera and the effects all work the whole time. Reports the median
// and the 99th percentile and the maximum of the game's own time per frame, the heap allocations per
// frame once the run is under way, and the share of the frame's time spent in the animation stage.
// Every frame that allocates after the warm-up is named on standard error, with the call stacks of
// its first allocations. Run by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <cxxabi.h>
#include <execinfo.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/states/GameManager.h"
#include "game/framework/states/RunSuperState.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/ProfileManager.h"
#include "tests/scenario/InProcessGame.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace grim;

constexpr float Dt = 1.0f / 60.0f;
constexpr int RunFrames = 180 * 60;
// The first ten seconds of a run fill the pools and the road; every frame after them is the steady
// state the allocation counters cover, where nothing allocates. A frame that does shows a first use
// during the run (a pool too small, a part built or bound on demand, a buffer that grows).
constexpr int WarmUpFrames = 10 * 60;

// The call stacks of a frame's first allocations, taken inside the allocator: fixed storage, so
// recording allocates nothing.
constexpr int TracedAllocations = 6;
constexpr int TraceDepth = 24;
struct AllocationTrace {
    std::array<void*, TraceDepth> frames{};
    int depth = 0;
    std::size_t size = 0;
};
std::array<AllocationTrace, TracedAllocations> sTraces;
std::atomic<int> sTraced{0};
thread_local bool sTracing = false;

void TraceAllocation(std::size_t iSize) {
    if (sTracing) return;
    sTracing = true;
    const int slot = sTraced.fetch_add(1);
    if (slot < TracedAllocations) {
        sTraces[slot].depth = backtrace(sTraces[slot].frames.data(), TraceDepth);
        sTraces[slot].size = iSize;
    }
    sTracing = false;
}

// "binary(mangled+0x1f) [0x...]" as the demangled function, else the line as it stands.
std::string FunctionOf(const char* iSymbol) {
    const std::string line(iSymbol);
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Names the frame and where its first allocations came from, the allocator's own frames left out.
void ReportAllocatingFrame(long iRunFrame, long iAppFrame, long iAllocations) {
    std::fprintf(stderr, "allocating frame %ld (app frame %ld): %ld allocations\n", iRunFrame, iAppFrame, iAllocations);
    const int traced = std::min(sTraced.load(), TracedAllocations);
    for (int i = 0; i < traced; ++i) {
        AllocationTrace& trace = sTraces[i];
        std::fprintf(stderr, "  %zu bytes:\n", trace.size);
        char** symbols = backtrace_symbols(trace.frames.data(), trace.depth);
        if (!symbols) continue;
        int shown = 0;
        for (int f = 0; f < trace.depth && shown < 10; ++f) {
            const std::string function = FunctionOf(symbols[f]);
            if (function.find("TraceAllocation") != std::string::npos || function.find("operator new") != std::string::npos ||
                function.find("Count(") != std::string::npos || function.find("backtrace") != std::string::npos) {
                continue;
            }
            std::fprintf(stderr, "    %s\n", function.c_str());
            ++shown;
        }
        std::free(symbols);
    }
}

void BM_ScriptedRun(benchmark::State& ioState) {
    Log::SetEchoWhenUnheard(false);
    setenv("GRIMSTRIDE_ASSETS", GRIMSTRIDE_ASSETS, 0);
    for (auto _ : ioState) {
        test::InProcessGame game("29 key-down Space\n30 key-up Space\n");
        if (!game.StepUntilMenu()) {
            ioState.SkipWithError("the game did not reach the menu");
            return;
        }
        ProfileManager::SetTutorialState(TutorialController::TutorialState::Completed);
        Preferences& preferences = Platform::Current().preferences();
        preferences.SetInt("Debug Gui UnKillable", 1);
        preferences.SetInt("Debug Gui Autoturn", 1);
        const GameManager& manager = *game.runtime().gameManager();
        while (game.frame() < 40 && manager.currentGameState() != GameManager::GameState::RunSession) game.Step();
        if (manager.currentGameState() != GameManager::GameState::RunSession) {
            ioState.SkipWithError("the space key started no run");
            return;
        }

        // The animation stage's time: from the last routine stage to the stage after the animation
        // system's, both added last to their phases.
        std::chrono::steady_clock::time_point animationStart;
        double animationMilliseconds = 0.0;
        game.engine().AddStage(FramePhase::Routines, [&animationStart] { animationStart = std::chrono::steady_clock::now(); });
        game.engine().AddStage(FramePhase::Animation, [&animationStart, &animationMilliseconds] {
            animationMilliseconds +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - animationStart).count();
        });

        std::vector<double> milliseconds;
        std::vector<long> allocations;
        milliseconds.reserve(RunFrames);
        allocations.reserve(RunFrames);
        // The first trace loads the unwinder, which allocates: done here, before anything is counted.
        TraceAllocation(0);
        for (int frame = 0; frame < RunFrames; ++frame) {
            if (frame == WarmUpFrames) test::SetAllocationObserver(TraceAllocation);
            sTraced = 0;
            const long allocatedBefore = test::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            game.Step();
            const auto end = std::chrono::steady_clock::now();
            const long allocated = test::AllocationCount() - allocatedBefore;
            if (frame < WarmUpFrames) {
                animationMilliseconds = 0.0;
                continue;
            }
            milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            allocations.push_back(allocated);
            if (allocated > 0) {
                test::SetAllocationObserver(nullptr);
                ReportAllocatingFrame(frame - WarmUpFrames + 1, static_cast<long>(game.frame()), allocated);
                test::SetAllocationObserver(TraceAllocation);
            }
        }
        test::SetAllocationObserver(nullptr);
        if (manager.currentGameState() != GameManager::GameState::RunSession) {
            ioState.SkipWithError("the run ended before three minutes");
            return;
        }

        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        long total = 0;
        long framesAllocating = 0;
        for (long count : allocations) {
            total += count;
            framesAllocating += count > 0 ? 1 : 0;
        }
        ioState.counters["median_ms"] = sorted[sorted.size() / 2];
        ioState.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        ioState.counters["max_ms"] = sorted.back();
        ioState.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(allocations.size());
        ioState.counters["frames_allocating"] = static_cast<double>(framesAllocating);
        ioState.counters["frames"] = static_cast<double>(allocations.size());
        double frameMilliseconds = 0.0;
        for (double value : milliseconds) frameMilliseconds += value;
        ioState.counters["animation_share"] = frameMilliseconds > 0.0 ? animationMilliseconds / frameMilliseconds : 0.0;
        // How far the run went: the road was built and run on the whole time.
        const auto* run = dynamic_cast<const RunSuperState*>(manager.GameStatesProcessors(GameManager::GameState::RunSession));
        ioState.counters["distance"] = run->sessionStats()->distance;
    }
}
BENCHMARK(BM_ScriptedRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
