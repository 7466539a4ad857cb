/*
 * Builds every reward as a list of resource and amount pairs. Chest, bag and obstacle rewards are
 * fixed, while the capture reward is drawn with a weighted die over a small table built in the
 * constructor. The overloads that return a list forward to those that fill one, so each reward is
 * defined in a single place.
 */
#include "game/player/RewardGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace grim {

namespace {
using PC = CastleManager::PriceConstructor;

// Keeps the table's order, so a face drawn from a die built on these weights is also the index of
// its pair.
std::vector<int> Weights(const std::vector<std::pair<int, Resource>>& iTable) {
    std::vector<int> weights;
    for (const auto& entry : iTable) weights.push_back(entry.first);
    return weights;
}
}  // namespace

// The die reads the table while it is being built, so the table must stay declared before it in
// the class. Four weights of 25 give each boost the same chance.
RewardGenerator::RewardGenerator(Random& iRandom)
    : mVezoCaptureReward{{25, Resource::Magnet}, {25, Resource::PotionEnchanter}, {25, Resource::Shield}, {25, Resource::ScoreBoost}},
      mVezoCaptureRewardDie(iRandom, Weights(mVezoCaptureReward)) {}

std::vector<PC> RewardGenerator::GetChestReward(ChestType iType) const {
    switch (iType) {
        case ChestType::Wood:
            return {PC(Resource::Coins, 600), PC(Resource::Magnet, 30), PC(Resource::PotionEnchanter, 30), PC(Resource::Shield, 30),
                    PC(Resource::ScoreBoost, 30)};
        case ChestType::Silver:
            return {PC(Resource::Gems, 10), PC(Resource::Magnet, 60), PC(Resource::Shield, 60), PC(Resource::Brain, 25), PC(Resource::Eye, 30)};
        case ChestType::Gold:
            return {PC(Resource::Coins, 10000), PC(Resource::PotionEnchanter, 100), PC(Resource::ScoreBoost, 100), PC(Resource::Brain, 600),
                    PC(Resource::Eye, 600)};
    }
    Log::Error("RewardGenerator: Unable to provide reward for chest type " + std::to_string(static_cast<int>(iType)));
    return {};
}

// Not const, unlike the other rewards, because each draw uses the die.
std::vector<PC> RewardGenerator::GenerateVezoCaptureReward(const std::string& iSetName, int iSetLoop) {
    std::vector<PC> reward;
    GenerateVezoCaptureReward(iSetName, iSetLoop, reward);
    return reward;
}

std::vector<PC> RewardGenerator::GetBagPickupReward(int iMilestone) const {
    std::vector<PC> reward;
    GetBagPickupReward(iMilestone, reward);
    return reward;
}

std::vector<PC> RewardGenerator::GetObstacleDestructionReward() const {
    std::vector<PC> reward;
    GetObstacleDestructionReward(reward);
    return reward;
}

void RewardGenerator::GenerateVezoCaptureReward(const std::string&, int, std::vector<PC>& outReward) {
    outReward.clear();
    // With fewer table entries than slots the loop below could never find enough different
    // resources and would not end.
    if (mVezoCaptureReward.size() < static_cast<size_t>(VezoCaptureRewardSlots)) {
        Log::Error("RewardGenerator: There is more reward slots than rewards! Can't provide unique rewards for each slot.");
        return;
    }
    // Draws again whenever the resource already has a slot: Shield, Shield, Magnet, ScoreBoost
    // fills the three slots with Shield, Magnet and ScoreBoost. The number of draws therefore
    // varies from call to call.
    while (outReward.size() < static_cast<size_t>(VezoCaptureRewardSlots)) {
        const Resource drawn = mVezoCaptureReward[mVezoCaptureRewardDie.NextValue()].second;
        if (std::none_of(outReward.begin(), outReward.end(), [drawn](const PC& slot) { return slot.resourceType == drawn; }))
            outReward.emplace_back(drawn, VezoCaptureRewardStack);
    }
}

// The milestone does not change the reward; assign replaces whatever the caller's list held.
void RewardGenerator::GetBagPickupReward(int, std::vector<PC>& outReward) const { outReward.assign({PC(Resource::Eye, 2)}); }

void RewardGenerator::GetObstacleDestructionReward(std::vector<PC>& outReward) const { outReward.assign({PC(Resource::Brain, 2)}); }

}  // namespace grim
