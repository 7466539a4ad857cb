// Keeps the live road ahead of the runner: adds tiles at the head while it is near, releases them
// behind, builds one side of a junction until the runner commits, and answers requests for the tile
// and rail at a path index. One of the world's single objects and the runner's path controller.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/CallbackList.h"
#include "game/world/PickupSpawn.h"
#include "game/world/QueueTilePath.h"

namespace grim {

class BezierCurve;
class IRunnerFrame;
class PathDesigner;
class Tile;

class RoadBuilder {
public:
    static constexpr float BuildSqrDistance = 270.0f;
    static constexpr float ReleaseDistance = -10.0f;
    static constexpr int TilePathSize = 25;

    enum class RailTurn { None = 0, Left = 1, Right = 2, Any = 3 };
    enum class TileRequestResult { Ok = 0, PathNotBuilt = 1, TileAlreadyReleased = 2, TurnPendingBlock = 3 };
    // Takes the menu scene's tile back when it leaves the path.
    using ReleaseMenuEnviromentHandler = std::function<void(Tile* iTile)>;

    RoadBuilder(IRunnerFrame& iRunnerController, ReleaseMenuEnviromentHandler iReleaseMenuEnviroment, PathDesigner& iPathDesigner);

    // A null start tile gives a fresh path (after a resurrection).
    void InitializePath(Tile* iStartTile);
    void ClearPath();
    void Shutdown() { ClearPath(); }
    void UpdatePath(float iDeltaTime);
    void Update(float iDeltaTime);
    bool BuildTile();

    TileRequestResult GetTile(int iTileIndex, BezierCurve*& outRail, Tile*& outTile, PickupSpawnArray& outPickupSpawns) const;
    TileRequestResult GetTile(int iTileIndex, BezierCurve*& outRail, Tile*& outTile) const;
    TileRequestResult GetTilePair(int iTileIndex, QueueTilePath::TileRailPair*& outPair) const;
    // The runner commits to a side (Left or Right).
    TileRequestResult GetTurnTile(RailTurn iTurnIntention, BezierCurve*& outRail, Tile*& outTile);
    // Commits to a side without rebuilding: the road goes on from the end of that side's turn rail,
    // whatever side the continuation was built on. Nothing in the game calls it.
    void ContinueBuildingRoadAfterTurn(RailTurn iTurn);
    Tile* GetOldestAvalibeTile(int& outIndex, BezierCurve*& outRail) const;
    // Walks forward from (entry index, length along its rail); iFromRail is not consulted.
    void GetTileAtDistanceFrom(int iFromTileIndex, const BezierCurve* iFromRail, float iFromLength, float iDistance, Tile*& outTile,
                               BezierCurve*& outRail, float& outDistance, int& outIndex, bool& outSampleOutOfBounds) const;
    int GetSetLoopCount(const std::string& iLocation) const;

    int pathHeadIndex() const { return mTilePath.headIndex(); }
    const std::string& activeTileset() const;
    const QueueTilePath& tilePath() const { return mTilePath; }

    // Raised with the new side when the continuation of a junction is rebuilt on the other side.
    CallbackList<RailTurn> PathHeadCuted;
    // Raised for every entry added, with the path's new head index.
    CallbackList<Tile*, BezierCurve*, PickupSpawnArray, int> TileBuilded;
    ReleaseMenuEnviromentHandler ReleaseMenuEnviroment;

    std::string nextPendingTileset;
    bool turnPending = false;
    bool leftTurnAvalible = false;
    bool rightTurnAvalible = false;
    glm::vec3 leftTurnPosition{0.0f};
    glm::vec3 rightTurnPosition{0.0f};
    BezierCurve* leftTurnRail = nullptr;
    BezierCurve* rightTurnRail = nullptr;
    Tile* turnTile = nullptr;
    int turnTileIndex = 0;
    RailTurn pathContinuedWithTurn = RailTurn::None;

private:
    void ClearTurnState();
    void ReconstructTurn(RailTurn iTurnIntention);
    void AddTileToPath(Tile& iTile, BezierCurve& iRail);
    void AddTurnTileToPath(Tile& iTile, BezierCurve& iRail, RailTurn iTurn);
    void AddDuplicateTileToPath(Tile& iTile, BezierCurve& iRail);
    void ReleaseTile(const QueueTilePath::TileRailPair& iPair);

    IRunnerFrame& mRunnerController;
    PathDesigner& mPathDesigner;
    QueueTilePath mTilePath;
};

}  // namespace grim
