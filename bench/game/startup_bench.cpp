// Start-up cost: the game booted headless on the built content pack from its root script's creation
// to the menu on frame 10, and the cost of one frame in the menu afterwards. Run by hand.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/states/RootGameScript.h"

namespace {

// One game, as the app builds it without a window, sound output or platform services.
struct HeadlessGame {
    HeadlessGame() : systems(engine, GRIMSTRIDE_ASSETS) {
        grim::GameAssetTypes::Register(engine.components(), systems.assets());
        engine.SetRootScript(std::make_unique<grim::RootGameScript>());
    }
    ~HeadlessGame() { engine.SetRootScript(nullptr); }
    grim::Engine engine;
    grim::EngineSystems systems;
    grim::GameContext context;
};

void BM_StartUpToTheMenu(benchmark::State& ioState) {
    grim::Log::SetEchoWhenUnheard(false);
    for (auto _ : ioState) {
        HeadlessGame game;
        for (int frame = 0; frame < 10; ++frame) game.engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_StartUpToTheMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& ioState) {
    grim::Log::SetEchoWhenUnheard(false);
    HeadlessGame game;
    for (int frame = 0; frame < 12; ++frame) game.engine.Step(1.0f / 60.0f);
    for (auto _ : ioState) game.engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
