/*
 * Checks the tile sequences that LayPathBlock produces for the tutorial's path blocks. Lay runs
 * one block over the loaded catalog and records every callback, and Describe turns a tile's
 * instructions into a short string, so that a whole block can be compared with a table entry by
 * entry. Further tests cover the block that draws its tiles at random, values outside the table,
 * and a small handmade catalog whose tiles go on to a real PathDesigner. The order of the
 * callbacks matters throughout, since it is the order in which the tiles are laid.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/ChangeTilesetInstruction.h"
#include "game/world/Database.h"
#include "game/world/ForcePickups.h"
#include "game/world/InstructionBroadcastTrigger.h"
#include "game/world/PathDesigner.h"
#include "game/world/TileCatalog.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using Kind = Tile::TileType;
using Block = TutorialController::PathDesignerOverride;

// One queued tile: what the block asked for, read back into comparable text.
struct Queued {
    // Null when the catalog has no tile of the wanted name under the wanted kind. The callback is
    // still made for it, so check this before use.
    Tile* tile;
    // A null array differs from an empty one: Describe gives "-" for the first and an empty string
    // for the second.
    InstructionArray instructions;
};

// The instructions of one tile as letters: N NoPickups, T the trigger (with its id checked), L/C/R a
// forced coin line, and ">set" a tile-set change; "-" for no array at all.
std::string Describe(const InstructionArray& iInstructions, int iTriggerId) {
    if (!iInstructions) return "-";
    std::string text;
    // The array's order is kept, so "N,T" and "T,N" do not match and the table pins the order too.
    // A change to the road set followed by NoPickups and the trigger reads ">QV Road,N,T".
    for (const auto& instruction : *iInstructions) {
        if (!text.empty()) text.append(",");
        switch (instruction->type()) {
            case Instruction::Type::NoPickups: text.append("N"); break;
            case Instruction::Type::BroadcastTrigger:
                // The type has already been tested, which is what makes the unchecked cast valid.
                // A trigger with another id gives "T?", which matches no expected string.
                text.append(static_cast<const InstructionBroadcastTrigger&>(*instruction).triggerId == iTriggerId ? "T" : "T?");
                break;
            case Instruction::Type::ForcePickups: {
                const auto lane = static_cast<const ForcePickups&>(*instruction).lane;
                // Any lane that is neither Left nor Right reads as C.
                text.append(lane == ForcePickups::Lane::Left ? "L" : lane == ForcePickups::Lane::Right ? "R" : "C");
                break;
            }
            case Instruction::Type::ChangeTilesetInstruction:
                text.append(">").append(static_cast<const ChangeTilesetInstruction&>(*instruction).TilesetName);
                break;
            // An instruction that the table has no letter for still leaves a mark, so an
            // unexpected one fails the comparison instead of slipping through.
            default: text.append("?"); break;
        }
    }
    return text;
}

class TutorialPathBlockTest : public test::WorldFixture {
protected:
    // Lay reads the shared catalog, so it has to be filled before the first test body runs.
    TutorialPathBlockTest() { Database::Tiles().Initialize(false); }

    std::vector<Queued> Lay(Block iBlock, const TutorialController::BroadcastTriggerPtr& iTrigger) {
        std::vector<Queued> queued;
        // The callback writes into a local vector by reference. That works because LayPathBlock
        // makes all its calls before it returns, and it leaves the entries in call order.
        TutorialController::LayPathBlock(iBlock, Database::Tiles().catalog(), [&queued](Tile* iTile, InstructionArray iInstructions) {
            queued.push_back({iTile, std::move(iInstructions)});
        }, iTrigger);
        return queued;
    }
};

// Nothing here depends on the number itself, only on the same id being given to the trigger and to
// Describe.
constexpr int TriggerId = -123456;

struct ExpectedTile {
    const char* set;
    Kind type;
    const char* name;  // "" for a random pick of the type
    // In every entry of the table, the string without a trigger is the one with it minus the T;
    // the other instructions keep their order.
    const char* withTrigger;
    const char* withoutTrigger;
};

struct BlockCase {
    Block block;
    std::vector<ExpectedTile> tiles;
};

TEST_F(TutorialPathBlockTest, EveryBlockQueuesItsNamedTilesOfThePackWithTheirInstructionsInOrder) {
    const char* C = "QV Castle";
    const char* F = "QV Forest";
    const char* R = "QV Road";
    // The trigger sits on the first tile of every block, so it appears once however long the block
    // is. It usually follows N, but ForestFiller has it in front, and where a tile-set change is
    // present its place varies too, so copy the order exactly when adding a block. In
    // ForestTransition and MonsterTransitionOne the change rides on the transition tile and the
    // tiles after it come from the new set. GyroSequence forces coins left on two tiles, leaves
    // one tile without pickups, then forces them right on two.
    const std::vector<BlockCase> cases{
        {Block::JumpSequenceOne,
         {{C, Kind::Clean, "castle_set_clean_tile_04", "N,T", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_03", "N", "N"}}},
        {Block::JumpSequenceTwo,
         {{C, Kind::Obsticle, "castle_set_jump_tile_03", "N,T", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "N", "N"}}},
        {Block::SlideSequence,
         {{C, Kind::Obsticle, "castle_set_slide_tile_02", "N,T", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"}}},
        {Block::ForestTransition,
         {{C, Kind::Clean, "castle_set_clean_tile_02", "N,T", "N"},
          {C, Kind::Transition, "", ">QV Forest", ">QV Forest"},
          {F, Kind::Clean, "forest_set_clean_tile_01", "-", "-"},
          {F, Kind::Clean, "forest_set_clean_tile_03", "-", "-"},
          {F, Kind::Clean, "forest_set_clean_tile_02", "-", "-"},
          {F, Kind::Obsticle, "forest_set_jump_tile_01", "-", "-"}}},
        {Block::Resurrection, {{C, Kind::Clean, "castle_set_clean_tile_03", "N,T", "N"}}},
        {Block::GyroSequence,
         {{C, Kind::Clean, "castle_set_clean_tile_03", "N,T", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "L", "L"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "L", "L"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "R", "R"},
          {C, Kind::Clean, "castle_set_clean_tile_04", "R", "R"}}},
        {Block::TurnRightSequence,
         {{C, Kind::Turn, "castle_set_turn_R_01", "N,T", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_03", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"}}},
        {Block::TurnLeftSequence,
         {{C, Kind::Turn, "castle_set_turn_L_01", "N,T", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_03", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"}}},
        {Block::MonsterTransitionOne,
         {{C, Kind::Transition, "", ">QV Road,N,T", ">QV Road,N"}, {R, Kind::Obsticle, "road_set_curve_tile_01", "N", "N"}}},
        {Block::MonsterTransitionTwo,
         {{R, Kind::Obsticle, "road_set_curve_tile_02", "N,T", "N"}, {R, Kind::Transition, "", ">QV Forest,N", ">QV Forest,N"}}},
        {Block::ForestFiller,
         {{F, Kind::Clean, "forest_set_clean_tile_02", "T,N", "N"}, {F, Kind::Clean, "forest_set_clean_tile_03", "N", "N"}}},
        {Block::RoadObstacleRange,
         {{R, Kind::Obsticle, "road_set_curve_tile_01", "N,T", "N"},
          {R, Kind::Obsticle, "road_set_carObstacle_4", "N", "N"},
          {R, Kind::Obsticle, "road_set_curve_tile_02", "N", "N"}}},
        {Block::RoadFiller,
         {{R, Kind::Clean, "road_set_clean_tile_01", "N,T", "N"},
          {R, Kind::Clean, "road_set_clean_tile_02", "N", "N"},
          {R, Kind::Clean, "road_set_clean_tile_01", "N", "N"},
          {R, Kind::Clean, "road_set_clean_tile_02", "N", "N"},
          {R, Kind::Clean, "road_set_clean_tile_01", "N", "N"},
          {R, Kind::Clean, "road_set_clean_tile_02", "N", "N"},
          {R, Kind::Clean, "road_set_clean_tile_01", "N", "N"}}},
        {Block::CastleObstacleRange,
         {{C, Kind::Obsticle, "castle_set_slide_tile_02", "N,T", "N"},
          {C, Kind::Obsticle, "castle_set_slide_tile_03", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_01", "N", "N"},
          {C, Kind::Obsticle, "castle_set_axes_L_tile_05", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_01", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_02", "N", "N"},
          {C, Kind::Obsticle, "castle_set_barrier_R_tile_01", "N", "N"},
          {C, Kind::Clean, "castle_set_clean_tile_01", "N", "N"},
          {C, Kind::Obsticle, "castle_set_axes_R_tile_05", "N", "N"}}},
        {Block::CastleTransition, {{F, Kind::Transition, "", "N,T,>QV Forest", "N,>QV Forest"}}},
    };
    const auto trigger = std::make_shared<const InstructionBroadcastTrigger>(TriggerId);
    for (const BlockCase& entry : cases) {
        // Each block is laid twice, because a null trigger must drop only the T and leave the
        // tiles and the other instructions as they are.
        for (const bool withTrigger : {true, false}) {
            const std::vector<Queued> queued = Lay(entry.block, withTrigger ? trigger : nullptr);
            const std::string label = std::string("block ") + std::to_string(static_cast<int>(entry.block)) + (withTrigger ? " with" : " without") + " trigger";
            // This has to stop the test, since the loop below uses the same index for both lists
            // and a longer queue would read past the expected tiles.
            ASSERT_EQ(queued.size(), entry.tiles.size()) << label;
            for (size_t i = 0; i < queued.size(); ++i) {
                const ExpectedTile& expected = entry.tiles[i];
                // A null tile ends the test here, before the checks below read through the
                // pointer.
                ASSERT_TRUE(queued[i].tile) << label << ", tile " << i << " " << expected.name << " is missing from the pack";
                EXPECT_EQ(queued[i].tile->Set, expected.set) << label << ", tile " << i;
                EXPECT_EQ(queued[i].tile->type(), expected.type) << label << ", tile " << i;
                // The entries without a name are the Transition tiles; for those only the set and
                // the type are compared.
                if (*expected.name) {
                    EXPECT_EQ(queued[i].tile->tileName(), expected.name) << label << ", tile " << i;
                }
                EXPECT_EQ(Describe(queued[i].instructions, TriggerId), withTrigger ? expected.withTrigger : expected.withoutTrigger) << label << ", tile " << i;
            }
        }
    }
}

// The filler has no fixed sequence, so the test checks what holds for every draw: four tiles, the
// castle set, the Clean type and one of three names. The names gathered over all seeds then show
// that each of the three can come up.
TEST_F(TutorialPathBlockTest, TheCastleFillerDrawsFourCleanCastleTilesOfThreeNamesIndependently) {
    const std::set<std::string> allowed{"castle_set_clean_tile_01", "castle_set_clean_tile_02", "castle_set_clean_tile_05"};
    std::set<std::string> seen;
    bool repeated = false;
    const auto trigger = std::make_shared<const InstructionBroadcastTrigger>(TriggerId);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws repeatable, so a run that passes keeps passing as long as the
        // drawing code stays the same.
        Random::Shared().Seed(seed);
        // Even seeds pass a trigger and odd ones pass none, which covers both forms without a
        // second loop.
        const std::vector<Queued> queued = Lay(Block::CastleFiller, seed % 2 == 0 ? trigger : nullptr);
        ASSERT_EQ(queued.size(), 4u);
        std::set<std::string> names;
        for (size_t i = 0; i < queued.size(); ++i) {
            ASSERT_TRUE(queued[i].tile);
            EXPECT_EQ(queued[i].tile->Set, "QV Castle");
            EXPECT_EQ(queued[i].tile->type(), Kind::Clean);
            EXPECT_TRUE(allowed.count(queued[i].tile->tileName())) << queued[i].tile->tileName();
            names.insert(queued[i].tile->tileName());
            seen.insert(queued[i].tile->tileName());
            // The trigger is expected on the first tile of an even seed only: seed 2 gives "N,T",
            // "N", "N", "N", and seed 3 gives "N" four times.
            EXPECT_EQ(Describe(queued[i].instructions, TriggerId), i == 0 && seed % 2 == 0 ? "N,T" : "N");
        }
        repeated = repeated || names.size() < 4;
    }
    // Twenty seeds of four draws make 80 picks. Equality fails both when a name never comes up and
    // when one outside the list does.
    EXPECT_EQ(seen, allowed);
    EXPECT_TRUE(repeated) << "four draws from three names repeat one";
}

TEST_F(TutorialPathBlockTest, AKindOutsideTheTableThrowsAndQueuesNothing) {
    // The cast below carries these numbers into the enum without any check, so refusing them is
    // left to LayPathBlock.
    for (const int value : {0, 17, -1}) {
        std::vector<Queued> queued;
        EXPECT_THROW(queued = Lay(static_cast<Block>(value), nullptr), ArgumentOutOfRangeError) << value;
        EXPECT_TRUE(queued.empty());
    }
}

// A set whose jump tile is filed under Clean: the block asks for it under Obsticle, finds nothing,
// and the designer refuses the null tile; the block goes on with its next tile.
TEST_F(TutorialPathBlockTest, ANameUnderAnotherKindIsANullTileThatTheDesignerRefuses) {
    Tile& misfiled = MakeTemplate("castle_set_jump_tile_03", {{0, 0, 0}, {4, 0, 0}});
    Tile& clean = MakeTemplate("castle_set_clean_tile_02", {{0, 0, 0}, {4, 0, 0}});
    misfiled.Set = clean.Set = "QV Castle";
    // The ids have to agree with the keys given to TilesDictionary further down.
    misfiled.mId = 1;
    clean.mId = 2;
    misfiled.InitializeTile();
    clean.InitializeTile();
    TileCatalog::SetCollection::TypeCollection kinds;
    // Only the Clean slot is filled, and the name of the jump tile does not matter for that. A
    // request for it under Obsticle therefore finds nothing. The vector holds plain pointers and
    // does not own the tiles.
    kinds[static_cast<size_t>(Kind::Clean)] = std::make_unique<std::vector<Tile*>>(std::vector<Tile*>{&misfiled, &clean});
    auto data = std::make_shared<SetData>();
    data->setName = "QV Castle";
    TileCatalog catalog;
    catalog.AddSet("QV Castle", std::make_unique<TileCatalog::SetCollection>(kinds, data));
    catalog.TilesDictionary = {{1, &misfiled}, {2, &clean}};

    PathDesigner designer(catalog);
    // The capture must exist before the block is laid, because the errors are logged during the
    // callbacks.
    LogCapture log;
    TutorialController::LayPathBlock(Block::JumpSequenceTwo, catalog, [&designer](Tile* iTile, InstructionArray iInstructions) {
        designer.EnqueueTile(iTile, std::move(iInstructions));
    }, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Path Designer: Can't Enqueue null tile!"));
    EXPECT_EQ(designer.queuedCount(), 1u) << "only castle_set_clean_tile_02 is found; the tile_04s are missing too";
    // JumpSequenceTwo asks for four tiles: the jump tile, clean_tile_02 and clean_tile_04 twice.
    // One is found, and the other three each log an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace grim
