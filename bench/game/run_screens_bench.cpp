// The run HUD's widgets on the built pack, stepped as the HUD steps them: the top bar with its boost
// column, the monster bar sliding in and its button, and the corner flash. Reports the time of one
// frame of all three and the heap allocations per frame after a second of warm-up, once with the
// shown values standing still and once with the score changing every frame, as it does in a run.
// Run by hand.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Screen.h"
#include "engine/systems/EngineSystems.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "game/framework/SoundDatabase.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/states/InitializationSuperState.h"
#include "game/gameplay/PickUpManager.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/CharacterDatabase.h"
#include "game/player/ProfileManager.h"
#include "game/screens/run/MonsterModeIndicator.h"
#include "game/screens/run/MonsterTapFxGui.h"
#include "game/screens/run/StatsIndicator.h"
#include "game/world/Database.h"
#include "game/world/TileDatabase.h"
#include "game/world/TilePool.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace grim;

constexpr float Dt = 1.0f / 60.0f;
constexpr int WarmUpFrames = 60;
constexpr int MeasuredFrames = 600;

struct Widgets {
    Widgets() : systems(engine, GRIMSTRIDE_ASSETS) {
        GameAssetTypes::Register(engine.components(), systems.assets());
        DataFolder::SetRoot(test::MakeTempFolder("data"));
        GameContext::State<ProfileManager::State>().mActiveProfile = PlayerProfile::Create();
        ProfileManager::profile()->tutorialState = TutorialController::TutorialState::Completed;
        Database::Sound().Initialize();
        Database::Characters().Initialize(false);
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        CommonObjects::Initialize(Database::Tiles().catalog());
        config = std::make_shared<SessionConfig>();
        config->magnetBoostLevel = config->scoreBoost = 1;
        stats = std::make_shared<SessionStats>(0, 0, *config);
        stats->scoreMultilayer = 3;
        CommonObjects::pickupManager()->InitializeSession(config, stats);
        RoadRunner& runner = *CommonObjects::runnerController();
        runner.monsterComponent().OnStartRun(config);
        runner.monsterComponent().Start(stats);
        Screen::SetSize(540, 960);
        camera = InitializationSuperState::CreateCamera("Run Gui");
        bar = std::make_unique<StatsIndicator>(camera, [] {});
        monster = std::make_unique<MonsterModeIndicator>(camera, &runner.monsterComponent(), [] {});
        flash = std::make_unique<MonsterTapFxGui>(camera);
        bar->UpdateGuiPositions();
        monster->ResetDisplay();
        monster->SetPanelState(MonsterModeIndicator::PanelState::Displayed);
        // A magnet and a score boost run, so the column and the blue multiplier are shown.
        CommonObjects::pickupManager()->ProcessMagnetBoost();
        CommonObjects::pickupManager()->ProcessScoreBoost();
    }
    void Frame(bool iScoreMoves) {
        if (iScoreMoves) stats->distance += 0.2f;
        CommonObjects::pickupManager()->Update(Dt);
        bar->Update(stats.get(), Dt);
        monster->Update(Dt);
        flash->Update(Dt);
    }

    Engine engine;
    EngineSystems systems;
    GameContext context;
    std::shared_ptr<SessionConfig> config;
    std::shared_ptr<SessionStats> stats;
    Ref<Camera> camera;
    std::unique_ptr<StatsIndicator> bar;
    std::unique_ptr<MonsterModeIndicator> monster;
    std::unique_ptr<MonsterTapFxGui> flash;
};

void BM_RunScreenWidgets(benchmark::State& ioState) {
    Log::SetEchoWhenUnheard(false);
    const bool scoreMoves = ioState.range(0) != 0;
    for (auto _ : ioState) {
        Widgets widgets;
        for (int frame = 0; frame < WarmUpFrames; ++frame) widgets.Frame(scoreMoves);
        const long before = test::AllocationCount();
        for (int frame = 0; frame < MeasuredFrames; ++frame) widgets.Frame(scoreMoves);
        ioState.counters["allocs_per_frame"] =
            static_cast<double>(test::AllocationCount() - before) / static_cast<double>(MeasuredFrames);
    }
}
BENCHMARK(BM_RunScreenWidgets)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RunScreenWidgetsFrame(benchmark::State& ioState) {
    Log::SetEchoWhenUnheard(false);
    Widgets widgets;
    for (int frame = 0; frame < WarmUpFrames; ++frame) widgets.Frame(true);
    for (auto _ : ioState) widgets.Frame(true);
}
BENCHMARK(BM_RunScreenWidgetsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
