#include "game/gameplay/PickUpManager.h"

namespace grim {

PickUpManager::PickUpManager(RoadRunner& iRunnerController) : mRunnerController(iRunnerController) {}

PickUpManager::~PickUpManager() = default;

void PickUpManager::InitializeSession(const std::shared_ptr<SessionConfig>& iSessionConfig, const std::shared_ptr<SessionStats>& iSessionStats) {
    mSessionConfig = iSessionConfig;
    mSessionStats = iSessionStats;
    mTotalCoinsSpawned = 0;
    Clean();
}

void PickUpManager::Clean() {}

void PickUpManager::Update(float) {}

void PickUpManager::Spawn(const PickupSpawn&, const glm::vec3&) {}

void PickUpManager::SpawnWithAnimation(const PickupSpawn&, const glm::vec3&, const glm::vec3&, bool) {}

void PickUpManager::ConsumePickUp(PickUp&) {}

void PickUpManager::ProcessMagnetBoost() {}

void PickUpManager::ProcessCoinEnchanterPicked() {}

void PickUpManager::ProcessScoreBoost() {}

void PickUpManager::ProcessShieldBoost() {}

float PickUpManager::magnetBoostProgression() const { return 0.0f; }

float PickUpManager::coinEnchanterProgression() const { return 0.0f; }

float PickUpManager::scoreBoostProgression() const { return 0.0f; }

bool PickUpManager::PickUpInConsumeRange(const PickUp&) const { return false; }

bool PickUpManager::PickUpIsBehindRunner(const PickUp&) const { return false; }

}  // namespace grim
