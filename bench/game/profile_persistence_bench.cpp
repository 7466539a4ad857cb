// The cost of keeping a played profile: turning it into the file's text and back, a whole save (the
// temporary file flushed to the disk, then the rotation) and a load, in a scratch data folder. A
// save happens inside a frame, so it must stay far below 16 ms. Also a namespace-heavy profile read
// against a plain one of its size. Run by hand.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/framework/GameContext.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfilePersistenceController.h"
#include "game/player/ProfileSerializer.h"
#include "tests/support/HostileProfiles.h"

namespace {

// The played profile of the tests' golden files.
std::string PlayedProfileText() {
    std::ifstream stream(GRIMSTRIDE_PLAYED_PROFILE, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

std::unique_ptr<grim::PlayerProfile> PlayedProfile() {
    std::unique_ptr<grim::PlayerProfile> profile;
    grim::ProfileSerializer().DeserializeProfile(PlayedProfileText(), profile);
    return profile;
}

void BM_SerializePlayedProfile(benchmark::State& ioState) {
    grim::Engine engine;
    grim::GameContext context;
    const std::unique_ptr<grim::PlayerProfile> profile = PlayedProfile();
    if (!profile) return ioState.SkipWithError("the played profile does not read");
    const grim::ProfileSerializer serializer;
    for (auto _ : ioState) benchmark::DoNotOptimize(serializer.SerializeProfile(*profile));
}
BENCHMARK(BM_SerializePlayedProfile)->Unit(benchmark::kMicrosecond);

void BM_DeserializePlayedProfile(benchmark::State& ioState) {
    grim::Engine engine;
    grim::GameContext context;
    const std::string text = PlayedProfileText();
    const grim::ProfileSerializer serializer;
    for (auto _ : ioState) {
        std::unique_ptr<grim::PlayerProfile> profile;
        if (!serializer.DeserializeProfile(text, profile)) return ioState.SkipWithError("the played profile does not read");
        benchmark::DoNotOptimize(profile);
    }
}
BENCHMARK(BM_DeserializePlayedProfile)->Unit(benchmark::kMicrosecond);

// A 1.6 MB profile whose root and progression list declare 20,000 prefixes each, against a plain one
// of the same size and shape: reading stays linear in the file when the ratio stays near 1 (it was
// minutes against milliseconds when each entry resolved its prefixes anew).
void BM_ReadNamespaceHeavyAgainstPlainProfile(benchmark::State& ioState) {
    grim::Log::SetEchoWhenUnheard(false);
    grim::Engine engine;
    grim::GameContext context;
    const std::string heavy = grim::test::HostileProfiles::NamespaceHeavy(20000, 1000);
    const std::string plain = grim::test::HostileProfiles::Plain(20000, 1000);
    const grim::ProfileSerializer serializer;
    double heavySeconds = 0.0;
    double plainSeconds = 0.0;
    const auto timed = [&serializer](const std::string& iText, double& ioSeconds) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<grim::PlayerProfile> profile;
        const bool read = serializer.DeserializeProfile(iText, profile);
        ioSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return read;
    };
    for (auto _ : ioState) {
        if (!timed(heavy, heavySeconds) || !timed(plain, plainSeconds)) return ioState.SkipWithError("a profile does not read");
    }
    const auto iterations = static_cast<double>(ioState.iterations());
    ioState.counters["bytes"] = static_cast<double>(heavy.size());
    ioState.counters["heavy_ms"] = heavySeconds * 1000.0 / iterations;
    ioState.counters["plain_ms"] = plainSeconds * 1000.0 / iterations;
    ioState.counters["ratio"] = plainSeconds > 0.0 ? heavySeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_ReadNamespaceHeavyAgainstPlainProfile)->Unit(benchmark::kMillisecond);

// A scratch data folder for the whole benchmark, removed after it.
struct ScratchData {
    ScratchData() { grim::DataFolder::SetRoot(folder); }
    ~ScratchData() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "grimstride-profile-bench";
};

// A whole save through the files, with the flush to the disk that a crash-safe save needs: the
// wall time is mostly the disk's.
void BM_SavePlayedProfile(benchmark::State& ioState) {
    grim::Log::SetEchoWhenUnheard(false);
    grim::Engine engine;
    grim::GameContext context;
    const ScratchData scratch;
    const std::unique_ptr<grim::PlayerProfile> profile = PlayedProfile();
    if (!profile) return ioState.SkipWithError("the played profile does not read");
    grim::ProfilePersistenceController controller;
    for (auto _ : ioState) {
        if (!controller.SaveProfile(*profile, true)) return ioState.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SavePlayedProfile)->Unit(benchmark::kMillisecond);

// The start-up load of the saved file.
void BM_LoadPlayedProfile(benchmark::State& ioState) {
    grim::Log::SetEchoWhenUnheard(false);
    grim::Engine engine;
    grim::GameContext context;
    const ScratchData scratch;
    const std::unique_ptr<grim::PlayerProfile> profile = PlayedProfile();
    if (!profile) return ioState.SkipWithError("the played profile does not read");
    grim::ProfilePersistenceController controller;
    if (!controller.SaveProfile(*profile, true)) return ioState.SkipWithError("the save failed");
    for (auto _ : ioState) benchmark::DoNotOptimize(controller.LoadProfile());
}
BENCHMARK(BM_LoadPlayedProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
