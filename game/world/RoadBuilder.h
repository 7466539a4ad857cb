// Keeps the live road ahead of the runner: adds tiles at the head while it is near, releases them
// behind, builds one side of a junction until the runner commits, and answers requests for the tile
// and rail at a path index. One of the world's single objects and the runner's path controller.
#pragma once

#include <functional>

namespace grim {

class PathDesigner;
class RoadRunner;
class Tile;

// [placeholder] no road is built yet
class RoadBuilder {
public:
    enum class RailTurn { None = 0, Left = 1, Right = 2, Any = 3 };
    enum class TileRequestResult { Ok = 0, PathNotBuilt = 1, TileAlreadyReleased = 2, TurnPendingBlock = 3 };
    // Takes the menu scene's tile back when it leaves the path.
    using ReleaseMenuEnviromentHandler = std::function<void(Tile* iTile)>;

    RoadBuilder(RoadRunner& iRunnerController, ReleaseMenuEnviromentHandler iReleaseMenuEnviroment, PathDesigner& iPathDesigner);

    // A null start tile gives a fresh path (after a resurrection).
    void InitializePath(Tile* iStartTile);
    void ClearPath();
    void UpdatePath(float iDeltaTime);
    void Update(float iDeltaTime);
};

}  // namespace grim
