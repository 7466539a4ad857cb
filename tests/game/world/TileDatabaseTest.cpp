/*
 * Checks the real tile sets as loaded through Database::Tiles, and the TilePool that hands out
 * instances of them. The catalog tests go through every tile for its numbering, rails, lightmap
 * data and obstacle lanes, and for the names scripted blocks depend on. The pool tests follow
 * instances from pre-loading through GetTile and ReturnTile and back out again. Database::Tiles
 * and TilePool are reached as shared state, so each test initialises the database first, and the
 * pool after it where one is needed.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Database.h"
#include "game/world/MenuSetData.h"
#include "game/world/TilePool.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using TileDatabaseTest = test::WorldFixture;

// Headings compared the shorter way round (359.9995 is next to 0).
float AngleGap(float iA, float iB) { return std::abs(std::remainder(iA - iB, 360.0f)); }

TEST_F(TileDatabaseTest, ThePacksSetsLoadValidAndNumberedInManifestOrder) {
    LogCapture log;
    TileDatabase& tiles = Database::Tiles();
    tiles.Initialize(false);
    // Anything logged above Info while loading fails the test, even if the catalog looks complete
    // afterwards.
    for (const LogEntry& entry : log.entries()) {
        if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
    }
    const TileCatalog& catalog = tiles.catalog();
    ASSERT_EQ(catalog.sets().size(), 4u);
    EXPECT_EQ(catalog.sets()[0].first, "QV Forest");
    EXPECT_EQ(catalog.sets()[1].first, "QV Castle");
    EXPECT_EQ(catalog.sets()[2].first, "QV Road");
    EXPECT_EQ(catalog.sets()[3].first, "Menu Enviroment");
    int expected = 0;
    std::string previousSet;
    std::set<std::string> seenSets;
    for (const auto& [id, tile] : catalog.TilesDictionary) {
        // Ids have to start at 0 and run without a gap, since the counter moves on by one for each
        // tile.
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(tile->Id(), id);
        if (tile->Set != previousSet) {
            // A set's name is inserted when it differs from the tile before. For tiles in the
            // order Forest, Castle, Forest, the third insert finds the name already there and
            // fails.
            EXPECT_TRUE(seenSets.insert(tile->Set).second) << "a set's ids run together";
        }
        previousSet = tile->Set;
        EXPECT_EQ(tiles.GetTile(id), tile);
        std::string message;
        EXPECT_TRUE(tile->CheckValid(message)) << tile->tileName();
        EXPECT_TRUE(message.empty()) << message;
        EXPECT_TRUE(tiles.GetTileMaterial(*tile)) << tile->tileName();
    }
    // The counter now equals the number of tiles, which makes it the first id that is not in use.
    EXPECT_EQ(tiles.GetTile(expected), nullptr);
    for (const auto& [name, set] : catalog.sets()) {
        std::string message;
        EXPECT_TRUE(set->ValidateTileset(message)) << name << ": " << message;
        ASSERT_TRUE(set->data) << name;
        EXPECT_GT(set->data->fogEnd, set->data->fogStart) << name;
    }
    // The menu set has to carry the derived data type; plain SetData would make this cast null.
    EXPECT_TRUE(std::dynamic_pointer_cast<const MenuSetData>(catalog.FindSet("Menu Enviroment")->data));
}

TEST_F(TileDatabaseTest, RailsStartAtTheTileOriginAndTurnsEndAcross) {
    TileDatabase& tiles = Database::Tiles();
    tiles.Initialize(false);
    for (const auto& [id, tile] : tiles.catalog().TilesDictionary) {
        ASSERT_TRUE(tile->mainRail) << tile->tileName();
        // Set to a heading that no check below accepts, so a call that failed to write the angle
        // would be noticed: -1 is a full degree away from 0.
        float angle = -1.0f;
        const glm::vec3 start = tile->mainRail->GetPointAtLength(0.0f, angle);
        EXPECT_LT(glm::length(start), 1e-3f) << tile->tileName();
        EXPECT_LT(AngleGap(angle, 0.0f), 1e-2f) << tile->tileName();
        // Lightmap coordinates are matched to the mesh by vertex, so there must be exactly one for
        // each.
        EXPECT_EQ(tile->lightmapUV.size(), tile->sceneObject().GetComponent<MeshFilter>()->sharedMesh()->vertexCount()) << tile->tileName();
        if (const BezierCurve* left = tile->turnLeftRail.get()) {
            // The call is made for the heading it writes, and the returned point is not needed. A
            // left rail ends at 270 degrees and a right rail at 90, both a quarter turn from the
            // start heading of 0.
            left->GetPointAtLength(left->length(), angle);
            EXPECT_LT(AngleGap(angle, 270.0f), 1e-2f) << tile->tileName();
            EXPECT_GT(tile->leftTurnIntersectionLength, 0.0f);
            // The branch has to come before the end of the tile, or a runner would leave the main
            // rail without reaching it.
            EXPECT_LT(tile->leftTurnIntersectionLength, tile->length());
        }
        if (const BezierCurve* right = tile->turnRightRail.get()) {
            right->GetPointAtLength(right->length(), angle);
            EXPECT_LT(AngleGap(angle, 90.0f), 1e-2f) << tile->tileName();
            EXPECT_GT(tile->rightTurnIntersectionLength, 0.0f);
        }
        if (tile->type() == Tile::TileType::Obsticle) {
            EXPECT_EQ(tile->obstacleConfiguration.size(), 3u) << tile->tileName();
            // A car obstacle counts as blocking by itself, so a tile may state all three lanes as
            // Free and still pass.
            bool blocked = tile->HasCarObstacle();
            for (Tile::ObstacleConfiguration lane : tile->obstacleConfiguration) blocked = blocked || lane != Tile::ObstacleConfiguration::Free;
            EXPECT_TRUE(blocked) << tile->tileName() << " blocks no lane";
        }
    }
}

// The lanes each obstacle tile states are the ones its obstacles' colliders block.
TEST_F(TileDatabaseTest, ObstacleTilesStateTheLanesTheirCollidersBlock) {
    Database::Tiles().Initialize(false);
    int checked = 0;
    for (const auto& [id, tile] : Database::Tiles().catalog().TilesDictionary) {
        if (tile->type() != Tile::TileType::Obsticle) continue;
        // The baking runs on an instance, so the template keeps the values it was loaded with and
        // the two can be compared.
        Tile& copy = tile->Instantiate();
        copy.BakeObstacleStartPoint();
        EXPECT_EQ(copy.obstacleConfiguration, tile->obstacleConfiguration) << tile->tileName();
        EXPECT_NEAR(copy.obstacleStartPoint, tile->obstacleStartPoint, 0.05f) << tile->tileName();
        ++checked;
    }
    // Without this the test would pass on a catalog that has no obstacle tiles, as the loop would
    // then check nothing.
    EXPECT_GT(checked, 10);
}

TEST_F(TileDatabaseTest, EveryTileTheScriptedBlocksNameIsInItsSetAndKind) {
    using T = Tile::TileType;
    const struct {
        const char* set;
        T type;
        std::vector<std::string> names;
    } named[] = {
        {"QV Castle", T::Clean,
         {"castle_set_clean_tile_01", "castle_set_clean_tile_02", "castle_set_clean_tile_03", "castle_set_clean_tile_04", "castle_set_clean_tile_05"}},
        {"QV Castle", T::Obsticle,
         {"castle_set_jump_tile_03", "castle_set_slide_tile_02", "castle_set_slide_tile_03", "castle_set_axes_L_tile_05",
          "castle_set_barrier_R_tile_01", "castle_set_axes_R_tile_05"}},
        {"QV Castle", T::Turn, {"castle_set_turn_L_01", "castle_set_turn_R_01"}},
        {"QV Forest", T::Clean, {"forest_set_clean_tile_01", "forest_set_clean_tile_02", "forest_set_clean_tile_03"}},
        {"QV Forest", T::Obsticle, {"forest_set_jump_tile_01"}},
        {"QV Road", T::Obsticle, {"road_set_curve_tile_01", "road_set_curve_tile_02", "road_set_carObstacle_4"}},
        {"QV Road", T::Clean, {"road_set_clean_tile_01", "road_set_clean_tile_02"}},
    };
    Database::Tiles().Initialize(false);
    const TileCatalog& catalog = Database::Tiles().catalog();
    // The set and the list for the kind are asserted before use because both lookups can answer
    // null. A missing name is only expected, so one run reports every name that is absent.
    for (const auto& entry : named) {
        const TileCatalog::SetCollection* set = catalog.FindSet(entry.set);
        ASSERT_TRUE(set) << entry.set;
        const std::vector<Tile*>* tiles = (*set)[entry.type];
        ASSERT_TRUE(tiles) << entry.set;
        for (const std::string& name : entry.names) {
            EXPECT_TRUE(std::any_of(tiles->begin(), tiles->end(), [&](const Tile* iTile) { return iTile->sceneObject().name() == name; }))
                << name << " in " << entry.set;
        }
    }
    // No transition tile is named in the table; it is enough that a random draw from each set
    // finds one.
    for (const char* set : {"QV Castle", "QV Forest", "QV Road"}) EXPECT_TRUE(catalog.FindSet(set)->Random(T::Transition)) << set;
}

TEST_F(TileDatabaseTest, ThePoolHandsOutInstancesFirstInFirstOut) {
    Database::Tiles().Initialize(false);
    TilePool::Initialize();
    const TileCatalog& catalog = Database::Tiles().catalog();
    ASSERT_TRUE(catalog.FindSet("QV Forest") && catalog.FindSet("Menu Enviroment"));
    const Tile* clean = (*catalog.FindSet("QV Forest"))[Tile::TileType::Clean]->front();
    const Tile* transition = (*catalog.FindSet("QV Forest"))[Tile::TileType::Transition]->front();
    const Tile* menu = (*catalog.FindSet("Menu Enviroment"))[Tile::TileType::MenuEnviroment]->front();
    // Two copies of a Clean template wait in the pool after Initialize. Transition and menu
    // templates have none.
    EXPECT_EQ(TilePool::IdleCount(clean->Id()), 2u);
    EXPECT_EQ(TilePool::IdleCount(transition->Id()), 0u) << "transition tiles are made on demand";
    EXPECT_EQ(TilePool::IdleCount(menu->Id()), 0u);
    ASSERT_TRUE(mEngine.scene().FindRoot("Enviroment Root"));

    Tile* first = TilePool::GetTile(clean->Id());
    Tile* second = TilePool::GetTile(clean->Id());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->pathIndex, -1) << "pre-loaded instances wait released";
    EXPECT_FALSE(first->GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(first->transform().parent(), &mEngine.scene().FindRoot("Enviroment Root")->transform());
    EXPECT_TRUE(first->GetComponent<MeshRenderer>()->sharedMaterial());
    // The first two requests used up the pre-loaded copies, so this one finds the pool empty and
    // has to make a new instance.
    Tile* third = TilePool::GetTile(clean->Id());
    ASSERT_TRUE(third);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // The tiles go back in the order second, third, first and have to come out in that same order.
    // A pool that reused the latest return first would hand out the first tile here.
    TilePool::ReturnTile(*second);
    TilePool::ReturnTile(*third);
    TilePool::ReturnTile(*first);
    EXPECT_EQ(TilePool::GetTile(clean->Id()), second);
    EXPECT_EQ(TilePool::GetTile(clean->Id()), third);
    EXPECT_EQ(TilePool::GetTile(clean->Id()), first);
    LogCapture log;
    // An id that is not in the catalog gives null and an error, so callers can get null even from
    // an initialised pool.
    EXPECT_EQ(TilePool::GetTile(100000), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TilePool: no tile with id 100000 to instantiate."));
}

}  // namespace
// Beyond the two copies of the pre-load, the pool holds what the designer's draws can have out at
// once, so a run never makes a tile: the Clean tiles it repeats and the transition tiles. Making them
// draws nothing the game sees.
TEST_F(TileDatabaseTest, ThePoolIsReadiedForTheDesignersRepeatsAndTransitionsWithoutTouchingTheDraws) {
    Database::Tiles().Initialize(false);
    TilePool::Initialize();
    // The generator is seeded alike twice, and the first bits drawn after readying are compared
    // with the first bits after a bare seed. A single draw inside ReadyForDesigner would shift the
    // sequence and make them differ.
    Random::Shared().Seed(3);
    TilePool::ReadyForDesigner();
    const uint64_t afterReadying = Random::Shared().NextBits();
    Random::Shared().Seed(3);
    EXPECT_EQ(Random::Shared().NextBits(), afterReadying);

    const TileCatalog& catalog = Database::Tiles().catalog();
    for (const char* set : {"QV Castle", "QV Forest", "QV Road"}) {
        SCOPED_TRACE(set);
        const TileCatalog::SetCollection& collection = *catalog.FindSet(set);
        const struct {
            Tile::TileType kind;
            size_t copies;
        } kinds[] = {{Tile::TileType::Clean, TilePool::DesignerCleanCopies},
                     {Tile::TileType::Transition, TilePool::DesignerTransitionCopies},
                     {Tile::TileType::Obsticle, TilePool::PreLoadedCopies},
                     {Tile::TileType::Turn, TilePool::PreLoadedCopies}};
        for (const auto& entry : kinds) {
            ASSERT_TRUE(collection[entry.kind]);
            // The counts are totals, not additions: copies made by Initialize are included in the
            // Clean and Transition figures. Obstacle and turn tiles stay at the pre-loaded number.
            for (const Tile* tile : *collection[entry.kind]) EXPECT_EQ(TilePool::IdleCount(tile->Id()), entry.copies) << tile->tileName();
        }
    }

    // Every readied copy waits released, and handing them all out makes none.
    const Tile* clean = (*catalog.FindSet("QV Road"))[Tile::TileType::Clean]->front();
    // A set keeps each pointer once, so its size shows that no instance was handed out twice. The
    // idle count of 0 afterwards shows that all of them came from the waiting copies.
    std::set<Tile*> handedOut;
    for (size_t i = 0; i < TilePool::DesignerCleanCopies; ++i) {
        Tile* copy = TilePool::GetTile(clean->Id());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->pathIndex, -1);
        handedOut.insert(copy);
    }
    EXPECT_EQ(handedOut.size(), TilePool::DesignerCleanCopies);
    EXPECT_EQ(TilePool::IdleCount(clean->Id()), 0u);
    // Readying again tops the pool up to the same counts only.
    for (Tile* copy : handedOut) TilePool::ReturnTile(*copy);
    // All copies have been returned, so there is nothing to add. A call that made a full batch
    // each time would leave twice as many idle.
    TilePool::ReadyForDesigner();
    EXPECT_EQ(TilePool::IdleCount(clean->Id()), TilePool::DesignerCleanCopies);
}

}  // namespace grim
