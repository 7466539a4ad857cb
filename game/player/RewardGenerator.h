// Produces the economy's reward lists: each chest's contents, the reward for catching the chased
// character, the milestone bag's and the destroyed obstacle's. Created once by the shop's start-up;
// every call returns new pairs the receiver may change, and the profile is never touched.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/player/CastleManager.h"
#include "game/player/ChestType.h"
#include "game/player/LoadedDie.h"
#include "game/player/Resource.h"

namespace grim {

class Random;

class RewardGenerator {
public:
    static constexpr int VezoCaptureRewardSlots = 3;
    static constexpr int VezoCaptureRewardStack = 1;

    explicit RewardGenerator(Random& iRandom);

    // Empty (after logging) for a value outside the enumeration.
    std::vector<CastleManager::PriceConstructor> GetChestReward(ChestType iType) const;
    // Three different boosts of one each, in the order drawn; the tile set does not matter.
    std::vector<CastleManager::PriceConstructor> GenerateVezoCaptureReward(const std::string& iSetName, int iSetLoop);
    std::vector<CastleManager::PriceConstructor> GetBagPickupReward(int iMilestone) const;
    std::vector<CastleManager::PriceConstructor> GetObstacleDestructionReward() const;
    // The same three into a list the caller keeps (emptied first), so the rewards met during a run
    // allocate nothing once the list has room.
    void GenerateVezoCaptureReward(const std::string& iSetName, int iSetLoop, std::vector<CastleManager::PriceConstructor>& outReward);
    void GetBagPickupReward(int iMilestone, std::vector<CastleManager::PriceConstructor>& outReward) const;
    void GetObstacleDestructionReward(std::vector<CastleManager::PriceConstructor>& outReward) const;

private:
    // (weight, resource); face i of the die stands for pair i.
    std::vector<std::pair<int, Resource>> mVezoCaptureReward;
    LoadedDie mVezoCaptureRewardDie;
};

}  // namespace grim
