// Decides which tiles the road is made of: tile-set changes, milestones, scripted tutorial blocks and
// ordinary blocks closed by junctions, queued for the road builder. One of the world's single
// objects; the run state opens, resets and shuts its sessions.
#pragma once

#include <memory>

namespace grim {

class SessionConfig;
class SessionStats;
class TileCatalog;

// [placeholder] no road is designed yet
class PathDesigner {
public:
    explicit PathDesigner(TileCatalog& iTileCatalog);

    void InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats);
    // With iSpawnFillerTiles two Clean tiles of the active set come first.
    void ResurrectionReset(bool iSpawnFillerTiles);
    void Shutdown();
};

}  // namespace grim
