// Plans the pick-ups of every entry the road builder adds: coin lines along a lane, arcs over
// obstacles ending in a gem, boost or super coin, coins into and out of turns, the milestone bag and
// the tutorial's forced lines. Works on rail lengths only; the chased character drops what it plans.
// Owned by the path designer, which forwards its session calls.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AnimationCurve.h"
#include "game/world/PickupSpawn.h"
#include "game/world/RoadBuilder.h"

namespace grim {

class BezierCurve;
class SessionConfig;
class SessionStats;
class Tile;

class PickUpDesigner {
public:
    static constexpr const char* JumpConfigLocation = "Configs/CoinObsticleJump";
    static constexpr float PickupStep = 0.35f;
    static constexpr float PickupYOffset = 0.3f;
    static constexpr int MinimumSpawnQuantity = 7;
    static constexpr int MaximumSpawnInLineQuantity = 13;
    static constexpr float MinimumLaneSwitchStep = 1.1f;

    enum class SpawnResult { TileSkipped = 0, NormalSpawn = 1, ObstacleSpawn = 2, TurnStartSpawn = 3 };

    // The outcome of one design call; the next call continues from it.
    struct SpawnConfiguration {
        const Tile* tile = nullptr;
        const BezierCurve* rail = nullptr;
        float leftowerStep = 0.0f;
        PickupSpawnArray spawns;
        PickupSpawn::Lane lane = PickupSpawn::Lane::Left;
        SpawnResult result = SpawnResult::TileSkipped;
        int spawnedInPreviousSequence = 0;
    };

    PickUpDesigner();

    // Keeps the bank, the last configuration and the time stamps of the previous run.
    void InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats);
    void Reset();
    void UpdatePossiblePickUpTypes(const SessionConfig& iSessionConfig);
    // Null when nothing is planned.
    PickupSpawnArray DesignSpawns(const Tile& iTile, const BezierCurve& iRail, RoadBuilder::RailTurn iTurn);

    PickupSpawn::Lane GetRandomLane() const;
    PickupSpawn::Lane GetRandomLane(PickupSpawn::Lane iExcluded) const;
    float GetPickUpXOffset(PickUp::Type iType) const;
    PickUp::Type GetRandomPickUpType();

    int avalibeCoinsForSpawn() const { return mAvalibeCoinsForSpawn; }
    void SetAvalibeCoinsForSpawn(int iCoins) { mAvalibeCoinsForSpawn = iCoins; }
    const SpawnConfiguration& lastSpawnConfiguration() const { return mLastSpawnConfiguration; }
    const std::vector<PickUp::Type>& possiblePickUpTypes() const { return mPossiblePickUpTypes; }

private:
    void SpawnForced(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig, PickupSpawn::Lane iLane);
    void SpawnMileStone(SpawnConfiguration& outConfig);
    void SpawnTurnEnd(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig);
    void SpawnTurnStart(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig, RoadBuilder::RailTurn iTurn);
    void SpawnTurnStartSwipe(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig, RoadBuilder::RailTurn iTurn);
    void SpawnClean(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig);
    void SpawnObstacle(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig);
    // Coins from iStart while below iEnd, one step apart; the configuration takes the line.
    void Line(SpawnConfiguration& outConfig, PickupSpawn::Lane iLane, float iStart, float iEnd, SpawnResult iResult);
    static void Skip(SpawnConfiguration& outConfig);
    static constexpr int SpareSpawnArrays = 4;
    static constexpr size_t SpawnRoom = 128;
    // An array no tile holds any more, emptied, so designing a tile reuses the buffers of released ones.
    PickupSpawnArray FreeSpawnArray();
    float gameTime() const;

    std::optional<AnimationCurve> mJumpingAnimationCurve;
    int mAvalibeCoinsForSpawn = 0;
    SpawnConfiguration mLastSpawnConfiguration;
    std::shared_ptr<SessionConfig> mSessionConfig;
    std::shared_ptr<SessionStats> mSessionStats;
    std::vector<PickUp::Type> mPossiblePickUpTypes;
    std::vector<PickupSpawnArray> mSpawnArrays;
    float mBoostSpawnTimestamp = 0.0f;
    float mGemSpawnTimestamp = 0.0f;
    PickUp::Type mLastBoostSpawnType = PickUp::Type::Coin;
};

}  // namespace grim
