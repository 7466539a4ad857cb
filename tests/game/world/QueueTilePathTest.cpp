/*
 * Exercises QueueTilePath with straight tiles of length 4 on a path of 25 slots, while mReleased
 * records the tiles the path gives back. Add joins each tile to the end of the one before, GetTile
 * reads entries back by path index, and tiles are let go from the oldest end by overflow or on
 * request, or all together by Reset. Path indexes count on past the number of slots, so an index
 * already released or not yet built answers null.
 */
#include <gtest/gtest.h>

#include "game/world/QueueTilePath.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

class QueueTilePathTest : public test::WorldFixture {
protected:
    QueueTilePathTest() : mPath(25, [this](const QueueTilePath::TileRailPair& iPair) { mReleased.push_back(iPair.tile); }) {}

    // A fresh straight tile of length 4 to place.
    Tile& NewTile() {
        Tile& copy = mTemplate.Instantiate();
        return copy;
    }
    void AddTiles(int iCount) {
        for (int i = 0; i < iCount; ++i) {
            Tile& tile = NewTile();
            mPath.Add(tile, *tile.mainRail, nullptr);
        }
    }

    // mReleased is declared before mPath, so it is constructed first and destroyed last, and the
    // callback that writes into it has a live vector for as long as mPath exists.
    Tile& mTemplate = MakeTemplate("Straight", {{0, 0, 0}, {4, 0, 0}});
    std::vector<Tile*> mReleased;
    QueueTilePath mPath;
};

TEST_F(QueueTilePathTest, TilesJoinUpAndTheTwentySixthEntryReleasesTheFirst) {
    AddTiles(25);
    EXPECT_TRUE(mReleased.empty());
    Tile* first = mPath.GetTile(0)->tile;
    // Entry 24 starts after 24 tiles of 4 units, at 96, and ends at 100. Once entry 0 is gone the
    // oldest is entry 1, which spans 4 to 8.
    EXPECT_NEAR(mPath.GetTile(24)->tile->position().x, 96.0f, 1e-3f);
    EXPECT_NEAR(mPath.headPosition().x, 100.0f, 1e-3f);
    AddTiles(1);
    ASSERT_EQ(mReleased.size(), 1u);
    EXPECT_EQ(mReleased[0], first);
    EXPECT_EQ(mPath.headIndex(), 25);
    EXPECT_EQ(mPath.GetTile(0), nullptr);
    EXPECT_EQ(mPath.GetTile(25)->tile->pathIndex, 25);
    EXPECT_EQ(mPath.GetTile(26), nullptr) << "not built yet";
    EXPECT_EQ(mPath.GetOldestTileIndex(), 1);
    EXPECT_NEAR(mPath.oldestHeadPosition().x, 8.0f, 1e-3f);
}

TEST_F(QueueTilePathTest, AJunctionHoldsTwoIndexesAndGoesBackOnlyWithItsSecondEntry) {
    AddTiles(1);
    Tile& junction = NewTile();
    mPath.Add(junction, *junction.mainRail, nullptr);
    const glm::vec3 head = mPath.headPosition();
    mPath.AddDuplicate(junction, *junction.mainRail, nullptr);
    EXPECT_EQ(mPath.headPosition(), head);
    EXPECT_EQ(mPath.GetTile(1)->tile, &junction);
    EXPECT_EQ(mPath.GetTile(2)->tile, &junction);
    EXPECT_NE(mPath.GetTile(1), mPath.GetTile(2));
    AddTiles(1);
    // The bound is exclusive. The junction sits at 1 and 2, so stopping at 2 drops one of its
    // entries while the other still holds the tile. Stopping at 3 drops the second as well, and
    // the callback gets the junction once.
    mPath.ReleasTilesUpToIndex(2);
    EXPECT_EQ(mReleased.size(), 1u) << "the first tile only";
    mPath.ReleasTilesUpToIndex(3);
    ASSERT_EQ(mReleased.size(), 2u);
    EXPECT_EQ(mReleased[1], &junction);
}

TEST_F(QueueTilePathTest, TheNewestEntryIsNeverReleasedAsTheOldest) {
    AddTiles(1);
    EXPECT_FALSE(mPath.ReleaseOldestTile());
    EXPECT_TRUE(mPath.GetTile(0));
    AddTiles(9);
    EXPECT_TRUE(mPath.ReleaseOldestTile());
    EXPECT_EQ(mPath.GetOldestTileIndex(), 1);
    mPath.ReleasTilesUpToIndex(5);
    EXPECT_EQ(mReleased.size(), 5u);
    for (int index = 0; index < 10; ++index) EXPECT_EQ(mPath.GetTile(index) != nullptr, index >= 5) << index;
    EXPECT_EQ(mPath.GetTile(-1), nullptr);
}

TEST_F(QueueTilePathTest, AfterCuttingAFullPathTheOldestEntryIsHeldTwice) {
    AddTiles(25);
    Tile* oldest = mPath.GetTile(0)->tile;
    // The cut takes the head from 24 back to 23 and passes nothing to the callback.
    mPath.CutHead();
    EXPECT_EQ(mPath.headIndex(), 23);
    EXPECT_EQ(mPath.GetTile(23)->tile->pathIndex, 23);
    AddTiles(1);
    EXPECT_EQ(mPath.GetTile(24)->tile->pathIndex, 24) << "the dropped entry's index is given again";
    EXPECT_TRUE(mReleased.empty()) << "the same tile is still held by the slot before";
    AddTiles(1);
    ASSERT_EQ(mReleased.size(), 1u);
    EXPECT_EQ(mReleased[0], oldest);
}

TEST_F(QueueTilePathTest, AnOverriddenHeadPlacesTheNextTile) {
    AddTiles(2);
    mPath.OverrideBuildPosition({5, 0, 5}, 90.0f);
    Tile& tile = NewTile();
    mPath.Add(tile, *tile.mainRail, nullptr);
    EXPECT_EQ(tile.position(), glm::vec3(5, 0, 5));
    EXPECT_NEAR(tile.rotation().y, 90.0f, 1e-4f);
    // Turned by 90 degrees, the 4-unit rail runs towards negative z, so the head moves from z 5 to
    // z 1.
    EXPECT_NEAR(mPath.headPosition().z, 1.0f, 1e-3f);
    mPath.Reset();
    EXPECT_EQ(mReleased.size(), 3u);
    EXPECT_EQ(mPath.headIndex(), -1);
    EXPECT_EQ(mPath.headPosition(), glm::vec3(0.0f));
    EXPECT_EQ(mPath.GetOldestTileIndex(), 0);
}

}  // namespace
}  // namespace grim
