// Road building on the built content pack: a point hops from tile to tile along the road, taking a
// random side at every junction, so each step designs, plans the pick-ups of, builds and releases
// tiles. Reports the cost and the allocations per tile built once the pool is warm, and the pick-up
// arrays among them (new on every design by the designer's contract). Run by hand.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/systems/EngineSystems.h"
#include "game/world/Database.h"
#include "game/framework/states/GameAssetTypes.h"
#include "game/framework/GameContext.h"
#include "game/framework/SessionConfig.h"
#include "game/world/BezierCurve.h"
#include "game/world/IRunnerFrame.h"
#include "game/world/PathDesigner.h"
#include "game/world/RoadBuilder.h"
#include "game/world/Tile.h"
#include "game/world/TilePool.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace grim;

class Walker : public IRunnerFrame {
public:
    explicit Walker(Scene& ioScene) : mObject(ioScene.CreateObject("Walker")) {}
    void Place(const glm::vec3& iPosition, float iHeading) {
        mObject->transform().SetPosition(iPosition);
        mObject->transform().SetEulerAngles(glm::vec3(0.0f, iHeading, 0.0f));
    }
    glm::vec3 avatarPosition() const override { return mObject->transform().position(); }
    glm::vec3 InverseTransformPoint(const glm::vec3& iPoint) const override { return mObject->transform().InverseTransformPoint(iPoint); }

private:
    Ref<SceneObject> mObject;
};

struct Road {
    Road() : systems(engine, GRIMSTRIDE_ASSETS) {
        GameAssetTypes::Register(engine.components(), systems.assets());
        Random::Shared().Seed(5);
        Database::Tiles().Initialize(false);
        TilePool::Initialize();
        designer = std::make_unique<PathDesigner>(Database::Tiles().catalog());
        auto config = std::make_shared<SessionConfig>();
        config->magnetBoostLevel = 1;
        config->shieldBoostLevel = 1;
        designer->InitializeSession(config, nullptr);
        builder = std::make_unique<RoadBuilder>(walker, nullptr, *designer);
        built = builder->TileBuilded.Add([this](Tile*, BezierCurve*, PickupSpawnArray iSpawns, int) {
            ++tiles;
            spawnArrays += iSpawns ? 1 : 0;
        });
        builder->InitializePath(nullptr);
    }

    // Moves to the end of the next entry (through a junction on a random side) and updates the road.
    void Hop() {
        engine.time().Advance(0.5f);
        BezierCurve* rail = nullptr;
        Tile* tile = nullptr;
        if (builder->turnPending && index == builder->turnTileIndex - 1) {
            const bool both = builder->leftTurnAvalible && builder->rightTurnAvalible;
            RoadBuilder::RailTurn side = builder->leftTurnAvalible ? RoadBuilder::RailTurn::Left : RoadBuilder::RailTurn::Right;
            if (both && Random::Shared().Range(0, 2) == 1) side = RoadBuilder::RailTurn::Right;
            builder->GetTurnTile(side, rail, tile);
        }
        ++index;
        if (builder->GetTile(index, rail, tile) == RoadBuilder::TileRequestResult::PathNotBuilt || !tile) {
            builder->UpdatePath(0.5f);
            builder->GetTile(index, rail, tile);
        }
        if (!tile) return;
        float heading = 0.0f;
        walker.Place(tile->TransformRail(*rail, rail->length(), heading), heading);
        builder->UpdatePath(0.5f);
    }

    Engine engine;
    EngineSystems systems;
    GameContext context;
    Walker walker{engine.scene()};
    std::unique_ptr<PathDesigner> designer;
    std::unique_ptr<RoadBuilder> builder;
    CallbackList<Tile*, BezierCurve*, PickupSpawnArray, int>::Subscription built;
    long tiles = 0;
    long spawnArrays = 0;
    int index = 0;
};

void BM_BuildTenThousandTiles(benchmark::State& ioState) {
    Log::SetEchoWhenUnheard(false);
    Road road;
    // Warm the pool: every template has been out as often as the road needs it.
    while (road.tiles < 3000) road.Hop();
    long tiles = 0;
    long spawnArrays = 0;
    long allocations = 0;
    for (auto _ : ioState) {
        const long startTiles = road.tiles;
        const long startArrays = road.spawnArrays;
        const long startAllocations = test::AllocationCount();
        while (road.tiles - startTiles < 10000) road.Hop();
        allocations += test::AllocationCount() - startAllocations;
        tiles += road.tiles - startTiles;
        spawnArrays += road.spawnArrays - startArrays;
    }
    ioState.counters["tiles"] = benchmark::Counter(static_cast<double>(tiles));
    ioState.counters["ns/tile"] = benchmark::Counter(static_cast<double>(tiles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ioState.counters["allocs/tile"] = static_cast<double>(allocations) / static_cast<double>(tiles);
    ioState.counters["spawnArrays/tile"] = static_cast<double>(spawnArrays) / static_cast<double>(tiles);
}
BENCHMARK(BM_BuildTenThousandTiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
