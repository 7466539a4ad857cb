// The stretch of road that exists in the world: a fixed number of entries, newest first, each a
// placed tile with the rail run on it and its planned pick-ups. Adding places the tile at the head;
// entries leave from the old end, and a tile goes back to its owner once no entry holds it. Entries
// are numbered by path index from 0 since the last reset; a junction tile holds two.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/PickupSpawn.h"

namespace grim {

class BezierCurve;
class Tile;

class QueueTilePath {
public:
    // One entry; shared, so a holder keeps it while the slots shift.
    class TileRailPair {
    public:
        TileRailPair(Tile* iTile, BezierCurve* iRail, PickupSpawnArray iPickupSpawns)
            : tile(iTile), rail(iRail), pickupSpawns(std::move(iPickupSpawns)) {}
        Tile* tile;
        BezierCurve* rail;
        PickupSpawnArray pickupSpawns;
        // How many of the planned pick-ups the chased character has dropped.
        int nextSpawnIndex = 0;
    };
    using OverflowHandler = std::function<void(const TileRailPair& iPair)>;

    QueueTilePath(int iSize, OverflowHandler iReleaseHandler);

    void Add(Tile& iTile, BezierCurve& iRail, PickupSpawnArray iPickupSpawns);
    // For a tile that is already placed: neither moved nor placed again, the head stays.
    void AddDuplicate(Tile& iTile, BezierCurve& iRail, PickupSpawnArray iPickupSpawns);
    // Null when not built yet or already released.
    TileRailPair* GetTile(int iIndex) const;
    int GetOldestTileIndex() const;
    // The newest entry is never released this way.
    bool ReleaseOldestTile();
    void ReleasTilesUpToIndex(int iIndex);
    void OverrideBuildPosition(const glm::vec3& iPosition, float iAngle);
    // Drops the newest entry without releasing it; the next addition gets its index again.
    void CutHead();
    void Reset();
    void UpdateTiles(float iDeltaTime);

    int headIndex() const { return mHeadIndex - 1; }
    const glm::vec3& headPosition() const { return mHeadPosition; }
    float headAngle() const { return mHeadAngle; }
    const glm::vec3& oldestHeadPosition() const { return mOldestHeadPosition; }
    size_t size() const { return mTiles.size(); }

private:
    void Shift();
    // An entry no slot holds any more, so a new tile reuses a released one's.
    std::shared_ptr<TileRailPair> FreePair(Tile& iTile, BezierCurve& iRail, PickupSpawnArray iPickupSpawns);
    void ReleaseSlot(size_t iSlot);
    void UpdateOldestHeadPosition();

    std::vector<std::shared_ptr<TileRailPair>> mTiles;
    std::vector<std::shared_ptr<TileRailPair>> mPairs;
    OverflowHandler ReleaseCallBack;
    int mHeadIndex = 0;
    glm::vec3 mHeadPosition{0.0f};
    float mHeadAngle = 0.0f;
    glm::vec3 mOldestHeadPosition{0.0f};
};

}  // namespace grim
