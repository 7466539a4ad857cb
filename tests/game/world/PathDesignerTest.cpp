/*
 * Draws long runs of tiles from PathDesigner and checks the order, sets, lengths and instructions
 * that come out. A session queues its opening tile at once; after that, a request that finds the
 * queue empty designs a whole block, hands out its first tile and leaves the rest queued, so the
 * tests follow queuedCount to find where a block ends. Set changes depend on the road designed so
 * far, and milestones on the unscaled clock as well, which is why the helper can move the clock
 * before each request. The later tests cover data that cannot supply a tile and the predefined
 * sequences of the debug mode.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/world/Database.h"
#include "game/framework/SessionConfig.h"
#include "game/world/ChangeTilesetInstruction.h"
#include "game/world/PathDesigner.h"
#include "tests/game/world/WorldFixture.h"

namespace grim {
namespace {

using Kind = Tile::TileType;

class PathDesignerTest : public test::WorldFixture {
protected:
    // The tile database must be filled here, before a session starts, because the designer draws
    // its opening tile as soon as the session is initialized.
    PathDesignerTest() { Database::Tiles().Initialize(false); }

    // The ability sets the head start of the run, and with it how early other tile sets become
    // eligible. None starts from zero.
    void StartSession(DefaultStats::Ability iAbility = DefaultStats::Ability::None) {
        mDesigner.InitializeSession(std::make_shared<SessionConfig>(1, nullptr, nullptr, iAbility, DefaultStats::Ability::None), nullptr);
    }
    // The next design entry with its template; the unscaled clock moves on by iSeconds first.
    std::pair<Tile*, InstructionArray> Next(float iSeconds = 0.0f) {
        // The clock moves before the request so that the design already sees the new time. With
        // the default of 0 it stands still, which the frozen milestone check relies on.
        if (iSeconds > 0.0f) mEngine.time().Advance(iSeconds);
        const PathDesigner::DesignIdInstructions design = mDesigner.GetNextDesignInstruction();
        Tile* tile = Database::Tiles().GetTile(design.Id);
        // An ASSERT cannot be used in a function that returns a value, so a missing template is
        // reported here and the caller still receives the null tile.
        EXPECT_TRUE(tile) << "id " << design.Id;
        return {tile, design.Instructions};
    }
    const TileCatalog& catalog() { return Database::Tiles().catalog(); }

    PathDesigner mDesigner{Database::Tiles().catalog()};
};

TEST_F(PathDesignerTest, ARunOpensWithOneTransitionValidCleanForestTile) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Draws come from the shared generator, so it is seeded before the session starts: the
        // opening tile is already drawn inside StartSession.
        Random::Shared().Seed(seed);
        StartSession();
        EXPECT_EQ(mDesigner.activeTileSet(), "QV Forest");
        ASSERT_EQ(mDesigner.queuedCount(), 1u);
        auto [tile, instructions] = Next();
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->type(), Kind::Clean);
        EXPECT_EQ(tile->Set, "QV Forest");
        EXPECT_FALSE(tile->shouldNotSpawnWithTransition);
        EXPECT_FALSE(instructions);
        EXPECT_EQ(mDesigner.GetSetLoopCount("QV Forest"), 1);
        // The session is shut down inside the loop so that each seed begins without a queue or an
        // active set left over from the one before.
        mDesigner.Shutdown();
        EXPECT_EQ(mDesigner.activeTileSet(), "");
    }
}

TEST_F(PathDesignerTest, ABasicBlockAlternatesCleanAndObstacleTilesAndEndsAtAJunction) {
    for (uint64_t seed : {11u, 12u, 13u, 14u}) {
        Random::Shared().Seed(seed);
        StartSession();
        Next();
        // The first Next took the opening tile and emptied the queue, so this one makes the
        // designer lay a new block. The loop below then collects what is left of it.
        std::vector<Tile*> block{Next().first};
        while (mDesigner.queuedCount() > 0) block.push_back(Next().first);
        ASSERT_GE(block.size(), 4u);
        ASSERT_LE(block.size(), 10u);
        EXPECT_EQ(block.back()->type(), Kind::Turn);
        // The last tile is left out because it is the junction. A block of four runs Clean,
        // Obsticle, Clean, Turn: even places are clean, odd ones hold an obstacle, and the Turn
        // takes whichever place comes last.
        for (size_t i = 0; i + 1 < block.size(); ++i) {
            EXPECT_EQ(block[i]->type(), i % 2 == 0 ? Kind::Clean : Kind::Obsticle) << "seed " << seed << " tile " << i;
            EXPECT_EQ(block[i]->Set, "QV Forest");
        }
        mDesigner.Shutdown();
    }
}

TEST_F(PathDesignerTest, NonRepeatingDrawsNeverGiveTheSameTileTwiceInARow) {
    StartSession();
    for (Kind kind : {Kind::Clean, Kind::Obsticle}) {
        // The null start lets the first draw of each kind pass, as there is no earlier tile of
        // that kind to compare it with.
        Tile* previous = nullptr;
        for (int i = 0; i < 200; ++i) {
            Tile* tile = mDesigner.GetRandomNonRepeatingTile("QV Castle", kind);
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->type(), kind);
            EXPECT_NE(tile, previous);
            previous = tile;
        }
    }
    // The transition-valid draw shares the kind's last id and also passes over flagged tiles.
    Tile* previous = mDesigner.GetRandomNonRepeatingTile("QV Castle", Kind::Clean);
    for (int i = 0; i < 200; ++i) {
        Tile* valid = mDesigner.GetRandomNonRepeatingTransitionValidTile("QV Castle", Kind::Clean);
        EXPECT_FALSE(valid->shouldNotSpawnWithTransition);
        EXPECT_NE(valid, previous);
        previous = valid;
    }
}

TEST_F(PathDesignerTest, TheSetChangesAfterOneHundredFiftyUnitsWhenAnotherSetIsEligible) {
    // A head start of 1500 makes every set eligible from the first change.
    StartSession(DefaultStats::Ability::StartRunFrom3000);
    std::vector<std::pair<Tile*, InstructionArray>> road;
    while (road.size() < 400) road.push_back(Next(1.0f));
    size_t transition = 0;
    while (transition < road.size() && road[transition].first->type() != Kind::Transition) ++transition;
    ASSERT_LT(transition, road.size());
    // Besides checking the length of the lead-in, this guards the index arithmetic below:
    // transition is unsigned, and transition - 3 would wrap round to a huge index if it were
    // smaller than 3.
    ASSERT_GE(transition, 3u);
    float forest = 0.0f;
    // The three tiles leading up to the transition belong to the change itself and are left out of
    // the sum. With the transition at index 12, tiles 0 to 8 are added and tiles 9, 10 and 11 are
    // the Clean, Obsticle, Clean lead-in checked next.
    for (size_t i = 0; i + 3 < transition; ++i) forest += road[i].first->length();
    EXPECT_GE(forest, 150.0f);
    EXPECT_EQ(road[transition - 3].first->type(), Kind::Clean);
    EXPECT_EQ(road[transition - 2].first->type(), Kind::Obsticle);
    EXPECT_EQ(road[transition - 1].first->type(), Kind::Clean);
    // The clean tiles on both sides of a transition must not carry the flag; the first tile of the
    // new set is held to the same rule below.
    EXPECT_FALSE(road[transition - 1].first->shouldNotSpawnWithTransition);
    for (size_t i = transition - 3; i <= transition; ++i) EXPECT_EQ(road[i].first->Set, "QV Forest");
    // The cast relies on the type asked for in the search. A search that finds nothing gives null,
    // which the assertion below catches before the name is read.
    const auto* change = static_cast<const ChangeTilesetInstruction*>(FindInstruction(road[transition].second, Instruction::Type::ChangeTilesetInstruction));
    ASSERT_TRUE(change);
    EXPECT_NE(change->TilesetName, "QV Forest");
    EXPECT_NE(change->TilesetName, "Menu Enviroment");
    const Tile* first = road[transition + 1].first;
    EXPECT_EQ(first->Set, change->TilesetName);
    EXPECT_EQ(first->type(), Kind::Clean);
    EXPECT_FALSE(first->shouldNotSpawnWithTransition);
    EXPECT_GE(mDesigner.GetSetLoopCount(change->TilesetName), 1);
}

TEST_F(PathDesignerTest, WithOnlyTheActiveSetEligibleTheSetStays) {
    StartSession();
    float designed = 0.0f;
    std::string firstOther;
    float changedAt = 0.0f;
    // The loop ends at the first tile from another set. 600 tiles is a limit that keeps a designer
    // stuck in the forest from running on; firstOther would then stay empty and fail the
    // comparison.
    for (int i = 0; i < 600 && firstOther.empty(); ++i) {
        auto [tile, instructions] = Next(1.0f);
        if (tile->Set != "QV Forest") {
            firstOther = tile->Set;
            // The road is measured before this tile's own length is added, so changedAt is the
            // point where the new set begins.
            changedAt = designed;
        }
        designed += tile->length();
    }
    // The castle needs 300 units of road and the road set 600: the first change happens past 300.
    EXPECT_EQ(firstOther, "QV Castle");
    EXPECT_GE(changedAt, 300.0f);
}

TEST_F(PathDesignerTest, MilestonesComeEveryTwoHundredUnitsAndNeverWithinFiveSeconds) {
    StartSession();
    float designed = 0.0f;
    std::vector<float> milestones;
    for (int i = 0; i < 500; ++i) {
        // One second passes per tile, so the five-second spacing holds a milestone back by a few
        // tiles at most and the distance rule can be seen at work.
        auto [tile, instructions] = Next(1.0f);
        if (FindInstruction(instructions, Instruction::Type::MileStonePickup)) {
            milestones.push_back(designed);
            EXPECT_EQ(tile->type(), Kind::Clean);
        }
        designed += tile->length();
    }
    ASSERT_GE(milestones.size(), 3u);
    // The milestone at index i may not come before 200 x (i + 1) units: the first at 200 or later,
    // the second at 400 or later. A late one is fine, because it has to wait for a clean tile and
    // for the clock.
    for (size_t i = 0; i < milestones.size(); ++i) EXPECT_GE(milestones[i], 200.0f * static_cast<float>(i + 1)) << i;
    EXPECT_EQ(mDesigner.pathStats()->totalMaileStones, static_cast<int>(milestones.size()));

    // With the clock standing still the second milestone never comes.
    mDesigner.Shutdown();
    StartSession();
    int frozen = 0;
    // Next is called without seconds, so distance alone grows. One milestone may still come, but
    // the next would need five seconds to pass since it.
    for (int i = 0; i < 500; ++i) frozen += FindInstruction(Next().second, Instruction::Type::MileStonePickup) ? 1 : 0;
    EXPECT_LE(frozen, 1);
}

TEST_F(PathDesignerTest, AResurrectionQueuesTwoCleanFillerTilesThatCount) {
    StartSession();
    Next();
    Next();
    // Reading the distance before the reset makes the two fillers the whole difference, whether
    // they are counted when they are queued or when they are handed out.
    const float before = mDesigner.pathStats()->totalDistance();
    mDesigner.ResurrectionReset(true);
    // The second Next left the rest of a block in the queue, at least three tiles of it. A count
    // of exactly two shows that the reset dropped those before it queued the fillers.
    ASSERT_EQ(mDesigner.queuedCount(), 2u);
    float fillers = 0.0f;
    for (int i = 0; i < 2; ++i) {
        Tile* tile = Next().first;
        EXPECT_EQ(tile->type(), Kind::Clean);
        EXPECT_EQ(tile->Set, "QV Forest");
        fillers += tile->length();
    }
    EXPECT_FLOAT_EQ(mDesigner.pathStats()->totalDistance(), before + fillers);
    // Without fillers the reset leaves an empty queue and an empty coin bank, so the next request
    // starts a fresh block.
    mDesigner.ResurrectionReset(false);
    EXPECT_EQ(mDesigner.queuedCount(), 0u);
    EXPECT_EQ(mDesigner.pickUpDesigner().avalibeCoinsForSpawn(), 0);
}

TEST_F(PathDesignerTest, EverySetLoadsValidAndThousandsOfTilesAreDesignedForEverySeed) {
    for (const auto& [name, set] : catalog().sets()) {
        std::string message;
        EXPECT_TRUE(set->ValidateTileset(message)) << name << ": " << message;
    }
    for (uint64_t seed : {1u, 7u, 42u, 1234u, 99991u, 0xDEADBEEFu}) {
        Random::Shared().Seed(seed);
        // The capture opens before the session does, so errors logged while the opening tile is
        // drawn count as well.
        LogCapture log;
        // The even seeds, 42 and 1234, run with the 1500 head start and the odd ones without it,
        // so both ways into the set changes are covered.
        StartSession(seed % 2 == 0 ? DefaultStats::Ability::StartRunFrom1500 : DefaultStats::Ability::None);
        std::set<std::string> sets;
        int turns = 0;
        // 4000 tiles at half a second each stand for 2000 s of clock time, enough for each seed to
        // pass through all three playable sets.
        for (int i = 0; i < 4000; ++i) {
            auto [tile, instructions] = Next(0.5f);
            ASSERT_TRUE(tile) << "seed " << seed;
            EXPECT_NE(tile->Set, "Menu Enviroment");
            sets.insert(tile->Set);
            turns += tile->type() == Kind::Turn ? 1 : 0;
        }
        EXPECT_EQ(sets.size(), 3u) << "seed " << seed;
        EXPECT_GT(turns, 100) << "seed " << seed;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "seed " << seed;
        mDesigner.Shutdown();
    }
}

TEST_F(PathDesignerTest, DataThatCannotSettleADrawIsLoggedInsteadOfHanging) {
    // A set whose Clean tiles are all kept away from transitions.
    std::map<int, Tile*> tiles;
    std::vector<Tile*> made;
    for (int i = 0; i < 2; ++i) {
        Tile& tile = MakeTemplate("flagged " + std::to_string(i), {{0, 0, 0}, {5, 0, 0}});
        tile.Set = "Flagged";
        // The id must match the map key: the designer hands out ids, and the catalog turns them
        // back into tiles.
        tile.mId = i;
        tile.shouldNotSpawnWithTransition = true;
        tiles[i] = &tile;
    }
    auto data = std::make_shared<SetData>();
    data->setName = "Flagged";
    std::unique_ptr<TileCatalog> small = Database::Tiles().CreateCatalog(tiles, {data}, true);
    PathDesigner designer(*small);
    LogCapture log;
    // No tile meets the condition, so the draw has to give up, log, and settle for one that breaks
    // it. Either of the two is accepted, as the choice between them is random.
    Tile* tile = designer.GetRandomNonRepeatingTransitionValidTile("Flagged", Kind::Clean);
    EXPECT_TRUE(tile == tiles[0] || tile == tiles[1]);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathDesigner: set Flagged has no tile of kind 0 that may follow the last one next to a transition."));
    // An unknown set has nothing to fall back on, so here the result is null and callers must be
    // ready for it.
    EXPECT_EQ(designer.GetRandomNonRepeatingTransitionValidTile("Missing", Kind::Clean), nullptr);
}

TEST_F(PathDesignerTest, ACatalogThatCannotSupplyADesignIsLoggedAndGivesNoTile) {
    TileCatalog empty;
    PathDesigner designer(empty);
    LogCapture log;
    designer.InitializeSession(std::make_shared<SessionConfig>(), nullptr);
    // Three requests in a row show that the designer answers with id -1 each time instead of
    // looping in search of a tile that the empty catalog cannot give.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(designer.GetNextDesignInstruction().Id, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Path Designer: Can't Enqueue null tile!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathDesigner: Design of the next block queued no tile; a tile of QV Forest stands in."));
    // Outside a session nothing is designed.
    designer.Shutdown();
    EXPECT_EQ(designer.GetNextDesignInstruction().Id, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathDesigner: Request for a tile outside a session."));
}

// The development mode: the options asset (shared, as loaded) asks for a predefined sequence.
class PathDesignerSequenceTest : public PathDesignerTest {
protected:
    // The options are changed before the designer exists and its session starts, so the mode and
    // the sequence are in place when it first reads them. The changes are made on the shared asset
    // itself, so a later call replaces the sequence of an earlier one.
    std::unique_ptr<PathDesigner> Sequence(std::vector<std::string> iSequence) {
        std::shared_ptr<PathDesignerOptions> options = PathDesignerOptions::Load();
        options->mMode = PathDesignerOptions::DesignerMode::Debug;
        options->mEnableSequenceGenerator = true;
        options->mPredefinedSequence = std::move(iSequence);
        auto designer = std::make_unique<PathDesigner>(Database::Tiles().catalog());
        designer->InitializeSession(std::make_shared<SessionConfig>(), nullptr);
        return designer;
    }
    Tile* NextOf(PathDesigner& ioDesigner, InstructionArray* outInstructions = nullptr) {
        const PathDesigner::DesignIdInstructions design = ioDesigner.GetNextDesignInstruction();
        // The caller's array is overwritten on each call, even when the tile has no instructions,
        // so after a loop it holds those of the last tile alone.
        if (outInstructions) *outInstructions = design.Instructions;
        return Database::Tiles().GetTile(design.Id);
    }
};

TEST_F(PathDesignerSequenceTest, NamedTilesComeInOrderAndATransitionNamesTheFollowingSet) {
    auto designer = Sequence({"forest_set_clean_tile_01", "castle_set_transition_tile_01", "road_set_clean_tile_01"});
    EXPECT_EQ(designer->queuedCount(), 0u) << "no opening tile outside the release mode";
    // The second round shows that a finished sequence starts again from its first element.
    for (int round = 0; round < 2; ++round) {
        InstructionArray instructions;
        // The whole sequence is designed at once, so its last tile's set is active.
        EXPECT_EQ(NextOf(*designer)->tileName(), "forest_set_clean_tile_01");
        EXPECT_EQ(designer->queuedCount(), 2u);
        EXPECT_EQ(designer->activeTileSet(), "QV Road");
        EXPECT_EQ(NextOf(*designer, &instructions)->tileName(), "castle_set_transition_tile_01");
        const auto* change = static_cast<const ChangeTilesetInstruction*>(FindInstruction(instructions, Instruction::Type::ChangeTilesetInstruction));
        ASSERT_TRUE(change);
        // The transition tile is a castle tile, yet its instruction names the road set: the target
        // is taken from the element that follows it in the sequence.
        EXPECT_EQ(change->TilesetName, "QV Road");
        EXPECT_EQ(NextOf(*designer)->tileName(), "road_set_clean_tile_01");
        EXPECT_EQ(designer->activeTileSet(), "QV Road");
    }
}

TEST_F(PathDesignerSequenceTest, ASetElementLaysBasicBlocksThenATransitionTowardsTheNextElement) {
    // The element holds a set name and a number of basic blocks, here two blocks of QV Castle. The
    // named road tile after it gives the transition its target.
    auto designer = Sequence({"tileset:QV Castle:2", "road_set_clean_tile_02"});
    std::vector<Tile*> road;
    InstructionArray instructions;
    road.push_back(NextOf(*designer, &instructions));
    while (designer->queuedCount() > 0) road.push_back(NextOf(*designer, &instructions));
    EXPECT_EQ(road.back()->tileName(), "road_set_clean_tile_02");
    int turns = 0;
    // The last six tiles are left out: the Clean, Obsticle, Clean lead-in, the transition, the
    // first tile of the next set and the named tile. What remains is the two basic blocks, each
    // with one Turn at its end.
    for (size_t i = 0; i + 6 < road.size(); ++i) {
        EXPECT_EQ(road[i]->Set, "QV Castle") << i;
        turns += road[i]->type() == Tile::TileType::Turn ? 1 : 0;
    }
    EXPECT_EQ(turns, 2) << "two basic blocks";
    const Tile* transition = road[road.size() - 3];
    EXPECT_EQ(transition->type(), Tile::TileType::Transition);
    EXPECT_EQ(transition->Set, "QV Castle");
    EXPECT_EQ(road[road.size() - 2]->Set, "QV Road") << "the transition block's first tile of the next set";
}

TEST_F(PathDesignerSequenceTest, RandomElementsAndSequencesThatNameNothingStillGiveTiles) {
    // The two spellings show that the keyword is matched without regard to case. Random elements
    // stay in the starting set, so no transition turns up among the twenty tiles.
    auto designer = Sequence({"Random", "RANDOM"});
    for (int i = 0; i < 20; ++i) {
        Tile* tile = NextOf(*designer);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->Set, "QV Forest");
        EXPECT_NE(tile->type(), Tile::TileType::Transition);
    }
    LogCapture log;
    auto nothing = Sequence({"no_such_tile"});
    ASSERT_TRUE(NextOf(*nothing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathDesigner Unable to generate predefined sequence: No valid tiles located."));
    auto empty = Sequence({});
    ASSERT_TRUE(NextOf(*empty));
    EXPECT_EQ(empty->queuedCount(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PathDesigner Unable to generate predefined sequence: Sequence is null."));
}

}  // namespace
}  // namespace grim
