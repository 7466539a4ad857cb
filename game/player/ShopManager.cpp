#include "game/player/ShopManager.h"

#include "game/framework/GameContext.h"

namespace grim {

namespace {
ShopManager::State& Self() { return GameContext::State<ShopManager::State>(); }
}  // namespace

void ShopManager::Initialize() {
    // [placeholder] the reward generator is not created yet
}

void ShopManager::OnProfileReload() {
    // Nothing to refresh: the economy keeps no copy of the profile.
}

bool ShopManager::CheckCanAffordPrice(const CastleManager::Price&,
                                      std::vector<CastleManager::PriceConstructor>& outInsufficientResources,
                                      PriceCheck) {
    // [placeholder] the price is not compared with the profile's holdings yet: nothing is affordable
    outInsufficientResources.clear();
    return false;
}

bool ShopManager::TryResurrect(int) {
    // [placeholder] gems are not taken for a resurrection yet
    return false;
}

void ShopManager::RewardObstacleDestruction() {
    // [placeholder] no reward is generated for a destroyed obstacle yet
}

ShopManager::RewardBroadcast& ShopManager::VezoCaptureRewarded() { return Self().VezoCaptureRewarded; }

ShopManager::RewardBroadcast& ShopManager::ObstacleDestructionRewarded() { return Self().ObstacleDestructionRewarded; }

ShopManager::RewardBroadcast& ShopManager::MilestoneRewarded() { return Self().MilestoneRewarded; }

}  // namespace grim
