/*
 * Tracks a point on the road as a tile, a rail, an index and a length along the rail, and converts
 * these to a position and heading. The length is advanced from outside; once excessLength turns
 * positive, the surplus can be passed to RequestNextRail so that no distance is lost between
 * rails. MoveRailPoint then evaluates the rail at the current length. If the wanted tile or the
 * current one has been released, the point moves to the oldest tile still available.
 */
#include "game/gameplay/RunnerRailFollower.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/framework/ApplicationUtils.h"
#include "game/world/BezierCurve.h"
#include "game/world/Tile.h"

namespace grim {

namespace {
using TileRequestResult = RoadBuilder::TileRequestResult;
using RailTurn = RoadBuilder::RailTurn;
constexpr float RailAngleSmoothing = 10.0f;
constexpr float SharpAngleDegrees = 5.0f;
}  // namespace

// A length of 12 on a rail of 10 gives 2, a length of 7 gives -3.
float RunnerRailFollower::excessLength() const { return mActiveRail ? mActiveTileLength - mActiveRail->length() : 0.0f; }

// The path controller is kept, and the tile change callback is not called.
void RunnerRailFollower::Reset() {
    mActiveTile = nullptr;
    mActiveRail = nullptr;
    mActiveTileIndex = -1;
    mActiveTileLength = 0.0f;
    mRailPosition = glm::vec3(0.0f);
    mRailAngle = 0.0f;
    mRawRailAngle = 0.0f;
}

void RunnerRailFollower::StandAt(const glm::vec3& iPosition, float iAngle) {
    mRailPosition = iPosition;
    mRailAngle = iAngle;
    mRawRailAngle = iAngle;
}

// The place changes only on Ok or through the jump to the oldest tile. After such a jump the
// result is still TileAlreadyReleased, so the caller can tell that the surplus was not applied.
TileRequestResult RunnerRailFollower::RequestNextRail(float iExcess) {
    if (!mPathController) return TileRequestResult::PathNotBuilt;
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    const TileRequestResult result = mPathController->GetTile(mActiveTileIndex + 1, rail, tile);
    if (result == TileRequestResult::Ok) {
        Tile* previous = mActiveTile;
        mActiveTile = tile;
        mActiveRail = rail;
        ++mActiveTileIndex;
        mActiveTileLength = iExcess;
        // Called last, so the callback already sees the new tile, index and length. Consecutive
        // rails can share a tile, in which case nothing is reported.
        if (tile != previous && mTileChanged) mTileChanged();
    } else if (result == TileRequestResult::TileAlreadyReleased) {
        Log::Error("Requesting already released tile. Jumping to the oldest avalibe tile.");
        JumpToOldestTile();
    }
    return result;
}

// Unlike the step forward, any failure here leaves the place as it was, with no jump to the oldest
// tile.
TileRequestResult RunnerRailFollower::RequestPreviousRail(float iExcess) {
    if (!mPathController) return TileRequestResult::PathNotBuilt;
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    const TileRequestResult result = mPathController->GetTile(mActiveTileIndex - 1, rail, tile);
    if (result != TileRequestResult::Ok) return result;
    Tile* previous = mActiveTile;
    mActiveTile = tile;
    mActiveRail = rail;
    --mActiveTileIndex;
    // The negative excess is measured back from the end of the previous rail.
    mActiveTileLength = (rail ? rail->length() : 0.0f) + iExcess;
    if (tile != previous && mTileChanged) mTileChanged();
    return result;
}

TileRequestResult RunnerRailFollower::RequestTurnRail(RailTurn iTurn) {
    if (!mPathController) return TileRequestResult::PathNotBuilt;
    BezierCurve* rail = nullptr;
    Tile* tile = nullptr;
    const TileRequestResult result = mPathController->GetTurnTile(iTurn, rail, tile);
    if (result == TileRequestResult::Ok) {
        // The turn rail belongs to the junction tile: no tile change.
        mActiveRail = rail;
        mActiveTile = tile;
        // The turn rail takes up an index of its own, so the next request continues after it. It
        // starts at length 0, with no surplus carried over.
        ++mActiveTileIndex;
        mActiveTileLength = 0.0f;
    } else if (result == TileRequestResult::TileAlreadyReleased) {
        Log::Error("Requesting already released tile. Jumping to the oldest avalibe tile.");
        JumpToOldestTile();
    }
    return result;
}

// Index, rail and tile are replaced together and the length restarts at 0. If no tile is
// available, nothing is changed.
void RunnerRailFollower::JumpToOldestTile() {
    Log::Error("RoadRunner: Jumping to the oldest tile.");
    int index = -1;
    BezierCurve* rail = nullptr;
    Tile* tile = mPathController ? mPathController->GetOldestAvalibeTile(index, rail) : nullptr;
    if (!tile) {
        Log::Error("RoadRunner: Faild to get oldest tile. No tiles available!");
        return;
    }
    mActiveTile = tile;
    mActiveRail = rail;
    mActiveTileIndex = index;
    mActiveTileLength = 0.0f;
}

void RunnerRailFollower::MoveRailPoint(float iDeltaTime) {
    if (!mActiveTile || !mActiveRail) return;
    if (!mActiveTile->active) {
        Log::Error("RoadRunner: moving on inactive tile, probebly tile has been released. Jumping to the oldes available tile.");
        JumpToOldestTile();
        // The jump does not check the rail it was given, so both pointers are tested again before
        // they are used.
        if (!mActiveTile || !mActiveRail) return;
    }
    float angle = 0.0f;
    mRailPosition = mActiveTile->TransformRail(*mActiveRail, mActiveTileLength, angle);
    mRawRailAngle = angle;
    // Goes the short way round the circle: from 350 towards 10 degrees with a frame of 0.02 s, a
    // fifth of the 20 degree gap is closed and the heading becomes 354.
    mRailAngle = Mathf::LerpAngle(mRailAngle, angle, RailAngleSmoothing * iDeltaTime);
    // Only logs and changes no state. Turn tiles are left out of the check.
    if (ApplicationUtils::isDebugBuild() && mActiveTile->type() != Tile::TileType::Turn) {
        const float difference = Mathf::DeltaAngle(angle, mRailAngle);
        if (difference > SharpAngleDegrees) {
            Log::Error("Error: Recorder Sharp angle (" + std::to_string(difference) + ") on time " + mActiveTile->tileName());
        }
    }
}

}  // namespace grim
