#include "game/player/ShopManager.h"

#include <limits>
#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/GameError.h"
#include "engine/core/Mathf.h"
#include "game/framework/GameContext.h"
#include "game/player/ProfileManager.h"

namespace grim {

namespace {
ShopManager::State& Self() { return GameContext::State<ShopManager::State>(); }

PlayerProfile& ActiveProfile() {
    PlayerProfile* profile = ProfileManager::profile();
    if (!profile) throw GameError("ShopManager: no active profile");
    return *profile;
}
}  // namespace

void ShopManager::Initialize() {
    // [placeholder] the reward generator is not created yet
}

void ShopManager::OnProfileReload() {
    // Nothing to refresh: the economy keeps no copy of the profile.
}

int ShopManager::GetPlayerResource(Resource iType) {
    int* counter = ActiveProfile().ResourceCounter(iType);
    if (!counter) throw ArgumentOutOfRangeError("iType", std::to_string(static_cast<int>(iType)));
    return *counter;
}

int ShopManager::GerAvailableResourceValue(Resource iType) {
    int* counter = ActiveProfile().ResourceCounter(iType);
    if (!counter) throw ArgumentOutOfRangeError("");
    return *counter;
}

bool ShopManager::CheckHasSufficientResource(Resource iType, int iValue) { return GerAvailableResourceValue(iType) >= iValue; }

void ShopManager::DeductResource(int iValue, Resource iType) {
    int* counter = ActiveProfile().ResourceCounter(iType);
    if (!counter) throw ArgumentOutOfRangeError("iType", std::to_string(static_cast<int>(iType)));
    *counter = Mathf::AddClamped(*counter, iValue == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -iValue);
}

bool ShopManager::CheckCanAffordPrice(const CastleManager::Price& iPrice,
                                      std::vector<CastleManager::PriceConstructor>& outInsufficientResources,
                                      PriceCheck iPriceCheck) {
    const bool all = iPriceCheck == PriceCheck::AllValues;
    const struct {
        bool compared;
        Resource resource;
        int amount;
    } checks[] = {
        {all || iPriceCheck == PriceCheck::OnlyCoins, Resource::Coins, iPrice.coins},
        {all || iPriceCheck == PriceCheck::OnlyGems, Resource::Gems, iPrice.gems},
        {all || iPriceCheck == PriceCheck::OnlyKeys, Resource::Keys, iPrice.keys},
        {all || iPriceCheck == PriceCheck::OnlyResources, Resource::Magnet, iPrice.magnet},
        {all || iPriceCheck == PriceCheck::OnlyResources, Resource::PotionEnchanter, iPrice.potionEnchanter},
        {all || iPriceCheck == PriceCheck::OnlyResources, Resource::Shield, iPrice.shield},
        {all || iPriceCheck == PriceCheck::OnlyResources, Resource::ScoreBoost, iPrice.scoreBoost},
        {all || iPriceCheck == PriceCheck::OnlyResources, Resource::Eye, iPrice.eye},
        {all || iPriceCheck == PriceCheck::OnlyResources, Resource::Brain, iPrice.brain},
    };
    outInsufficientResources.clear();
    for (const auto& check : checks) {
        if (!check.compared) continue;
        const int holding = GerAvailableResourceValue(check.resource);
        if (holding < check.amount) {
            // Computed wide: a negative holding must not wrap the shortfall.
            const int missing = Mathf::ToIntClamped(static_cast<double>(check.amount) - holding);
            outInsufficientResources.emplace_back(check.resource, missing);
        }
    }
    return outInsufficientResources.empty();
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
