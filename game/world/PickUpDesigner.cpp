/*
 * Lays coins, boosts, gems and milestone bags along the rails of the road, one rail per call of
 * DesignSpawns. Each call picks a way to spawn from the tile's instructions, the previous rail's
 * outcome, the coin budget and the tile type, and fills a pooled array. The outcome is kept as the
 * last configuration, so the next rail can carry on the same lane and spacing; rails must
 * therefore come in the order they are run. InitializeSession sets which boosts can appear, and
 * Reset clears the budget, the timers and the remembered rail.
 */
#include "game/world/PickUpDesigner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameConfig.h"
#include "game/framework/SessionConfig.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/world/BezierCurve.h"
#include "game/world/ForcePickups.h"
#include "game/world/Tile.h"

namespace grim {

namespace {

// Largest sideways shift of a coin to either side of its lane's line, so a row does not look
// ruled.
constexpr float CoinJitter = 0.035f;
constexpr float TurnLaneMargin = 0.215f;
constexpr float TurnRailEndMargin = 0.6f;
constexpr float MilestoneShort = 0.4f;
// A clean tile has room for a lane change only if its rail exceeds this length by more than
// MinimumLaneSwitchStep.
constexpr float ShortTileLength = 2.45f;
// Once a run of items in one lane reaches this count, one above the longest line, the designer
// looks for another lane.
constexpr int LineCountLimit = PickUpDesigner::MaximumSpawnInLineQuantity + 1;

const char* TurnName(RoadBuilder::RailTurn iTurn) {
    switch (iTurn) {
        case RoadBuilder::RailTurn::None: return "None";
        case RoadBuilder::RailTurn::Left: return "Left";
        case RoadBuilder::RailTurn::Right: return "Right";
        case RoadBuilder::RailTurn::Any: return "Any";
    }
    return "?";
}

// Chooses between the two turn-start layouts. Without a profile it answers false, which gives the
// layout that is free to use all three lanes.
bool SwipeControl() {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile && profile->controlOption;
}

}  // namespace

PickUpDesigner::PickUpDesigner() : mJumpingAnimationCurve(CurveConfig::LoadCurveConfig(JumpConfigLocation)) {
    // As many arrays as the path and the designer hold at once, each with room for a long tile's line.
    for (int i = 0; i < RoadBuilder::TilePathSize + SpareSpawnArrays; ++i) {
        mSpawnArrays.emplace_back(std::make_shared<std::vector<PickupSpawn>>())->reserve(SpawnRoom);
    }
}

// A null config leaves the list of possible boosts as it was. Boost levels are read only here, so
// a level changed later in the config has no effect on spawning until the next call.
void PickUpDesigner::InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats) {
    mSessionConfig = iSessionConfig;
    mSessionStats = iSessionStats;
    if (mSessionConfig) UpdatePossiblePickUpTypes(*mSessionConfig);
}

// Both timestamps start at the current time, not at zero, so the first gem and the first boost
// have to wait out their full drop times. Clearing the last configuration also drops its tile
// pointer and its hold on a pooled array.
void PickUpDesigner::Reset() {
    mLastBoostSpawnType = PickUp::Type::Coin;
    mBoostSpawnTimestamp = gameTime();
    mGemSpawnTimestamp = gameTime();
    mAvalibeCoinsForSpawn = 0;
    mLastSpawnConfiguration = SpawnConfiguration();
}

// Each type is added at most once. GetRandomPickUpType relies on that: with two or more entries
// there is then always one that differs from the last boost, so its redraw loop can end.
void PickUpDesigner::UpdatePossiblePickUpTypes(const SessionConfig& iSessionConfig) {
    mPossiblePickUpTypes.clear();
    if (iSessionConfig.superCoinEnabled) mPossiblePickUpTypes.push_back(PickUp::Type::SuperCoin);
    if (iSessionConfig.enchanterBoostLevel > 0) mPossiblePickUpTypes.push_back(PickUp::Type::CoinEnchanter);
    if (iSessionConfig.magnetBoostLevel > 0) mPossiblePickUpTypes.push_back(PickUp::Type::Magnet);
    if (iSessionConfig.shieldBoostLevel > 0) mPossiblePickUpTypes.push_back(PickUp::Type::Shield);
    if (iSessionConfig.scoreBoost > 0) mPossiblePickUpTypes.push_back(PickUp::Type::ScoreBoost);
}

float PickUpDesigner::gameTime() const { return Engine::Current().time().time(); }

// The order of the branches is the priority: instructions on the tile win over everything, then an
// unfinished turn, then the budget, then the tile type. The configuration keeps plain pointers to
// the tile and rail, and SpawnClean reads the previous tile's type, so a tile must outlive the
// design of the rail after it.
PickupSpawnArray PickUpDesigner::DesignSpawns(const Tile& iTile, const BezierCurve& iRail, RoadBuilder::RailTurn iTurn) {
    const int gain = static_cast<int>(std::floor(iRail.length() * GameConfig::CoinsPerLengthUnit));
    // A reference to the member, so the member may be overwritten only after the chosen method has
    // finished reading it.
    const SpawnConfiguration& last = mLastSpawnConfiguration;
    SpawnConfiguration config;
    config.tile = &iTile;
    config.rail = &iRail;
    // The count carries on over rails that continue each other. With 5 counted before the last
    // rail and 4 items on it, this rail starts from 9; after a skipped rail nothing is carried
    // over.
    if (last.result != SpawnResult::TileSkipped && last.spawns) {
        config.spawnedInPreviousSequence = last.spawnedInPreviousSequence + static_cast<int>(last.spawns->size());
    }
    const InstructionArray& instructions = iTile.instructions;
    if (instructions && FindInstruction(instructions, Instruction::Type::NoPickups)) {
        Skip(config);
    } else if (const auto* forced = static_cast<const ForcePickups*>(FindInstruction(instructions, Instruction::Type::ForcePickups))) {
        SpawnForced(last, config, static_cast<PickupSpawn::Lane>(forced->lane));
    } else if (instructions && FindInstruction(instructions, Instruction::Type::MileStonePickup)) {
        // Tested ahead of the budget, so the second half of a turn is laid even when the first
        // half used up the coins, and the line does not break off at the corner.
        SpawnMileStone(config);
    } else if (last.result == SpawnResult::TurnStartSpawn) {
        SpawnTurnEnd(last, config);
    } else if (mAvalibeCoinsForSpawn < MinimumSpawnQuantity) {
        Skip(config);
    } else if (iTile.type() == Tile::TileType::Turn && &iRail == iTile.mainRail.get()) {
        // Only the main rail starts a turn. A side rail reached without a turn start before it
        // falls through to the last branch and stays empty.
        if (SwipeControl()) {
            SpawnTurnStartSwipe(last, config, iTurn);
        } else {
            SpawnTurnStart(last, config, iTurn);
        }
    } else if (iTile.type() == Tile::TileType::Clean) {
        // Range leaves out its upper bound, so this draws 0 to 3 and about one clean tile in four
        // stays empty.
        if (Random::Shared().Range(0, 4) != 0) {
            SpawnClean(last, config);
        } else {
            Skip(config);
        }
    } else if (iTile.type() == Tile::TileType::Obsticle) {
        SpawnObstacle(last, config);
    } else {
        Skip(config);
    }
    // A new lane starts a new run, so the carried count is dropped. This has to follow the spawn
    // methods, since they choose the lane.
    if (last.lane != config.lane) config.spawnedInPreviousSequence = 0;
    // Added after spawning, so a rail spends only what earlier rails earned. The methods take
    // coins without checking the balance, which may go below zero; later rails are then skipped
    // until their gains bring it back to MinimumSpawnQuantity.
    mAvalibeCoinsForSpawn += gain;
    mLastSpawnConfiguration = std::move(config);
    return mLastSpawnConfiguration.spawns;
}

// The pool itself holds one reference, so a count of 1 means that no tile and no remembered
// configuration uses the array. Clearing keeps its capacity, which spares an allocation. If every
// array is in use the pool grows by one.
PickupSpawnArray PickUpDesigner::FreeSpawnArray() {
    for (const PickupSpawnArray& spawns : mSpawnArrays) {
        if (spawns.use_count() == 1) {
            spawns->clear();
            return spawns;
        }
    }
    return mSpawnArrays.emplace_back(std::make_shared<std::vector<PickupSpawn>>());
}

// Leaves no array at all, unlike a line that found no room, which returns an empty one. The lane
// goes back to Left and the leftover to zero, and the next rail reads both.
void PickUpDesigner::Skip(SpawnConfiguration& outConfig) {
    outConfig.result = SpawnResult::TileSkipped;
    outConfig.leftowerStep = 0.0f;
    outConfig.spawns = nullptr;
    outConfig.lane = PickupSpawn::Lane::Left;
}

// Lays coins from iStart up to but not including iEnd. The leftover is how far past iEnd the next
// coin would fall, and a following rail starts there to keep the spacing: with a step of 0.5, a
// line from 0 to 1.2 gets coins at 0, 0.5 and 1.0 and leaves 0.3. If iStart is not below iEnd, the
// array stays empty and the leftover is the gap between them.
void PickUpDesigner::Line(SpawnConfiguration& outConfig, PickupSpawn::Lane iLane, float iStart, float iEnd, SpawnResult iResult) {
    PickupSpawnArray spawns = FreeSpawnArray();
    if (iEnd > iStart) spawns->reserve(static_cast<size_t>(std::ceil((iEnd - iStart) / PickupStep)) + 1);
    float a = iStart;
    for (; a < iEnd; a += PickupStep) {
        spawns->emplace_back(PickUp::Type::Coin, iLane, a, PickupYOffset, GetPickUpXOffset(PickUp::Type::Coin));
        --mAvalibeCoinsForSpawn;
    }
    outConfig.lane = iLane;
    outConfig.result = iResult;
    outConfig.leftowerStep = std::max(a - iEnd, 0.0f);
    outConfig.spawns = std::move(spawns);
}

void PickUpDesigner::SpawnForced(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig, PickupSpawn::Lane iLane) {
    Line(outConfig, iLane, iLast.leftowerStep, outConfig.rail->length(), SpawnResult::NormalSpawn);
}

// Puts one bag in the middle lane, 0.4 before the tile's centre, so at 1.6 on a tile of length 4.
// It costs no coins, and the result is TileSkipped so that the next rail neither continues a line
// from it nor counts it.
void PickUpDesigner::SpawnMileStone(SpawnConfiguration& outConfig) {
    PickupSpawnArray spawns = FreeSpawnArray();
    spawns->emplace_back(PickUp::Type::MilestoneBag, PickupSpawn::Lane::Middle, outConfig.tile->length() * 0.5f - MilestoneShort, PickupYOffset,
                         Random::Shared().Range(-CoinJitter, CoinJitter));
    outConfig.spawns = std::move(spawns);
    outConfig.result = SpawnResult::TileSkipped;
    outConfig.lane = PickupSpawn::Lane::Middle;
    outConfig.leftowerStep = 0.0f;
}

void PickUpDesigner::SpawnTurnEnd(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig) {
    const PickupSpawn::Lane lane = iLast.lane;
    const int index = static_cast<int>(lane);
    if (index < 0 || index > 2) throw ArgumentOutOfRangeError("iLane", std::to_string(index));
    static constexpr float LeftStarts[3] = {0.78f, 0.2625f, -0.1675f};
    static constexpr float RightStarts[3] = {-0.1675f, 0.2625f, 0.78f};
    float start = 0.0f;
    if (outConfig.rail == outConfig.tile->turnLeftRail.get()) {
        start = LeftStarts[index];
    } else if (outConfig.rail == outConfig.tile->turnRightRail.get()) {
        start = RightStarts[index];
    }
    Line(outConfig, lane, start, outConfig.rail->length() - TurnRailEndMargin, SpawnResult::NormalSpawn);
}

// Keeps the lane of a line that is under way, or draws one after a skipped rail. A drawn lane that
// differs from the last one starts only after MinimumLaneSwitchStep.
void PickUpDesigner::SpawnTurnStart(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig, RoadBuilder::RailTurn iTurn) {
    if (iTurn == RoadBuilder::RailTurn::None || iTurn == RoadBuilder::RailTurn::Any) {
        Log::Error(std::string("PickUpDesigner: SpawnTurnStart recived turn ") + TurnName(iTurn) + ". This should not happen.");
    }
    PickupSpawn::Lane lane;
    float start;
    if (iLast.result != SpawnResult::TileSkipped) {
        lane = iLast.lane;
        start = iLast.leftowerStep;
    } else {
        lane = GetRandomLane();
        start = lane == iLast.lane ? iLast.leftowerStep : MinimumLaneSwitchStep;
    }
    const Tile& tile = *outConfig.tile;
    const float l = tile.leftTurnIntersectionLength;
    const float r = tile.rightTurnIntersectionLength;
    float end = tile.length() - TurnLaneMargin;
    if (iTurn == RoadBuilder::RailTurn::Left) {
        // Lanes meet the side road at different points, so the inside lane stops short and the
        // outside lane runs on. For a left turn at 3.0 the middle lane ends at 3.0 and the right
        // lane at 3.215; the left lane ends at 2.785 less one step.
        const float ends[3] = {l - TurnLaneMargin - PickupStep, l, l + TurnLaneMargin};
        end = ends[static_cast<int>(lane)];
    } else if (iTurn == RoadBuilder::RailTurn::Right) {
        const float ends[3] = {r + TurnLaneMargin, r, r - TurnLaneMargin - PickupStep};
        end = ends[static_cast<int>(lane)];
    }
    Line(outConfig, lane, start, end, SpawnResult::TurnStartSpawn);
    if (outConfig.spawns->empty()) Log::Info(fmt::format("WTF {} {} {}", end, l, r));
}

// Always uses the lane on the inside of the turn, so both directions end at the same inset from
// their intersection. A line already in that lane goes on at its leftover; otherwise it waits for
// the lane switch distance.
void PickUpDesigner::SpawnTurnStartSwipe(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig, RoadBuilder::RailTurn iTurn) {
    if (iTurn == RoadBuilder::RailTurn::None || iTurn == RoadBuilder::RailTurn::Any) {
        Log::Error(std::string("PickUpDesigner: SpawnTurnStart recived turn ") + TurnName(iTurn) + ". This should not happen.");
    }
    const PickupSpawn::Lane lane = iTurn == RoadBuilder::RailTurn::Left ? PickupSpawn::Lane::Left : PickupSpawn::Lane::Right;
    const float start = iLast.lane == lane ? iLast.leftowerStep : MinimumLaneSwitchStep;
    const Tile& tile = *outConfig.tile;
    const float l = tile.leftTurnIntersectionLength;
    const float r = tile.rightTurnIntersectionLength;
    float end = tile.length() - TurnLaneMargin;
    if (iTurn == RoadBuilder::RailTurn::Left) {
        end = l - TurnLaneMargin - PickupStep;
    } else if (iTurn == RoadBuilder::RailTurn::Right) {
        end = r - TurnLaneMargin - PickupStep;
    }
    Line(outConfig, lane, start, end, SpawnResult::TurnStartSpawn);
    if (outConfig.spawns->empty()) Log::Info(fmt::format("WTF {} {} {}", end, l, r));
}

void PickUpDesigner::SpawnClean(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig) {
    float a = iLast.leftowerStep;
    float b = outConfig.rail->length();
    const bool shortTile = !(b - ShortTileLength > MinimumLaneSwitchStep);
    PickupSpawn::Lane lane;
    // After an obstacle, a turn or an overlong run the lane has to change, and a tile too short
    // for the change is left empty. The tile pointer is null after Reset, hence the test.
    if (iLast.result == SpawnResult::ObstacleSpawn || (iLast.tile && iLast.tile->type() == Tile::TileType::Turn) ||
        iLast.spawnedInPreviousSequence >= LineCountLimit) {
        if (shortTile) return Skip(outConfig);
        lane = GetRandomLane(iLast.lane);
        a += MinimumLaneSwitchStep;
    } else if (shortTile) {
        lane = iLast.result != SpawnResult::TileSkipped ? iLast.lane : GetRandomLane();
    } else {
        lane = GetRandomLane();
        if (iLast.result != SpawnResult::TileSkipped && lane != iLast.lane) a += MinimumLaneSwitchStep;
    }
    const int n = static_cast<int>(std::ceil((b - a) / PickupStep));
    // A line that is four or more coins too long is cut to about the maximum and centred: with 6
    // too many, three steps go from each end. Smaller excesses are left alone.
    if (n >= MaximumSpawnInLineQuantity + 4) {
        const float trim = static_cast<float>(n - MaximumSpawnInLineQuantity) * PickupStep * 0.5f;
        a += trim;
        b -= trim;
    }
    Line(outConfig, lane, a, b, SpawnResult::NormalSpawn);
}

// Leads a line up to the obstacle and, where the lane calls for a jump, along the jump's arc, with
// a random item at its end. The count used here already includes the previous rail's items.
void PickUpDesigner::SpawnObstacle(const SpawnConfiguration& iLast, SpawnConfiguration& outConfig) {
    const Tile& tile = *outConfig.tile;
    const int count = outConfig.spawnedInPreviousSequence;
    bool possible[3] = {true, true, true};
    if (count >= LineCountLimit) possible[static_cast<int>(iLast.lane)] = false;
    for (size_t lane = 0; lane < 3 && lane < tile.obstacleConfiguration.size(); ++lane) {
        if (tile.obstacleConfiguration[lane] == Tile::ObstacleConfiguration::JumpBlocked) possible[lane] = false;
    }
    // Also keeps the redraw below from looping forever, as it needs at least one open lane.
    if (!possible[0] && !possible[1] && !possible[2]) return Skip(outConfig);

    int drawn = Random::Shared().Range(0, 3);
    while (!possible[drawn]) drawn = Random::Shared().Range(0, 3);
    const float startPoint = tile.obstacleStartPoint;
    PickupSpawn::Lane lane;
    float a;
    // A lane change needs more than MinimumLaneSwitchStep before the obstacle. Without that room a
    // short run stays in its old lane, and a run at the limit makes the tile be skipped.
    if (count < LineCountLimit) {
        if (startPoint > MinimumLaneSwitchStep) {
            lane = static_cast<PickupSpawn::Lane>(drawn);
            a = iLast.result == SpawnResult::TileSkipped || lane == iLast.lane ? iLast.leftowerStep : MinimumLaneSwitchStep;
        } else {
            lane = iLast.lane;
            a = iLast.leftowerStep;
        }
    } else {
        if (!(startPoint > MinimumLaneSwitchStep)) return Skip(outConfig);
        lane = static_cast<PickupSpawn::Lane>(drawn);
        a = MinimumLaneSwitchStep;
    }
    // Limits the coins ahead of the obstacle by starting later: with three more than the maximum,
    // the start moves on by three steps. The coins over the obstacle are not part of this count.
    const int k = static_cast<int>(std::ceil((startPoint - a) / PickupStep));
    if (k >= LineCountLimit) a += static_cast<float>(k - MaximumSpawnInLineQuantity) * PickupStep;

    bool arc = false;
    float end = startPoint + 1.0f;
    if (tile.obstacleConfiguration.size() == 3) {
        switch (tile.obstacleConfiguration[static_cast<size_t>(lane)]) {
            case Tile::ObstacleConfiguration::RunBlocked:
            case Tile::ObstacleConfiguration::Fall:
            case Tile::ObstacleConfiguration::JumpBlocked:
                arc = mJumpingAnimationCurve.has_value();
                // The curve's time axis is used as distance along the rail from the obstacle's
                // start, so its last key marks where the jump ends. Without a loaded curve the
                // line runs flat for one unit.
                end = startPoint + (arc ? mJumpingAnimationCurve->lastKeyTime() : 1.0f);
                break;
            default: break;
        }
    }
    end = std::clamp(end, 0.0f, outConfig.rail->length());

    PickupSpawnArray spawns = FreeSpawnArray();
    if (end > a) spawns->reserve(static_cast<size_t>(std::ceil((end - a) / PickupStep)) + 1);
    bool endItemLaid = false;
    for (; a < end; a += PickupStep) {
        const float height = (arc ? mJumpingAnimationCurve->Evaluate(a - startPoint) : 0.0f) + PickupYOffset;
        --mAvalibeCoinsForSpawn;
        // True on the last step of an arc, unless that step lands exactly on the end, in which
        // case no special item is laid. The item goes one step further on, which can be past the
        // end, but keeps the height taken at a; a SuperCoin stays at a.
        if (arc && a + PickupStep > end) {
            const PickUp::Type type = GetRandomPickUpType();
            const float placed = type == PickUp::Type::SuperCoin ? a : a + PickupStep;
            spawns->emplace_back(type, lane, placed, height, GetPickUpXOffset(type));
            endItemLaid = true;
            continue;
        }
        spawns->emplace_back(PickUp::Type::Coin, lane, a, height, GetPickUpXOffset(PickUp::Type::Coin));
    }
    // Draws the row in towards the end item: the coin just before it gets offset 0, the next ones
    // back a quarter, a half and three quarters of their own. A third coin back with 0.02 ends at
    // 0.01. The fifth keeps its full offset, and those further back are spread wider.
    if (endItemLaid && spawns->size() >= 2) {
        const size_t endIndex = spawns->size() - 1;
        for (size_t k2 = 1; k2 <= endIndex; ++k2) (*spawns)[endIndex - k2].xOffset *= 0.25f * static_cast<float>(k2 - 1);
    }
    outConfig.lane = lane;
    outConfig.result = SpawnResult::ObstacleSpawn;
    outConfig.leftowerStep = std::max(a - end, 0.0f);
    outConfig.spawns = std::move(spawns);
}

PickupSpawn::Lane PickUpDesigner::GetRandomLane() const { return static_cast<PickupSpawn::Lane>(Random::Shared().Range(0, 3)); }

PickupSpawn::Lane PickUpDesigner::GetRandomLane(PickupSpawn::Lane iExcluded) const {
    const int pick = Random::Shared().Range(0, 2);
    switch (iExcluded) {
        case PickupSpawn::Lane::Left: return pick == 0 ? PickupSpawn::Lane::Middle : PickupSpawn::Lane::Right;
        case PickupSpawn::Lane::Middle: return pick == 0 ? PickupSpawn::Lane::Left : PickupSpawn::Lane::Right;
        case PickupSpawn::Lane::Right: return pick == 0 ? PickupSpawn::Lane::Left : PickupSpawn::Lane::Middle;
    }
    // Reached only if iExcluded is none of the three lanes; nothing is excluded then.
    return GetRandomLane();
}

float PickUpDesigner::GetPickUpXOffset(PickUp::Type iType) const {
    switch (iType) {
        case PickUp::Type::Coin:
        case PickUp::Type::SuperCoin: return Random::Shared().Range(-CoinJitter, CoinJitter);
        case PickUp::Type::Gem:
        case PickUp::Type::CoinEnchanter:
        case PickUp::Type::Magnet:
        case PickUp::Type::Shield:
        case PickUp::Type::ScoreBoost:
        case PickUp::Type::TypeCount: return -0.01f;
        default: return 0.0f;
    }
}

// Tries a gem first, in one call out of three once its drop time has passed, then a boost once its
// own has passed, and otherwise gives a coin. The two timers are independent, so a gem does not
// delay a boost.
PickUp::Type PickUpDesigner::GetRandomPickUpType() {
    const float now = gameTime();
    if (Random::Shared().Range(0, 3) == 0 && now - mGemSpawnTimestamp >= GameConfig::GemDropTime) {
        mGemSpawnTimestamp = now;
        return PickUp::Type::Gem;
    }
    if (mPossiblePickUpTypes.empty()) return PickUp::Type::Coin;
    if (now - mBoostSpawnTimestamp < GameConfig::BoostDropTime) return PickUp::Type::Coin;
    PickUp::Type result;
    if (mPossiblePickUpTypes.size() == 1) {
        mBoostSpawnTimestamp = now;
        // With a single boost type, a repeat turns into a coin, which is then stored as the last
        // type. The boost and a coin therefore alternate, each use restarting the drop time.
        result = mPossiblePickUpTypes.front() == mLastBoostSpawnType ? PickUp::Type::Coin : mPossiblePickUpTypes.front();
    } else {
        do {
            result = mPossiblePickUpTypes[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(mPossiblePickUpTypes.size())))];
        } while (result == mLastBoostSpawnType);
        mBoostSpawnTimestamp = now;
    }
    mLastBoostSpawnType = result;
    return result;
}

}  // namespace grim
