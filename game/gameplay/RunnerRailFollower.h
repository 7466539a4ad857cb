// The runner's place on the live road: the tile and rail it follows, the length run along that
// rail, and the rail point and heading there. The runner asks it for the next, previous and turn
// rails and moves it each frame; a change of tile is reported to the runner.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "game/world/RoadBuilder.h"

namespace grim {

class BezierCurve;
class Tile;

class RunnerRailFollower {
public:
    // iTileChanged is called after a request entered another tile.
    explicit RunnerRailFollower(std::function<void()> iTileChanged) : mTileChanged(std::move(iTileChanged)) {}

    RoadBuilder* pathController() const { return mPathController; }
    void SetPathController(RoadBuilder* iPathController) { mPathController = iPathController; }
    Tile* activeTile() const { return mActiveTile; }
    BezierCurve* activeRail() const { return mActiveRail; }
    int tileIndex() const { return mActiveTileIndex; }
    float tileLength() const { return mActiveTileLength; }
    const glm::vec3& railPosition() const { return mRailPosition; }
    // The smoothed heading in degrees, and the rail's own heading at the current length.
    float railAngle() const { return mRailAngle; }
    float rawRailAngle() const { return mRawRailAngle; }
    // How far the length has run past the end of the rail; not positive while on it or without one.
    float excessLength() const;

    // Off the road at the origin: no tile, no rail, index -1.
    void Reset();
    // The tile is left: nothing moves the rail point until a request gives one again.
    void LeaveTile() { mActiveTile = nullptr; }
    // A pose off the road (the menu scene's), the heading taken at once.
    void StandAt(const glm::vec3& iPosition, float iAngle);
    void Advance(float iLength) { mActiveTileLength += iLength; }
    void SetTileLength(float iLength) { mActiveTileLength = iLength; }
    // The smoothed heading takes the rail's own at once.
    void SnapAngle() { mRailAngle = mRawRailAngle; }

    RoadBuilder::TileRequestResult RequestNextRail(float iExcess);
    // A negative excess is measured back from the end of the previous rail.
    RoadBuilder::TileRequestResult RequestPreviousRail(float iExcess);
    RoadBuilder::TileRequestResult RequestTurnRail(RoadBuilder::RailTurn iTurn);
    // The rail point at the current length; the heading follows the rail's smoothly over iDeltaTime.
    void MoveRailPoint(float iDeltaTime);

private:
    void JumpToOldestTile();

    std::function<void()> mTileChanged;
    RoadBuilder* mPathController = nullptr;
    Tile* mActiveTile = nullptr;
    int mActiveTileIndex = -1;
    BezierCurve* mActiveRail = nullptr;
    float mActiveTileLength = 0.0f;
    glm::vec3 mRailPosition{0.0f};
    float mRailAngle = 0.0f;
    float mRawRailAngle = 0.0f;
};

}  // namespace grim
