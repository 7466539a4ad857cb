// Owns every pick-up of the run: pools them, spawns them where the chased character drops them,
// lets them fly to the runner and applies what collecting them means. One of the world's single
// objects; the run state opens its sessions and the run substates update it.
#pragma once

#include <memory>

namespace grim {

class RoadRunner;
class SessionConfig;
class SessionStats;

// [placeholder] no pick-ups are pooled, spawned or collected yet
class PickUpManager {
public:
    explicit PickUpManager(RoadRunner& iRunnerController);

    void InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats);
    // Releases every active pick-up.
    void Clean();
    void Update(float iDeltaTime);
    // The coins spawned in this run, the cap of the coins collected.
    int totalCoinsSpawned() const { return 0; }
};

}  // namespace grim
