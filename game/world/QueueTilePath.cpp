/*
 * Keeps the road's entries in a fixed row of slots, newest in slot 0, and finds a path index by
 * counting back from mHeadIndex, the index the next entry will get. An addition shifts the row
 * first, which may push out the oldest entry, then fills slot 0 with an entry object from mPairs.
 * Entries leave through ReleaseSlot, except in CutHead.
 */
#include "game/world/QueueTilePath.h"

#include "engine/core/Log.h"
#include "game/world/Tile.h"

namespace grim {

// A size of zero or less becomes one slot, because Shift reads the last slot without checking that
// there is one.
QueueTilePath::QueueTilePath(int iSize, OverflowHandler iReleaseHandler)
    : mTiles(static_cast<size_t>(iSize > 0 ? iSize : 1)), ReleaseCallBack(std::move(iReleaseHandler)) {
    // One entry per slot and a spare for the one being added, so the path never makes one mid-run.
    mPairs.reserve(mTiles.size() + 1);
    for (size_t i = 0; i <= mTiles.size(); ++i) mPairs.push_back(std::make_shared<TileRailPair>(nullptr, nullptr, nullptr));
}

void QueueTilePath::Shift() {
    if (mTiles.back()) ReleaseSlot(mTiles.size() - 1);
    for (size_t i = mTiles.size() - 1; i > 0; --i) mTiles[i] = std::move(mTiles[i - 1]);
}

std::shared_ptr<QueueTilePath::TileRailPair> QueueTilePath::FreePair(Tile& iTile, BezierCurve& iRail, PickupSpawnArray iPickupSpawns) {
    for (const std::shared_ptr<TileRailPair>& pair : mPairs) {
        // A count of 1 means only mPairs holds the entry. Callers shift first, so an entry just
        // pushed out can be reused, while one still held elsewhere is left alone.
        if (pair.use_count() == 1) {
            *pair = TileRailPair(&iTile, &iRail, std::move(iPickupSpawns));
            return pair;
        }
    }
    return mPairs.emplace_back(std::make_shared<TileRailPair>(&iTile, &iRail, std::move(iPickupSpawns)));
}

void QueueTilePath::Add(Tile& iTile, BezierCurve& iRail, PickupSpawnArray iPickupSpawns) {
    Shift();
    mTiles[0] = FreePair(iTile, iRail, std::move(iPickupSpawns));
    iTile.SetPosition(mHeadPosition);
    iTile.SetRotation(glm::vec3(0.0f, mHeadAngle, 0.0f));
    iTile.onPathPlacement(mHeadIndex);
    mHeadPosition = iTile.GetTileEndPosition(mHeadAngle);
    UpdateOldestHeadPosition();
    ++mHeadIndex;
}

void QueueTilePath::AddDuplicate(Tile& iTile, BezierCurve& iRail, PickupSpawnArray iPickupSpawns) {
    Shift();
    mTiles[0] = FreePair(iTile, iRail, std::move(iPickupSpawns));
    ++mHeadIndex;
}

QueueTilePath::TileRailPair* QueueTilePath::GetTile(int iIndex) const {
    if (iIndex < 0 || iIndex >= mHeadIndex) return nullptr;
    // With mHeadIndex 5, the newest entry 4 is in slot 0 and entry 3 in slot 1.
    const int slot = mHeadIndex - 1 - iIndex;
    if (slot < 0 || slot >= static_cast<int>(mTiles.size())) return nullptr;
    return mTiles[static_cast<size_t>(slot)].get();
}

int QueueTilePath::GetOldestTileIndex() const {
    for (size_t slot = mTiles.size(); slot-- > 0;) {
        if (mTiles[slot]) return mHeadIndex - 1 - static_cast<int>(slot);
    }
    return mHeadIndex;
}

bool QueueTilePath::ReleaseOldestTile() {
    for (size_t slot = mTiles.size(); slot-- > 0;) {
        if (!mTiles[slot]) continue;
        if (slot == 0) return false;
        ReleaseSlot(slot);
        UpdateOldestHeadPosition();
        return true;
    }
    return false;
}

void QueueTilePath::ReleasTilesUpToIndex(int iIndex) {
    for (size_t slot = 0; slot < mTiles.size(); ++slot) {
        // Entry iIndex itself stays: with mHeadIndex 10 and iIndex 8, slot 2 holds entry 7 and
        // goes, slot 1 holds entry 8 and is kept.
        if (mTiles[slot] && mHeadIndex - 1 - static_cast<int>(slot) < iIndex) ReleaseSlot(slot);
    }
}

void QueueTilePath::OverrideBuildPosition(const glm::vec3& iPosition, float iAngle) {
    mHeadPosition = iPosition;
    mHeadAngle = iAngle;
}

void QueueTilePath::CutHead() {
    // Copying leaves the last slot as it was, so in a full path the oldest entry sits in two slots
    // until the next Shift, where ReleaseSlot finds its tile still held and does not hand it back.
    for (size_t i = 0; i + 1 < mTiles.size(); ++i) mTiles[i] = mTiles[i + 1];
    --mHeadIndex;
}

void QueueTilePath::Reset() {
    for (size_t slot = mTiles.size(); slot-- > 0;) {
        if (mTiles[slot]) ReleaseSlot(slot);
    }
    mHeadIndex = 0;
    mHeadAngle = 0.0f;
    mHeadPosition = glm::vec3(0.0f);
    mOldestHeadPosition = glm::vec3(0.0f);
}

void QueueTilePath::UpdateTiles(float iDeltaTime) {
    for (const std::shared_ptr<TileRailPair>& pair : mTiles) {
        if (pair && pair->tile) pair->tile->TileUpdate(iDeltaTime);
    }
}

void QueueTilePath::ReleaseSlot(size_t iSlot) {
    // The slot is emptied before the scan so it can't count as a holder of its own tile; the local
    // pointer keeps the entry alive for the handler.
    const std::shared_ptr<TileRailPair> pair = std::move(mTiles[iSlot]);
    mTiles[iSlot] = nullptr;
    for (const std::shared_ptr<TileRailPair>& other : mTiles) {
        if (other && other->tile == pair->tile) return;
    }
    if (ReleaseCallBack) ReleaseCallBack(*pair);
}

void QueueTilePath::UpdateOldestHeadPosition() {
    for (size_t slot = mTiles.size(); slot-- > 0;) {
        if (mTiles[slot]) {
            mOldestHeadPosition = mTiles[slot]->tile->tileEndPosition();
            return;
        }
    }
    mOldestHeadPosition = mHeadPosition;
}

}  // namespace grim
