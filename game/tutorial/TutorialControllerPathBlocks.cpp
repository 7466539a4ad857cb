// The tutorial's scripted stretches of road: fixed runs of named tiles with their per-tile
// instructions, laid by the path designer while an instruction list drives the run.
#include <array>
#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Random.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/ChangeTilesetInstruction.h"
#include "game/world/ForcePickups.h"
#include "game/world/InstructionBroadcastTrigger.h"
#include "game/world/NoPickups.h"
#include "game/world/TileCatalog.h"

namespace grim {

namespace {

using Kind = Tile::TileType;
using Lane = ForcePickups::Lane;

// These names serve both for finding a set in the catalog and as the argument of
// ChangeTilesetInstruction, so a change of spelling affects both uses.
constexpr const char* Castle = "QV Castle";
constexpr const char* Forest = "QV Forest";
constexpr const char* Road = "QV Road";

// The first of the set's tiles of the kind with that name; a name under another kind is not found.
Tile* FindTile(const TileCatalog& iTileCatalog, const char* iSet, Kind iType, const char* iName) {
    // An unknown set and a kind the set has no list for end the same way, with null.
    const TileCatalog::SetCollection* set = iTileCatalog.FindSet(iSet);
    const std::vector<Tile*>* tiles = set ? (*set)[iType] : nullptr;
    if (!tiles) return nullptr;
    for (Tile* tile : *tiles) {
        // Null entries in the list are skipped, and the name must match exactly.
        if (tile && tile->tileName() == iName) return tile;
    }
    // The blocks pass this result straight to the enqueue callback without testing it, so the
    // callback has to be ready for a null tile.
    return nullptr;
}

// Used for transition tiles, where the block needs the right kind but no particular tile. As with
// FindTile, an unknown set gives null.
Tile* RandomTile(const TileCatalog& iTileCatalog, const char* iSet, Kind iType) {
    const TileCatalog::SetCollection* set = iTileCatalog.FindSet(iSet);
    return set ? set->Random(iType) : nullptr;
}

std::shared_ptr<const Instruction> NoPickupsInstruction() { return std::make_shared<NoPickups>(); }

// Builds a new array on each call, so tiles do not share one.
InstructionArray NoPickupsOnly() { return MakeInstructions({NoPickupsInstruction()}); }

// A block's first tile: NoPickups, then the trigger when there is one.
InstructionArray FirstTileInstructions(const TutorialController::BroadcastTriggerPtr& iTrigger) {
    // Without a trigger the array holds NoPickups alone, so a null instruction never gets into it.
    if (!iTrigger) return NoPickupsOnly();
    return MakeInstructions({NoPickupsInstruction(), iTrigger});
}

// Named tiles of one set and kind list, the first with the trigger and the rest with NoPickups.
struct NamedTile {
    const char* set;
    // Has to be the kind the catalog files the tile under, whatever the name suggests: the road
    // curves, for example, are looked up as Obsticle.
    Kind type;
    const char* name;
};

// Callers spell out N because it cannot be deduced from a nested brace list. It must equal the
// number of rows: too small a count does not compile, but too large a one does, and leaves entries
// at the end with null names.
template <size_t N>
void LayNamedTiles(const TileCatalog& iTileCatalog, const TutorialController::EnqueueTileCallback& iEnqueueTile,
                   const TutorialController::BroadcastTriggerPtr& iTrigger, const std::array<NamedTile, N>& iTiles) {
    for (size_t i = 0; i < N; ++i) {
        const NamedTile& entry = iTiles[i];
        // The trigger goes on the first tile only, so a block announces itself once, however many
        // tiles it has.
        iEnqueueTile(FindTile(iTileCatalog, entry.set, entry.type, entry.name), i == 0 ? FirstTileInstructions(iTrigger) : NoPickupsOnly());
    }
}

}  // namespace

// Picks the generator for the block. The tiles reach the callback in road order during this call,
// and every generator puts the trigger, if there is one, on the first tile it lays. A new
// generator should keep to that.
void TutorialController::LayPathBlock(PathDesignerOverride iBlock, const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                      const BroadcastTriggerPtr& iBroadcastTrigger) {
    using Block = PathDesignerOverride;
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added block that has no case here.
    switch (iBlock) {
        case Block::CastleFiller: return GenerateFillerPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::JumpSequenceOne: return GenerateJumpPathBlockPart1(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::JumpSequenceTwo: return GenerateJumpPathBlockPart2(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::SlideSequence: return GenerateSlidePathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::ForestTransition: return GenerateForestTransitionPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::Resurrection: return GenerateResurrectionPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::GyroSequence: return GenerateGyroPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::TurnRightSequence: return GenerateTurnRightPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::TurnLeftSequence: return GenerateTurnLeftPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::MonsterTransitionOne: return GenerateMonsterTransitionOnePathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::MonsterTransitionTwo: return GenerateMonsterTransitionTwoPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::ForestFiller: return GenerateForestFillerPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::RoadObstacleRange: return GenerateRoadObstacleRangePathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::RoadFiller: return GenerateRoadFillerPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::CastleObstacleRange: return GenerateCastleObstacleRangePathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        case Block::CastleTransition: return GenerateCastleTransitionPathBlock(iTileCatalog, iEnqueueTile, iBroadcastTrigger);
        // None means that no block was chosen, so there is nothing to lay. It leaves the switch
        // and ends in the same throw as a number outside the enum.
        case Block::None: break;
    }
    // The error carries the block's number, not its name.
    throw ArgumentOutOfRangeError("pathDesignerOverride", std::to_string(static_cast<int>(iBlock)));
}

// Lays four clean castle tiles. Each is drawn on its own, so the same tile may come several times
// in a row.
void TutorialController::GenerateFillerPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                 const BroadcastTriggerPtr& iBroadcastTrigger) {
    // These are the only names the draw can give; other clean castle tiles, such as 03 and 04,
    // appear only in the fixed sequences.
    static constexpr std::array<const char*, 3> Names{"castle_set_clean_tile_01", "castle_set_clean_tile_02", "castle_set_clean_tile_05"};
    for (int i = 0; i < 4; ++i) {
        // The index relies on Range leaving out its upper bound: with three names the call is
        // Range(0, 3), and only 0, 1 and 2 are valid here.
        const char* name = Names[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(Names.size())))];
        iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, name), i == 0 ? FirstTileInstructions(iBroadcastTrigger) : NoPickupsOnly());
    }
}

// Five clean tiles in a fixed order with no obstacle among them; the jump tile itself opens part
// 2.
void TutorialController::GenerateJumpPathBlockPart1(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                    const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<5>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                     {{{Castle, Kind::Clean, "castle_set_clean_tile_04"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_04"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_03"}}});
}

// The jump obstacle comes first, so the trigger sits on the very tile that has to be jumped. Three
// clean tiles follow, which keeps two obstacles apart when the block is laid twice in a row, as
// the controls list does: one obstacle, three clean, one obstacle, three clean.
void TutorialController::GenerateJumpPathBlockPart2(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                    const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<4>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                     {{{Castle, Kind::Obsticle, "castle_set_jump_tile_03"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_04"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_04"}}});
}

// Built like the second jump block: the obstacle carries the trigger, and three clean tiles
// separate it from whatever comes next, including a second copy of this block.
void TutorialController::GenerateSlidePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<4>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                     {{{Castle, Kind::Obsticle, "castle_set_slide_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_04"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"}}});
}

// Leads from castle to forest in six tiles: one clean castle tile with the trigger, a castle
// transition tile, then four forest tiles, the last of them a jump obstacle.
void TutorialController::GenerateForestTransitionPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                           const BroadcastTriggerPtr& iBroadcastTrigger) {
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_02"), FirstTileInstructions(iBroadcastTrigger));
    // The tileset change sits on the transition tile, ahead of the forest tiles that depend on it.
    // It is the tile's only instruction; NoPickups is left out here, unlike on the transition
    // tiles of the other blocks.
    iEnqueueTile(RandomTile(iTileCatalog, Castle, Kind::Transition), MakeInstructions({std::make_shared<ChangeTilesetInstruction>(Forest)}));
    // The forest tiles carry no instructions, so pick-ups are planned on them as usual.
    iEnqueueTile(FindTile(iTileCatalog, Forest, Kind::Clean, "forest_set_clean_tile_01"), nullptr);
    iEnqueueTile(FindTile(iTileCatalog, Forest, Kind::Clean, "forest_set_clean_tile_03"), nullptr);
    iEnqueueTile(FindTile(iTileCatalog, Forest, Kind::Clean, "forest_set_clean_tile_02"), nullptr);
    iEnqueueTile(FindTile(iTileCatalog, Forest, Kind::Obsticle, "forest_set_jump_tile_01"), nullptr);
}

// A single clean tile, so the trigger and the end of the block fall on the same tile.
void TutorialController::GenerateResurrectionPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                       const BroadcastTriggerPtr& iBroadcastTrigger) {
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_03"), FirstTileInstructions(iBroadcastTrigger));
}

// Lays seven clean tiles whose pick-ups draw the player to one side and then the other: none on
// the first two, left on the third and fourth, none on the fifth, right on the last two.
void TutorialController::GenerateGyroPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                               const BroadcastTriggerPtr& iBroadcastTrigger) {
    // Tiles made with this carry no NoPickups, which would contradict the forced lane.
    const auto force = [](Lane iLane) { return MakeInstructions({std::make_shared<ForcePickups>(iLane)}); };
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_03"), FirstTileInstructions(iBroadcastTrigger));
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_02"), NoPickupsOnly());
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_02"), force(Lane::Left));
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_04"), force(Lane::Left));
    // The gap between the two sides: one tile without pick-ups, on which the player can cross over
    // from left to right.
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_02"), NoPickupsOnly());
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_04"), force(Lane::Right));
    iEnqueueTile(FindTile(iTileCatalog, Castle, Kind::Clean, "castle_set_clean_tile_04"), force(Lane::Right));
}

// The turn is the first tile and carries the trigger. Three clean tiles follow, so in the controls
// list the right turn does not lead straight into another special tile.
void TutorialController::GenerateTurnRightPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                    const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<4>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                     {{{Castle, Kind::Turn, "castle_set_turn_R_01"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_03"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"}}});
}

// The same as the right turn except for the turn tile. The controls list lays this one first, so
// its three clean tiles lie between the two turns.
void TutorialController::GenerateTurnLeftPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                   const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<4>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                     {{{Castle, Kind::Turn, "castle_set_turn_L_01"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_03"},
                       {Castle, Kind::Clean, "castle_set_clean_tile_02"}}});
}

// The first half of the way from castle to forest: a castle transition tile and one road curve. It
// leaves the run on the road tileset, which the second half starts from.
void TutorialController::GenerateMonsterTransitionOnePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                               const BroadcastTriggerPtr& iBroadcastTrigger) {
    // Made once up here because both forms of the instruction array below need it.
    const std::shared_ptr<const Instruction> change = std::make_shared<ChangeTilesetInstruction>(Road);
    // The change comes first in the array, before NoPickups and the trigger. The helper for first
    // tiles cannot be used, since it has no place for a third instruction.
    iEnqueueTile(RandomTile(iTileCatalog, Castle, Kind::Transition),
                 iBroadcastTrigger ? MakeInstructions({change, NoPickupsInstruction(), iBroadcastTrigger}) : MakeInstructions({change, NoPickupsInstruction()}));
    // Curve 01 ends this block and curve 02 opens the next, so the two halves are meant to be laid
    // one right after the other.
    iEnqueueTile(FindTile(iTileCatalog, Road, Kind::Obsticle, "road_set_curve_tile_01"), NoPickupsOnly());
}

// The second half: the matching road curve with the trigger, then a road transition tile that
// switches to the forest set. Forest blocks can follow directly.
void TutorialController::GenerateMonsterTransitionTwoPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                               const BroadcastTriggerPtr& iBroadcastTrigger) {
    iEnqueueTile(FindTile(iTileCatalog, Road, Kind::Obsticle, "road_set_curve_tile_02"), FirstTileInstructions(iBroadcastTrigger));
    // Any transition tile of the road set will do. The trigger is already on the curve before it,
    // so this tile needs only the change and NoPickups.
    iEnqueueTile(RandomTile(iTileCatalog, Road, Kind::Transition),
                 MakeInstructions({std::make_shared<ChangeTilesetInstruction>(Forest), NoPickupsInstruction()}));
}

// Two fixed tiles, 02 and then 03, with no random draw. Longer stretches of forest come from
// repeating the block, as the monster list does with a run of ForestFiller rows, each with its own
// chase distance.
void TutorialController::GenerateForestFillerPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                       const BroadcastTriggerPtr& iBroadcastTrigger) {
    // Here the trigger comes before NoPickups.
    iEnqueueTile(FindTile(iTileCatalog, Forest, Kind::Clean, "forest_set_clean_tile_02"),
                 iBroadcastTrigger ? MakeInstructions({iBroadcastTrigger, NoPickupsInstruction()}) : NoPickupsOnly());
    iEnqueueTile(FindTile(iTileCatalog, Forest, Kind::Clean, "forest_set_clean_tile_03"), NoPickupsOnly());
}

// Three obstacle tiles with no clean tile between them: the car obstacle stands between the same
// two curves that the monster transitions use.
void TutorialController::GenerateRoadObstacleRangePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                            const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<3>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                     {{{Road, Kind::Obsticle, "road_set_curve_tile_01"},
                       {Road, Kind::Obsticle, "road_set_carObstacle_4"},
                       {Road, Kind::Obsticle, "road_set_curve_tile_02"}}});
}

// Seven clean road tiles that alternate by index: even ones take tile 01 and odd ones tile 02.
// That gives four of the first and three of the second, and the block starts and ends with 01.
void TutorialController::GenerateRoadFillerPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                     const BroadcastTriggerPtr& iBroadcastTrigger) {
    for (int i = 0; i < 7; ++i) {
        const char* name = i % 2 == 0 ? "road_set_clean_tile_01" : "road_set_clean_tile_02";
        iEnqueueTile(FindTile(iTileCatalog, Road, Kind::Clean, name), i == 0 ? FirstTileInstructions(iBroadcastTrigger) : NoPickupsOnly());
    }
}

// Ten tiles, half of them obstacles, at places 1, 2, 5, 8 and 10. The two slides come back to
// back, and the last tile is an obstacle too, so the block brings no clean tile of its own at the
// end. In the recharge list a CastleFiller follows and supplies four.
void TutorialController::GenerateCastleObstacleRangePathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                              const BroadcastTriggerPtr& iBroadcastTrigger) {
    LayNamedTiles<10>(iTileCatalog, iEnqueueTile, iBroadcastTrigger,
                      {{{Castle, Kind::Obsticle, "castle_set_slide_tile_02"},
                        {Castle, Kind::Obsticle, "castle_set_slide_tile_03"},
                        {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                        {Castle, Kind::Clean, "castle_set_clean_tile_01"},
                        {Castle, Kind::Obsticle, "castle_set_axes_L_tile_05"},
                        {Castle, Kind::Clean, "castle_set_clean_tile_01"},
                        {Castle, Kind::Clean, "castle_set_clean_tile_02"},
                        {Castle, Kind::Obsticle, "castle_set_barrier_R_tile_01"},
                        {Castle, Kind::Clean, "castle_set_clean_tile_01"},
                        {Castle, Kind::Obsticle, "castle_set_axes_R_tile_05"}}});
}

// The whole block is one tile, so trigger and tileset change share it. The recharge list lays
// forest tiles directly after it.
void TutorialController::GenerateCastleTransitionPathBlock(const TileCatalog& iTileCatalog, const EnqueueTileCallback& iEnqueueTile,
                                                           const BroadcastTriggerPtr& iBroadcastTrigger) {
    const std::shared_ptr<const Instruction> change = std::make_shared<ChangeTilesetInstruction>(Forest);
    // The change comes last in the array here, after NoPickups and the trigger, while
    // MonsterTransitionOne puts it first.
    iEnqueueTile(RandomTile(iTileCatalog, Forest, Kind::Transition),
                 iBroadcastTrigger ? MakeInstructions({NoPickupsInstruction(), iBroadcastTrigger, change}) : MakeInstructions({NoPickupsInstruction(), change}));
}

}  // namespace grim
