// The designed road of one run: the active tile set, its designed length, the whole run's designed
// length, milestones and how often each set was entered. Distances count main-rail lengths of the
// queued tiles, when they are queued.
#pragma once

#include <map>
#include <string>

namespace grim {

class SessionConfig;
class Tile;

class SessionPathStats {
public:
    explicit SessionPathStats(const SessionConfig& iSessionConfig);

    // Designed lengths, half the distances the abilities are named after.
    static float GetHeadstart(const SessionConfig& iSessionConfig);

    const std::string& activeTileSet() const { return mActiveTileSet; }
    // Another name becomes active with its distance at 0 and its loop count one up.
    void SetActiveTileSet(const std::string& iName);
    // Makes room for a set's loop count (still 0), so entering the set mid-run allocates nothing.
    void PrepareTileSet(const std::string& iName) { mSetsLoopCount.try_emplace(iName, 0); }
    void RecordTile(const Tile& iTile);
    int GetSetLoopCount(const std::string& iSetName) const;

    float totalDistance() const { return mTotalDistance; }
    float tilesetDistance() const { return mTilesetDistance; }
    float headstart() const { return mHeadstart; }
    int totalTiles() const { return mTotalTiles; }

    int totalMaileStones = 0;
    float lastMilestoneGeneratedTimestamp = 0.0f;

private:
    std::string mActiveTileSet;
    int mTotalTiles = 0;
    float mTotalDistance = 0.0f;
    float mTilesetDistance = 0.0f;
    std::map<std::string, int> mSetsLoopCount;
    float mHeadstart = 0.0f;
};

}  // namespace grim
