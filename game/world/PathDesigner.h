// Decides which tiles the road is made of: tile-set changes, milestones, scripted tutorial blocks and
// ordinary blocks closed by junctions, queued for the road builder one design block at a time.
// One of the world's single objects; the run state opens, resets and shuts its sessions, and it owns
// the pick-up designer.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/world/Instruction.h"
#include "game/world/PathDesignerOptions.h"
#include "game/world/PickUpDesigner.h"
#include "game/world/RingQueue.h"
#include "game/world/SessionPathStats.h"
#include "game/world/Tile.h"
#include "game/world/TileCatalog.h"

namespace grim {

class SessionConfig;
class SessionStats;

class PathDesigner {
public:
    static constexpr const char* MenuSetName = Tile::MenuSetName;
    static constexpr float DistancePerMilestone = 200.0f;
    static constexpr float DistancePerTilesetChange = 150.0f;
    using DesignerMode = PathDesignerOptions::DesignerMode;

    struct DesignIdInstructions {
        int Id = -1;
        InstructionArray Instructions;
    };

    explicit PathDesigner(TileCatalog& iTileCatalog);

    void InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats);
    // Designs when the queue is empty; Id -1 only when nothing at all can be designed (logged).
    DesignIdInstructions GetNextDesignInstruction();
    void EnqueueTile(Tile* iTile, InstructionArray iInstructions);
    // With iSpawnFillerTiles two Clean tiles of the active set come first.
    void ResurrectionReset(bool iSpawnFillerTiles);
    void Shutdown();
    PickupSpawnArray DesignSpawns(const Tile& iTile, const BezierCurve& iRail, RoadBuilder::RailTurn iTurn);
    int GetSetLoopCount(const std::string& iLocation) const;

    // Empty outside a run.
    const std::string& activeTileSet() const;
    void SetActiveTileSet(const std::string& iName);
    std::string GetInitialTileset(const PathDesignerOptions* iOptions) const;
    const SessionPathStats* pathStats() const { return mActivePathStats.get(); }
    PickUpDesigner& pickUpDesigner() { return *mPickUpDesigner; }
    size_t queuedCount() const { return mPathQueue.size(); }

    // The draws, with a fallback to any tile of the set when they find none (null without one).
    Tile* GetRandomNonRepeatingTile(const std::string& iSet, Tile::TileType iType);
    Tile* GetRandomNonRepeatingTransitionValidTile(const std::string& iSet, Tile::TileType iType);

private:
    void DesignPath(SessionPathStats& ioStats);
    // The set to change to, or null when the set stays.
    const std::string* NextTileset(const SessionPathStats& iStats);
    bool IsShouldSpawnMilestone(const SessionPathStats& iStats) const;
    void DesignInitialPath();
    void GenerateTilesetTransition(const std::string& iNextSet);
    void GenerateMileStone(SessionPathStats& ioStats);
    void GenerateBasicPath();
    void GeneratePredefinedSequence();
    Tile* Draw(const std::string& iSet, Tile::TileType iType, bool iTransitionValid);
    Tile* PlainDraw(const std::string& iSet, Tile::TileType iType) const;
    // Uniformly among the catalog's tiles that pass the filter.
    Tile* DrawFromDictionary(const std::function<bool(const Tile&)>& iFilter) const;
    Tile* FindTileByName(const std::string& iName) const;
    bool tutorialEnabled() const;

    TileCatalog& mTileCatalog;
    std::unique_ptr<PickUpDesigner> mPickUpDesigner;
    RingQueue<DesignIdInstructions> mPathQueue{6};
    std::shared_ptr<PathDesignerOptions> mLoadedOptions;
    std::array<int, static_cast<size_t>(Tile::TileType::TypeCount)> mLastSpawnedTileID{-1, -1, -1, -1, -1};
    std::unique_ptr<SessionPathStats> mActivePathStats;
    std::shared_ptr<SessionConfig> mSessionConfig;
    std::shared_ptr<SessionStats> mSessionStats;
    // Made before the run, so designing a transition or a milestone mid-run allocates nothing.
    std::vector<const std::string*> mTilesetCandidates;
    std::vector<std::pair<std::string, InstructionArray>> mChangeTilesetInstructions;
    InstructionArray mNoPickupsInstructions;
    InstructionArray mMileStoneInstructions;
};

}  // namespace grim
