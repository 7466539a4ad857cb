/*
 * Builds the road ahead of the runner and takes it away behind. Tiles come from the pool by the id
 * the path designer gives, get their planned pick-ups, go onto mTilePath and are announced through
 * TileBuilded. A junction goes in as two entries, main rail then turn rail, and sets turnPending,
 * which stops building until GetTurnTile or ContinueBuildingRoadAfterTurn moves the head to the
 * end of the turn taken, or the path is cleared. Tiles that leave the path come back through
 * ReleaseTile, to the pool or to the menu handler.
 */
#include "game/world/RoadBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/world/BezierCurve.h"
#include "game/world/ChangeTilesetInstruction.h"
#include "game/world/IRunnerFrame.h"
#include "game/world/PathDesigner.h"
#include "game/world/Tile.h"
#include "game/world/TilePool.h"

namespace grim {

// The path's release handler holds this builder's address, so the builder must stay where it was
// constructed.
RoadBuilder::RoadBuilder(IRunnerFrame& iRunnerController, ReleaseMenuEnviromentHandler iReleaseMenuEnviroment, PathDesigner& iPathDesigner)
    : ReleaseMenuEnviroment(std::move(iReleaseMenuEnviroment)),
      mRunnerController(iRunnerController),
      mPathDesigner(iPathDesigner),
      mTilePath(TilePathSize, [this](const QueueTilePath::TileRailPair& iPair) { ReleaseTile(iPair); }) {}

void RoadBuilder::InitializePath(Tile* iStartTile) {
    // A turn still pending from before would make BuildTile refuse, so the turn state has to go
    // along with the path.
    ClearPath();
    if (iStartTile && iStartTile->mainRail) AddTileToPath(*iStartTile, *iStartTile->mainRail);
    BuildTile();
}

void RoadBuilder::ClearTurnState() {
    turnPending = false;
    leftTurnAvalible = false;
    rightTurnAvalible = false;
    leftTurnPosition = glm::vec3(0.0f);
    rightTurnPosition = glm::vec3(0.0f);
    leftTurnRail = nullptr;
    rightTurnRail = nullptr;
    turnTile = nullptr;
    turnTileIndex = 0;
    pathContinuedWithTurn = RailTurn::None;
}

void RoadBuilder::ClearPath() {
    ClearTurnState();
    mTilePath.Reset();
}

const std::string& RoadBuilder::activeTileset() const { return mPathDesigner.activeTileSet(); }

bool RoadBuilder::BuildTile() {
    if (turnPending) {
        Log::Error("RoadController: Unexpected request to build new tile while turn is pending.");
        return false;
    }
    const PathDesigner::DesignIdInstructions design = mPathDesigner.GetNextDesignInstruction();
    Tile* tile = TilePool::GetTile(design.Id);
    if (!tile) {
        Log::Error("RoadController: Unable to build tile " + std::to_string(design.Id) + ": the pool has none.");
        return false;
    }
    BezierCurve* main = tile->mainRail.get();
    if (!main) {
        Log::Error("RoadController: Tile " + tile->tileName() + " has no main rail and is left out of the road.");
        // This tile never enters the path, so ReleaseTile won't see it and it must be returned
        // here.
        TilePool::ReturnTile(*tile);
        return false;
    }
    // Set before the tile is added, so that TileBuilded listeners already find the instructions on
    // it.
    tile->instructions = design.Instructions;
    // The cast relies on FindInstruction matching the type asked for; a null result leaves
    // nextPendingTileset as it was.
    if (const auto* change = static_cast<const ChangeTilesetInstruction*>(FindInstruction(design.Instructions, Instruction::Type::ChangeTilesetInstruction))) {
        nextPendingTileset = change->TilesetName;
    }
    if (tile->type() != Tile::TileType::Turn) {
        AddTileToPath(*tile, *main);
        return true;
    }
    BezierCurve* left = tile->turnLeftRail.get();
    BezierCurve* right = tile->turnRightRail.get();
    RailTurn side = right ? RailTurn::Right : RailTurn::Left;
    // With both rails present the road provisionally continues to a random side; GetTurnTile swaps
    // the turn entry if the runner picks the other one.
    if (left && right) side = Random::Shared().Range(0, 2) == 1 ? RailTurn::Right : RailTurn::Left;
    // Goes first because adding the tile places it, and the turn positions below are read from the
    // placed tile.
    AddTurnTileToPath(*tile, *main, side);
    float angle = 0.0f;
    if (left) {
        leftTurnAvalible = true;
        leftTurnPosition = tile->GetRailPoint(Tile::RailType::Main, tile->leftTurnIntersectionLength, angle);
        leftTurnRail = left;
    }
    if (right) {
        rightTurnAvalible = true;
        rightTurnPosition = tile->GetRailPoint(Tile::RailType::Main, tile->rightTurnIntersectionLength, angle);
        rightTurnRail = right;
    }
    turnPending = true;
    turnTile = tile;
    // The index of the turn rail entry added below, not of the main rail entry just added: with
    // the main rail at 12 this is 13. Code elsewhere uses turnTileIndex - 1 for the main rail.
    turnTileIndex = mTilePath.headIndex() + 1;
    pathContinuedWithTurn = side;
    // Added after the turn state is filled in, so listeners to this entry's TileBuilded see the
    // turn as pending.
    AddDuplicateTileToPath(*tile, side == RailTurn::Right ? *right : *left);
    return true;
}

void RoadBuilder::UpdatePath(float iDeltaTime) {
    // More tiles than the path holds would only release what was just built.
    for (int built = 0; built < TilePathSize && !turnPending; ++built) {
        // Compared as a squared distance, which saves a root. Each tile added moves the head on,
        // so the loop ends once the head is far enough from the avatar, a turn is pending or a
        // build fails.
        const glm::vec3 offset = mTilePath.headPosition() - mRunnerController.avatarPosition();
        if (!(glm::dot(offset, offset) < BuildSqrDistance) || !BuildTile()) break;
    }
    // Measured along the runner's own x axis, from the end of the oldest tile. Each release
    // updates that end; when only the newest entry is left ReleaseOldestTile returns false, and
    // without the break the loop would not finish.
    while (mRunnerController.InverseTransformPoint(mTilePath.oldestHeadPosition()).x < ReleaseDistance) {
        if (!mTilePath.ReleaseOldestTile()) break;
    }
    mTilePath.UpdateTiles(iDeltaTime);
}

void RoadBuilder::Update(float iDeltaTime) { UpdatePath(iDeltaTime); }

RoadBuilder::TileRequestResult RoadBuilder::GetTilePair(int iTileIndex, QueueTilePath::TileRailPair*& outPair) const {
    outPair = nullptr;
    if (iTileIndex > mTilePath.headIndex()) return TileRequestResult::PathNotBuilt;
    outPair = mTilePath.GetTile(iTileIndex);
    if (!outPair) return TileRequestResult::TileAlreadyReleased;
    // The pair is filled in even for TurnPendingBlock, so a caller can look at the turn entry
    // while being told not to run onto it yet.
    return turnPending && iTileIndex == turnTileIndex ? TileRequestResult::TurnPendingBlock : TileRequestResult::Ok;
}

RoadBuilder::TileRequestResult RoadBuilder::GetTile(int iTileIndex, BezierCurve*& outRail, Tile*& outTile, PickupSpawnArray& outPickupSpawns) const {
    outRail = nullptr;
    outTile = nullptr;
    outPickupSpawns = nullptr;
    QueueTilePath::TileRailPair* pair = nullptr;
    const TileRequestResult result = GetTilePair(iTileIndex, pair);
    if (pair) {
        outRail = pair->rail;
        outTile = pair->tile;
        outPickupSpawns = pair->pickupSpawns;
    }
    return result;
}

RoadBuilder::TileRequestResult RoadBuilder::GetTile(int iTileIndex, BezierCurve*& outRail, Tile*& outTile) const {
    PickupSpawnArray unused;
    return GetTile(iTileIndex, outRail, outTile, unused);
}

void RoadBuilder::ReconstructTurn(RailTurn iTurnIntention) {
    // Cutting the head gives its index back, so the replacement entry gets turnTileIndex again.
    // The tile is not released, as its main rail entry still holds it. The caller must have
    // checked that the wanted rail exists.
    mTilePath.CutHead();
    AddDuplicateTileToPath(*turnTile, iTurnIntention == RailTurn::Right ? *rightTurnRail : *leftTurnRail);
    pathContinuedWithTurn = iTurnIntention;
    PathHeadCuted.Raise(iTurnIntention);
}

RoadBuilder::TileRequestResult RoadBuilder::GetTurnTile(RailTurn iTurnIntention, BezierCurve*& outRail, Tile*& outTile) {
    outRail = nullptr;
    outTile = nullptr;
    if (!turnPending) {
        Log::Error("PathController: Request for turn tile while no turn pending.");
        return TileRequestResult::TurnPendingBlock;
    }
    if (iTurnIntention == RailTurn::Right && !rightTurnAvalible) {
        Log::Error("PathController: Request for turn right while there is no turn available.");
        return TileRequestResult::TurnPendingBlock;
    }
    if (iTurnIntention == RailTurn::Left && !leftTurnAvalible) {
        Log::Error("PathController: Request for turn left while there is no turn available.");
        return TileRequestResult::TurnPendingBlock;
    }
    if (iTurnIntention != RailTurn::Left && iTurnIntention != RailTurn::Right) {
        Log::Error("PathController: Request for turn that is neither left nor right.");
        return TileRequestResult::TurnPendingBlock;
    }
    if (iTurnIntention != pathContinuedWithTurn) ReconstructTurn(iTurnIntention);
    BezierCurve& rail = iTurnIntention == RailTurn::Right ? *rightTurnRail : *leftTurnRail;
    float angle = 0.0f;
    // The head still stands where adding the main rail entry left it. Moving it to the end of the
    // chosen rail makes the next tile join the turn.
    const glm::vec3 end = turnTile->TransformRail(rail, rail.length(), angle);
    mTilePath.OverrideBuildPosition(end, angle);
    QueueTilePath::TileRailPair* pair = mTilePath.GetTile(turnTileIndex);
    if (!pair) {
        Log::Error("PathController: Unable to get turn tile. Something gone wrong.");
        return TileRequestResult::TurnPendingBlock;
    }
    outRail = pair->rail;
    outTile = pair->tile;
    // Keeps both junction entries: with turnTileIndex 13, entries below 12 are released.
    mTilePath.ReleasTilesUpToIndex(turnTileIndex - 1);
    // Must come last, since it clears turnTile, the rails and turnTileIndex used above; it also
    // lets UpdatePath build again.
    ClearTurnState();
    return TileRequestResult::Ok;
}

void RoadBuilder::ContinueBuildingRoadAfterTurn(RailTurn iTurn) {
    // Any value other than Right is handled as Left here.
    if (iTurn == RailTurn::Right ? !rightTurnAvalible || !rightTurnRail : !leftTurnAvalible || !leftTurnRail) {
        Log::Error(iTurn == RailTurn::Right ? "RoadController: Turn request of unavalible turn (right)."
                                            : "RoadController: Turn request of unavalible turn (left).");
        return;
    }
    if (!turnTile) return;
    BezierCurve& rail = iTurn == RailTurn::Right ? *rightTurnRail : *leftTurnRail;
    float angle = 0.0f;
    const glm::vec3 end = turnTile->TransformRail(rail, rail.length(), angle);
    mTilePath.OverrideBuildPosition(end, angle);
    // Unlike GetTurnTile, this drops the main rail entry too. The tile itself stays, because the
    // turn entry still holds it.
    mTilePath.ReleasTilesUpToIndex(turnTileIndex);
    ClearTurnState();
}

Tile* RoadBuilder::GetOldestAvalibeTile(int& outIndex, BezierCurve*& outRail) const {
    outIndex = mTilePath.GetOldestTileIndex();
    Tile* tile = nullptr;
    // On an empty path the index lies past the head, so the tile and rail come back null.
    GetTile(outIndex, outRail, tile);
    return tile;
}

void RoadBuilder::GetTileAtDistanceFrom(int iFromTileIndex, const BezierCurve*, float iFromLength, float iDistance, Tile*& outTile,
                                        BezierCurve*& outRail, float& outDistance, int& outIndex, bool& outSampleOutOfBounds) const {
    // Counted from the start of the first entry, then reduced by each entry passed. From length 8
    // with distance 20 over rails of length 10, 28 becomes 18, then 8, giving length 8 two entries
    // on.
    float remaining = iFromLength + iDistance;
    int index = iFromTileIndex;
    while (remaining > 0.0f) {
        const QueueTilePath::TileRailPair* pair = mTilePath.GetTile(index);
        if (!pair) break;
        float usable = pair->rail->length();
        // The runner leaves a junction's main rail where the turn rail meets it, so only the
        // length up to that point counts.
        if (turnPending && index == turnTileIndex - 1) {
            usable = pathContinuedWithTurn == RailTurn::Left ? pair->tile->leftTurnIntersectionLength : pair->tile->rightTurnIntersectionLength;
        }
        if (remaining <= usable) {
            outTile = pair->tile;
            outRail = pair->rail;
            outDistance = remaining;
            outIndex = index;
            outSampleOutOfBounds = false;
            return;
        }
        remaining -= usable;
        index += 1;
        // The road ends before the distance does: the result is the end of the newest entry, but
        // outIndex is already one past it.
        if (index > mTilePath.headIndex()) {
            outTile = pair->tile;
            outRail = pair->rail;
            outDistance = usable;
            outIndex = index;
            outSampleOutOfBounds = true;
            return;
        }
    }
    // Reached when the distance leads to or before the start of the first entry, or when an entry
    // on the way is gone. It answers with the starting tile's main rail at the tile's length, or
    // with the oldest tile, marked out of bounds, if the starting entry is gone.
    const QueueTilePath::TileRailPair* from = mTilePath.GetTile(iFromTileIndex);
    outSampleOutOfBounds = from == nullptr;
    if (!from) from = mTilePath.GetTile(mTilePath.GetOldestTileIndex());
    outTile = from ? from->tile : nullptr;
    outRail = outTile ? outTile->mainRail.get() : nullptr;
    outDistance = outTile ? outTile->length() : 0.0f;
    outIndex = iFromTileIndex;
}

int RoadBuilder::GetSetLoopCount(const std::string& iLocation) const { return mPathDesigner.GetSetLoopCount(iLocation); }

void RoadBuilder::AddTileToPath(Tile& iTile, BezierCurve& iRail) {
    PickupSpawnArray spawns = mPathDesigner.DesignSpawns(iTile, iRail, RailTurn::None);
    mTilePath.Add(iTile, iRail, spawns);
    // Raised after the addition, so headIndex() is the index of this entry.
    TileBuilded.Raise(&iTile, &iRail, spawns, mTilePath.headIndex());
}

void RoadBuilder::AddTurnTileToPath(Tile& iTile, BezierCurve& iRail, RailTurn iTurn) {
    // The side goes to the designer so that pick-ups can be planned for the turn the road
    // continues with.
    PickupSpawnArray spawns = mPathDesigner.DesignSpawns(iTile, iRail, iTurn);
    mTilePath.Add(iTile, iRail, spawns);
    TileBuilded.Raise(&iTile, &iRail, spawns, mTilePath.headIndex());
}

void RoadBuilder::AddDuplicateTileToPath(Tile& iTile, BezierCurve& iRail) {
    PickupSpawnArray spawns = mPathDesigner.DesignSpawns(iTile, iRail, RailTurn::None);
    mTilePath.AddDuplicate(iTile, iRail, spawns);
    TileBuilded.Raise(&iTile, &iRail, spawns, mTilePath.headIndex());
}

void RoadBuilder::ReleaseTile(const QueueTilePath::TileRailPair& iPair) {
    Tile* tile = iPair.tile;
    if (!tile) return;
    // The menu tile goes to its own handler and must not end up in the pool.
    if (tile->type() == Tile::TileType::MenuEnviroment) {
        if (ReleaseMenuEnviroment) {
            ReleaseMenuEnviroment(tile);
        } else {
            Log::Error("PathController: Unable to release Menu enviroment - handler is missing!");
        }
        return;
    }
    tile->onRelease();
    TilePool::ReturnTile(*tile);
}

}  // namespace grim
