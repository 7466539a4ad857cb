/*
 * Plans the road ahead as a queue of tile ids with optional instructions. GetNextDesignInstruction
 * takes one entry at a time and, when the queue is empty, has DesignPath add a block: a debug
 * sequence, a tutorial block, a tileset transition, a milestone or a basic stretch. Every tile
 * enters through EnqueueTile, which also feeds the session statistics that later decide
 * transitions and milestones. InitializeSession has to run first, since those statistics and the
 * active tileset live only between it and Shutdown.
 */
#include "game/world/PathDesigner.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/SessionConfig.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/ChangeTilesetInstruction.h"
#include "game/world/MileStonePickup.h"
#include "game/world/NoPickups.h"

namespace grim {

namespace {

// The time since the last milestone must exceed this, so milestones that fall due together are
// spread out.
constexpr float MilestoneSeparation = 5.0f;
// Design calls in a row that may queue nothing before a stand-in tile is queued.
constexpr int DesignAttempts = 4;

std::string Lower(std::string iText) {
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(iText.begin(), iText.end(), iText.begin(), [](unsigned char iChar) { return static_cast<char>(std::tolower(iChar)); });
    return iText;
}

// A lasting empty string lets activeTileSet return a reference even outside a session.
const std::string& Empty() {
    static const std::string sEmpty;
    return sEmpty;
}

}  // namespace

// The two milestone instruction lists are built once here and reused by each milestone block.
PathDesigner::PathDesigner(TileCatalog& iTileCatalog)
    : mTileCatalog(iTileCatalog),
      mPickUpDesigner(std::make_unique<PickUpDesigner>()),
      mLoadedOptions(PathDesignerOptions::Load()),
      mNoPickupsInstructions(MakeInstructions({std::make_shared<NoPickups>()})),
      mMileStoneInstructions(MakeInstructions({std::make_shared<MileStonePickup>()})) {}

bool PathDesigner::tutorialEnabled() const {
    const TutorialController* tutorial = CommonObjects::tutorialController();
    return tutorial && tutorial->enabled();
}

const std::string& PathDesigner::activeTileSet() const { return mActivePathStats ? mActivePathStats->activeTileSet() : Empty(); }

void PathDesigner::SetActiveTileSet(const std::string& iName) {
    if (mActivePathStats) mActivePathStats->SetActiveTileSet(iName);
}

void PathDesigner::InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats) {
    mSessionConfig = iSessionConfig;
    mSessionStats = iSessionStats;
    // Without a session config the statistics start from a default one.
    mActivePathStats = std::make_unique<SessionPathStats>(iSessionConfig ? *iSessionConfig : SessionConfig());
    // Must be set before DesignInitialPath below, which draws its tile from the active set.
    mActivePathStats->SetActiveTileSet(GetInitialTileset(mLoadedOptions.get()));
    mTilesetCandidates.reserve(mTileCatalog.sets().size());
    for (const auto& [name, collection] : mTileCatalog.sets()) {
        mActivePathStats->PrepareTileSet(name);
        // The prepared instructions outlive a session, so a set already known from an earlier one
        // is not added again.
        const bool known = std::any_of(mChangeTilesetInstructions.begin(), mChangeTilesetInstructions.end(),
                                       [&name](const auto& iEntry) { return iEntry.first == name; });
        if (!known) mChangeTilesetInstructions.emplace_back(name, MakeInstructions({std::make_shared<ChangeTilesetInstruction>(name)}));
    }
    mPickUpDesigner->InitializeSession(iSessionConfig, iSessionStats);
    // Missing options count as release mode. In debug mode or with the tutorial enabled nothing is
    // queued here, and the first request designs the first block instead.
    const bool release = !mLoadedOptions || mLoadedOptions->mMode == DesignerMode::Release;
    if (release && !tutorialEnabled()) DesignInitialPath();
}

PathDesigner::DesignIdInstructions PathDesigner::GetNextDesignInstruction() {
    if (!mActivePathStats) {
        Log::Error("PathDesigner: Request for a tile outside a session.");
        return {};
    }
    // A block can queue nothing, for example when its draws find no tile, so a few attempts are
    // made. The limit keeps a set without usable tiles from looping forever.
    for (int attempt = 0; attempt < DesignAttempts && mPathQueue.empty(); ++attempt) DesignPath(*mActivePathStats);
    if (mPathQueue.empty()) {
        Log::Error("PathDesigner: Design of the next block queued no tile; a tile of " + activeTileSet() + " stands in.");
        const std::string& set = activeTileSet();
        EnqueueTile(DrawFromDictionary([&set](const Tile& iTile) { return iTile.Set == set && iTile.type() != Tile::TileType::Transition; }), nullptr);
    }
    // EnqueueTile refuses a null tile, so the queue can still be empty if the set holds no
    // suitable tile; the caller then gets an empty entry.
    if (mPathQueue.empty()) return {};
    return mPathQueue.pop();
}

void PathDesigner::EnqueueTile(Tile* iTile, InstructionArray iInstructions) {
    if (!iTile) {
        Log::Error("Path Designer: Can't Enqueue null tile!");
        return;
    }
    // Tiles are recorded when queued and not when placed, so the statistics run ahead of the built
    // road. Tiles queued while the tutorial is enabled are not recorded.
    if (!tutorialEnabled() && mActivePathStats) mActivePathStats->RecordTile(*iTile);
    mPathQueue.push(DesignIdInstructions{iTile->Id(), std::move(iInstructions)});
}

// Dropping the queue does not take its tiles back out of the statistics, so progress towards the
// next transition or milestone is kept.
void PathDesigner::ResurrectionReset(bool iSpawnFillerTiles) {
    mPathQueue.clear();
    mPickUpDesigner->Reset();
    if (!iSpawnFillerTiles) return;
    const TileCatalog::SetCollection* set = mTileCatalog.FindSet(activeTileSet());
    for (int i = 0; i < 2; ++i) EnqueueTile(set ? set->Random(Tile::TileType::Clean) : nullptr, nullptr);
}

void PathDesigner::Shutdown() {
    mPathQueue.clear();
    mActivePathStats.reset();
}

PickupSpawnArray PathDesigner::DesignSpawns(const Tile& iTile, const BezierCurve& iRail, RoadBuilder::RailTurn iTurn) {
    return mPickUpDesigner->DesignSpawns(iTile, iRail, iTurn);
}

int PathDesigner::GetSetLoopCount(const std::string& iLocation) const {
    return mActivePathStats ? mActivePathStats->GetSetLoopCount(iLocation) : 0;
}

// The order of the tests is the priority. A debug sequence beats the tutorial, which beats the
// normal rules, and a due tileset change goes before a due milestone, which is looked at again on
// a later call.
void PathDesigner::DesignPath(SessionPathStats& ioStats) {
    const PathDesignerOptions* options = mLoadedOptions.get();
    if (options && options->mMode == DesignerMode::Debug && options->mEnableSequenceGenerator) return GeneratePredefinedSequence();
    TutorialController* tutorial = CommonObjects::tutorialController();
    if (tutorial && tutorial->pathDesignerOverride() != TutorialController::PathDesignerOverride::None) {
        tutorial->GenerateTutorialPathBlock(mTileCatalog, [this](Tile* iTile, InstructionArray iInstructions) { EnqueueTile(iTile, std::move(iInstructions)); });
        return;
    }
    if (const std::string* next = NextTileset(ioStats)) {
        // Comes before the active set is changed, because the transition takes its leading tiles
        // from the set being left. The name belongs to the catalog, so the change does not disturb
        // it.
        GenerateTilesetTransition(*next);
        ioStats.SetActiveTileSet(*next);
        return;
    }
    if (IsShouldSpawnMilestone(ioStats)) return GenerateMileStone(ioStats);
    GenerateBasicPath();
}

// Returns a pointer into the catalog's set list, or null when no change is due. It stays usable
// only while that list is not altered.
const std::string* PathDesigner::NextTileset(const SessionPathStats& iStats) {
    const bool disabled = mLoadedOptions && mLoadedOptions->disableTilesetTransitions();
    if (disabled || iStats.activeTileSet() == MenuSetName || iStats.tilesetDistance() < DistancePerTilesetChange) return nullptr;
    std::vector<const std::string*>& candidates = mTilesetCandidates;
    candidates.clear();
    for (const auto& [name, collection] : mTileCatalog.sets()) {
        const int available = collection->data ? collection->data->generationAvailableAfterDistance : 0;
        // A headstart counts as distance covered: a set available after 1000 opens at a total of
        // 700 with a headstart of 300. A set without data is available from the start.
        if (name != MenuSetName && static_cast<float>(available) <= iStats.totalDistance() + iStats.headstart()) candidates.push_back(&name);
    }
    const std::string* next = nullptr;
    if (candidates.size() >= 2) {
        // Redraws until the set differs from the active one. With two or more candidates this ends
        // because their names are distinct.
        do {
            next = candidates[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(candidates.size())))];
        } while (*next == iStats.activeTileSet());
    } else if (candidates.size() == 1) {
        next = candidates.front();
    } else {
        Log::Error("PathDesigner unable to get any sets that are available for transition.");
    }
    // A single candidate can be the active set itself; null then keeps the run in it.
    return next && !next->empty() && *next != iStats.activeTileSet() ? next : nullptr;
}

bool PathDesigner::IsShouldSpawnMilestone(const SessionPathStats& iStats) const {
    const float now = Engine::Current().time().fixedUnscaledTime();
    // The threshold grows with the milestones already queued: after two of them the third is due
    // at three times the spacing.
    return iStats.totalDistance() >= DistancePerMilestone * static_cast<float>(iStats.totalMaileStones + 1) &&
           now - iStats.lastMilestoneGeneratedTimestamp > MilestoneSeparation;
}

// Counts the matches first and then walks to the chosen one, which gives each match the same
// chance without building a list. The filter must answer the same in both passes.
Tile* PathDesigner::DrawFromDictionary(const std::function<bool(const Tile&)>& iFilter) const {
    int count = 0;
    for (const auto& entry : mTileCatalog.TilesDictionary) count += iFilter(*entry.second) ? 1 : 0;
    if (count == 0) return nullptr;
    int pick = Random::Shared().Range(0, count);
    for (const auto& entry : mTileCatalog.TilesDictionary) {
        // The pick goes down only on matching tiles: a pick of 2 passes two matches and returns
        // the third.
        if (iFilter(*entry.second) && pick-- == 0) return entry.second;
    }
    return nullptr;
}

Tile* PathDesigner::PlainDraw(const std::string& iSet, Tile::TileType iType) const {
    const TileCatalog::SetCollection* set = mTileCatalog.FindSet(iSet);
    if (Tile* tile = set ? set->Random(iType) : nullptr) return tile;
    // The fallback takes a tile of any type from the set, so callers may get another type than
    // they asked for.
    return DrawFromDictionary([&iSet](const Tile& iTile) { return iTile.Set == iSet; });
}

// Picks a random tile of one type that differs from the last one drawn for that type, and on
// request one that may stand next to a transition. If no such tile can be drawn, a tile of any
// type from the set is returned, or null if the set has none.
Tile* PathDesigner::Draw(const std::string& iSet, Tile::TileType iType, bool iTransitionValid) {
    const TileCatalog::SetCollection* set = mTileCatalog.FindSet(iSet);
    const std::vector<Tile*>* tiles = set ? (*set)[iType] : nullptr;
    Tile* tile = nullptr;
    if (tiles && tiles->size() >= 2) {
        // A reference into the member, so the assignment after the loop is remembered for the next
        // call. There is one entry per type, shared by all sets.
        int& last = mLastSpawnedTileID[static_cast<size_t>(iType)];
        // Checks that at least one tile meets both conditions before the redraw loop starts, since
        // that loop has no other way to stop.
        const bool settles = std::any_of(tiles->begin(), tiles->end(), [&](const Tile* iTile) {
            return iTile->Id() != last && !(iTransitionValid && iTile->shouldNotSpawnWithTransition);
        });
        if (settles) {
            do {
                tile = set->Random(iType);
            } while (tile->Id() == last || (iTransitionValid && tile->shouldNotSpawnWithTransition));
            last = tile->Id();
        } else {
            // The data leaves the draw nothing to settle on; a redraw would never end.
            Log::Error("PathDesigner: set " + iSet + " has no tile of kind " + std::to_string(static_cast<int>(iType)) +
                       " that may follow the last one" + (iTransitionValid ? " next to a transition." : "."));
        }
    } else if (set) {
        // With one tile or none there is nothing to choose between, so neither condition is
        // applied and the last id stays as it was.
        tile = set->Random(iType);
    }
    if (tile) return tile;
    return DrawFromDictionary([&iSet](const Tile& iTile) { return iTile.Set == iSet; });
}

Tile* PathDesigner::GetRandomNonRepeatingTile(const std::string& iSet, Tile::TileType iType) { return Draw(iSet, iType, false); }

Tile* PathDesigner::GetRandomNonRepeatingTransitionValidTile(const std::string& iSet, Tile::TileType iType) { return Draw(iSet, iType, true); }

void PathDesigner::DesignInitialPath() { EnqueueTile(GetRandomNonRepeatingTransitionValidTile(activeTileSet(), Tile::TileType::Clean), nullptr); }

void PathDesigner::GenerateTilesetTransition(const std::string& iNextSet) {
    // The active set changes only after the transition is queued.
    const std::string& active = activeTileSet();
    // The block runs clean, obstacle, clean, transition, then a clean tile of the next set. The
    // two neighbours of the transition use the draw that honours its restriction.
    EnqueueTile(GetRandomNonRepeatingTile(active, Tile::TileType::Clean), nullptr);
    EnqueueTile(GetRandomNonRepeatingTile(active, Tile::TileType::Obsticle), nullptr);
    EnqueueTile(GetRandomNonRepeatingTransitionValidTile(active, Tile::TileType::Clean), nullptr);
    const TileCatalog::SetCollection* set = mTileCatalog.FindSet(active);
    Tile* transition = set ? set->Random(Tile::TileType::Transition) : nullptr;
    if (!transition) {
        Log::Info("Unable to get transition tile for " + active);
        transition = PlainDraw(active, Tile::TileType::Transition);
    }
    const auto prepared = std::find_if(mChangeTilesetInstructions.begin(), mChangeTilesetInstructions.end(),
                                       [&iNextSet](const auto& iEntry) { return iEntry.first == iNextSet; });
    // Sets of the catalog have their instruction prepared by InitializeSession; other names get a
    // new one.
    EnqueueTile(transition, prepared != mChangeTilesetInstructions.end()
                                ? prepared->second
                                : MakeInstructions({std::make_shared<ChangeTilesetInstruction>(iNextSet)}));
    // The next set is named directly because the active set is still the old one here.
    EnqueueTile(GetRandomNonRepeatingTransitionValidTile(iNextSet, Tile::TileType::Clean), nullptr);
}

void PathDesigner::GenerateMileStone(SessionPathStats& ioStats) {
    const std::string& active = activeTileSet();
    // Milestone tiles are plain draws, so they may repeat and do not affect which tile the
    // non-repeating draws avoid next.
    EnqueueTile(PlainDraw(active, Tile::TileType::Clean), mNoPickupsInstructions);
    EnqueueTile(PlainDraw(active, Tile::TileType::Clean), mMileStoneInstructions);
    ioStats.totalMaileStones += 1;
    ioStats.lastMilestoneGeneratedTimestamp = Engine::Current().time().unscaledTime();
}

void PathDesigner::GenerateBasicPath() {
    const std::string& active = activeTileSet();
    // The upper bound is exclusive, giving 3 to 9 tiles. Even positions are clean and odd ones
    // obstacles, so a count of 4 gives clean, obstacle, clean, obstacle, followed by a turn if the
    // set has one.
    const int count = Random::Shared().Range(3, 10);
    for (int i = 0; i < count; ++i) {
        EnqueueTile(GetRandomNonRepeatingTile(active, i % 2 == 0 ? Tile::TileType::Clean : Tile::TileType::Obsticle), nullptr);
    }
    const TileCatalog::SetCollection* set = mTileCatalog.FindSet(active);
    if (Tile* turn = set ? set->Random(Tile::TileType::Turn) : nullptr) EnqueueTile(turn, nullptr);
}

std::string PathDesigner::GetInitialTileset(const PathDesignerOptions* iOptions) const {
    const std::string forest = iOptions ? iOptions->initialTileset() : std::string("QV Forest");
    std::string result = forest;
    if (iOptions && iOptions->mMode == DesignerMode::Debug) {
        const auto& sets = mTileCatalog.sets();
        if (iOptions->mInitialTileset == PathDesignerOptions::InitialTilesetType::Random) {
            Log::Info("Randomize Initial tileset");
            // The range starts at 1, so the first set is never drawn: with three sets the result
            // is the second or the third. With fewer than two sets the configured name is kept.
            if (sets.size() >= 2) result = sets[static_cast<size_t>(Random::Shared().Range(1, static_cast<int>(sets.size())))].first;
        } else if (iOptions->mInitialTileset == PathDesignerOptions::InitialTilesetType::Overriden) {
            if (mTileCatalog.FindSet(iOptions->mInitialTilesetOverride)) {
                result = iOptions->mInitialTilesetOverride;
            } else {
                Log::Error("PathDesigner: Unable to override initial tileset to " + iOptions->mInitialTilesetOverride +
                           " - its missing from tileset dictionaty.");
            }
        }
    }
    // A run must not start in the menu set, so the first other set in catalog order replaces it.
    if (result == MenuSetName) {
        for (const auto& entry : mTileCatalog.sets()) {
            if (entry.first != MenuSetName) {
                Log::Error("PathDesigner: Initial TileSet is Menu Enviroment. This is not allowed. Falling back to " + entry.first);
                return entry.first;
            }
        }
        Log::Error("PathDesigner: Initial TileSet is Menu Enviroment. This is not allowed. Unable to get fallback set.");
    }
    return result;
}

Tile* PathDesigner::FindTileByName(const std::string& iName) const {
    for (const auto& entry : mTileCatalog.TilesDictionary) {
        if (entry.second->sceneObject().name() == iName) return entry.second;
    }
    return nullptr;
}

void PathDesigner::GeneratePredefinedSequence() {
    // Uses the options without a check, so this may be called only when they are loaded, as
    // DesignPath makes sure.
    const std::vector<std::string>& sequence = mLoadedOptions->mPredefinedSequence;
    auto anyPlayable = [this] {
        return DrawFromDictionary([](const Tile& iTile) { return iTile.Set != MenuSetName && iTile.type() != Tile::TileType::Transition; });
    };
    if (sequence.empty()) {
        Log::Error("PathDesigner Unable to generate predefined sequence: Sequence is null.");
        for (int i = 0; i < 3; ++i) EnqueueTile(anyPlayable(), nullptr);
        return;
    }
    // Entries that match nothing are skipped silently. Comparing the size at the end shows whether
    // the whole sequence came to nothing.
    const size_t queuedBefore = mPathQueue.size();
    for (size_t i = 0; i < sequence.size(); ++i) {
        const std::string& element = sequence[i];
        // Wraps round, so the last entry is followed by the first, in line with the sequence
        // repeating on the next design call.
        const std::string& following = sequence[(i + 1) % sequence.size()];
        if (Lower(element) == "random") {
            const std::string& active = activeTileSet();
            EnqueueTile(DrawFromDictionary([&active](const Tile& iTile) { return iTile.Set == active && iTile.type() != Tile::TileType::Transition; }),
                        nullptr);
            continue;
        }
        const size_t separator = element.find("tileset:");
        if (Lower(element).find("tileset:") != std::string::npos && separator != std::string::npos &&
            element.find("tileset:", separator + 1) == std::string::npos) {
            // Skips the 8 characters of the prefix. From "tileset:QV Forest:3" the name becomes
            // "QV Forest" and the count 3.
            const std::string rest = element.substr(separator + 8);
            std::string name = rest;
            int count = 0;
            const size_t colon = rest.find(':');
            if (colon != std::string::npos && rest.find(':', colon + 1) == std::string::npos) {
                name = rest.substr(0, colon);
                try {
                    count = std::stoi(rest.substr(colon + 1));
                } catch (const std::exception&) {
                    count = 0;
                }
            }
            // A missing, unreadable or non-positive count becomes 2 to 4 basic blocks.
            if (count <= 0) count = Random::Shared().Range(2, 5);
            if (mTileCatalog.FindSet(name)) {
                SetActiveTileSet(name);
                for (int block = 0; block < count; ++block) GenerateBasicPath();
                std::string nextSet;
                // The set to change to comes from the next entry, either a tile's own set or the
                // name in another tileset entry, cut before its count.
                if (const Tile* named = FindTileByName(following)) {
                    nextSet = named->Set;
                } else if (const size_t at = following.find("tileset:"); at != std::string::npos) {
                    nextSet = following.substr(at + 8);
                    nextSet = nextSet.substr(0, nextSet.find(':'));
                }
                GenerateTilesetTransition(nextSet);
            }
        }
        if (Tile* tile = FindTileByName(element)) {
            InstructionArray instructions;
            if (tile->type() == Tile::TileType::Transition) {
                const Tile* named = FindTileByName(following);
                // The transition must lead into the set of the tile that comes after it. For the
                // last entry, or when the next one is not a tile name, the first entry decides.
                if (!named || i + 1 == sequence.size()) named = FindTileByName(sequence.front());
                instructions = MakeInstructions({std::make_shared<ChangeTilesetInstruction>(named ? named->Set : std::string())});
            }
            EnqueueTile(tile, instructions);
            // Keeps the active set in step with the placed tile, so a later "random" entry draws
            // from the same set.
            SetActiveTileSet(tile->Set);
        }
    }
    if (mPathQueue.size() == queuedBefore) {
        Log::Error("PathDesigner Unable to generate predefined sequence: No valid tiles located.");
        EnqueueTile(anyPlayable(), nullptr);
    }
}

}  // namespace grim
