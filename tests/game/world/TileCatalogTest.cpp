/*
 * Builds small tile catalogs from hand-made templates and checks how TileDatabase groups tiles
 * into sets and kinds, and which sets it accepts. Add and Data fill mTiles and mDatas, which
 * CreateCatalog turns into a catalog. Its last argument decides whether a set lacking a required
 * kind is kept or left out with an error.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/gameplay/StaticObstacle.h"
#include "game/world/TileDatabase.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

class TileCatalogTest : public test::WorldFixture {
protected:
    // A template of the kind in the set, numbered as the database would.
    Tile& Add(const std::string& iSet, Tile::TileType iType) {
        // The running number is part of the name, so the third tile added, in set A, is called "A
        // tile 2". The listing checked further down relies on this.
        Tile& tile = MakeTemplate(iSet + " tile " + std::to_string(mNext), {{0, 0, 0}, {4, 0, 0}});
        tile.Set = iSet;
        tile.mId = mNext;
        // The kind is never stored as such. Each case gives the tile the feature its kind is
        // recognised by: a flag, an obstacle or a turn rail. A tile with none of them counts as
        // Clean, which is why that kind needs no case.
        switch (iType) {
            case Tile::TileType::MenuEnviroment: tile.isMenuEnviroment = true; break;
            case Tile::TileType::Transition: tile.isSetTransition = true; break;
            case Tile::TileType::Obsticle: {
                SceneObject& child = tile.sceneObject().CreateInertChild("Rock");
                tile.obstacles.emplace_back(child.AddComponent<StaticObstacle>().get());
                break;
            }
            case Tile::TileType::Turn: tile.turnLeftRail = &MakeRail(tile.sceneObject(), "TurnLeftRail", {{3, 0, 0}, {3, 0, 3}}); break;
            default: break;
        }
        // The key and mId come from the same number, and mNext moves on after both are set. They
        // have to agree, since tiles are looked up by id.
        mTiles[mNext++] = &tile;
        return tile;
    }
    std::shared_ptr<const SetData> Data(const std::string& iName) {
        auto data = std::make_shared<SetData>();
        data->setName = iName;
        mDatas.push_back(data);
        return data;
    }

    int mNext = 0;
    std::map<int, Tile*> mTiles;
    std::vector<std::shared_ptr<const SetData>> mDatas;
    TileDatabase mTileDatabase;
};

TEST_F(TileCatalogTest, SetsAreValidatedByTheirFirstMissingKind) {
    using T = Tile::TileType;
    // An empty message marks a set that has to pass. The name picks the rule: "Menu Enviroment"
    // needs a menu tile and nothing else, while other sets need the four road kinds.
    const struct {
        std::string set;
        std::vector<T> kinds;
        std::string message;
    } cases[] = {
        {"Full", {T::Clean, T::Obsticle, T::Turn, T::Transition}, ""},
        {"No Turn", {T::Clean, T::Obsticle, T::Transition}, "Set doesn't have Turn tiles."},
        {"No Clean", {T::Turn, T::Obsticle, T::Transition}, "Set doesn't have Clean tiles."},
        {"No Obstacle", {T::Clean, T::Turn, T::Transition}, "Set doesn't have Obsticle tiles."},
        {"No Transition", {T::Clean, T::Obsticle, T::Turn}, "Set doesn't have Transitional tiles."},
        {"Menu Enviroment", {T::MenuEnviroment}, ""},
        {"Menu Enviroment", {T::Clean}, "Menu Set doesn't have MenuEnvironment tiles."},
    };
    for (const auto& entry : cases) {
        // Tiles and set data start afresh for each case, but mNext runs on. Ids therefore do not
        // begin at 0 in later cases, and the checks go by name and count.
        mTiles.clear();
        mDatas.clear();
        for (T kind : entry.kinds) Add(entry.set, kind);
        Data(entry.set);
        LogCapture log;
        const std::unique_ptr<TileCatalog> catalog = mTileDatabase.CreateCatalog(mTiles, mDatas, false);
        EXPECT_EQ(catalog->FindSet(entry.set) != nullptr, entry.message.empty()) << entry.set;
        EXPECT_EQ(catalog->TilesDictionary.size(), entry.kinds.size()) << "every tile stays in the dictionary";
        if (!entry.message.empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "TileDatabase: Unable to validate tileset " + entry.set + ". Validation message: " + entry.message))
                << entry.set;
            // Ignoring validity keeps the set.
            EXPECT_TRUE(mTileDatabase.CreateCatalog(mTiles, mDatas, true)->FindSet(entry.set));
        }
    }
}

TEST_F(TileCatalogTest, KindsKeepTheirTilesInIdOrderAndEmptyKindsHaveNone) {
    Tile& clean1 = Add("A", Tile::TileType::Clean);
    Add("B", Tile::TileType::Clean);
    Tile& clean2 = Add("A", Tile::TileType::Clean);
    Add("A", Tile::TileType::Turn);
    Data("A");
    Data("B");
    // Validity is ignored because neither set is complete: A has no obstacle or transition tile,
    // and B has a single Clean one.
    const std::unique_ptr<TileCatalog> catalog = mTileDatabase.CreateCatalog(mTiles, mDatas, true);
    ASSERT_EQ(catalog->sets().size(), 2u);
    EXPECT_EQ(catalog->sets()[0].first, "A");
    const TileCatalog::SetCollection& set = *catalog->FindSet("A");
    ASSERT_TRUE(set[Tile::TileType::Clean]);
    EXPECT_EQ(*set[Tile::TileType::Clean], (std::vector<Tile*>{&clean1, &clean2}));
    // A kind without tiles answers a null pointer, not an empty list, so callers have to test it
    // before going through the tiles.
    EXPECT_EQ(set[Tile::TileType::Obsticle], nullptr);
    EXPECT_EQ(set.Random(Tile::TileType::Obsticle), nullptr);
    // Set A holds ids 0, 2 and 3. Id 1 belongs to B, which makes three tiles here and four in the
    // catalog.
    EXPECT_EQ(set.tileCount, 3);
    EXPECT_EQ(catalog->tilesCount(), 4);
    EXPECT_EQ(set.data->setName, "A");
    // Draws stay within the kind.
    for (int i = 0; i < 50; ++i) {
        Tile* drawn = set.Random(Tile::TileType::Clean);
        EXPECT_TRUE(drawn == &clean1 || drawn == &clean2);
    }
    const std::string listing = catalog->ToString();
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means the listing begins with this text. What follows for the other kinds and set B is left
    // open.
    EXPECT_EQ(listing.rfind("**Tile Catalog**\n\nTotal Sets: 2\nTotal Tiles: 4\n\nSet (A)\n Type Clean\n  0 A tile 0\n  2 A tile 2\n Type Obsticle\n  Empty.\n", 0),
              0u)
        << listing;
}

}  // namespace
}  // namespace grim
