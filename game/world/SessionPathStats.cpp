/*
 * Keeps running sums for the designed road. SetActiveTileSet restarts the per-set distance and
 * RecordTile adds to both distances, so a set has to be made active before its first tile is
 * recorded.
 */
#include "game/world/SessionPathStats.h"

#include "game/framework/SessionConfig.h"
#include "game/world/Tile.h"

namespace grim {

SessionPathStats::SessionPathStats(const SessionConfig& iSessionConfig) : mHeadstart(GetHeadstart(iSessionConfig)) {}

float SessionPathStats::GetHeadstart(const SessionConfig& iSessionConfig) {
    // The farthest start is tested first, so a run with several of these abilities gets the
    // longest one.
    if (iSessionConfig.GetHasAbility(DefaultStats::Ability::StartRunFrom3000)) return 1500.0f;
    if (iSessionConfig.GetHasAbility(DefaultStats::Ability::StartRunFrom1500)) return 750.0f;
    if (iSessionConfig.GetHasAbility(DefaultStats::Ability::StartRunFrom500)) return 250.0f;
    return 0.0f;
}

void SessionPathStats::SetActiveTileSet(const std::string& iName) {
    if (iName == mActiveTileSet) return;
    mActiveTileSet = iName;
    mTilesetDistance = 0.0f;
    // Re-entry counts again: entering A, B, A leaves A at 2.
    ++mSetsLoopCount[iName];
}

void SessionPathStats::RecordTile(const Tile& iTile) {
    mTotalTiles += 1;
    mTotalDistance += iTile.length();
    mTilesetDistance += iTile.length();
}

int SessionPathStats::GetSetLoopCount(const std::string& iSetName) const {
    const auto found = mSetsLoopCount.find(iSetName);
    return found == mSetsLoopCount.end() ? 0 : found->second;
}

}  // namespace grim
