// The economy's rules: affordability checks, purchases, the resurrection payment and the run
// rewards it broadcasts. Screens, the run state and the suggestion popup call it; every purchase
// saves the profile at once. Reached statically; its state lives in the game context.
#pragma once

#include <vector>

#include "engine/core/CallbackList.h"
#include "game/player/CastleManager.h"
#include "game/player/Resource.h"

namespace grim {

class ShopManager {
public:
    // Which amounts of a price an affordability check compares.
    enum class PriceCheck { AllValues = 0, OnlyResources = 1, OnlyGems = 2, OnlyCoins = 3, OnlyKeys = 4 };
    // Each broadcast hands a new array that receivers may change in place.
    using RewardBroadcast = CallbackList<std::vector<CastleManager::PriceConstructor>&>;

    static void Initialize();
    static void OnProfileReload();

    // The active profile's counter of a resource; a value outside the enumeration throws
    // ArgumentOutOfRangeError naming "iType" (GerAvailableResourceValue's names no parameter).
    static int GetPlayerResource(Resource iType);
    static int GerAvailableResourceValue(Resource iType);
    static bool CheckHasSufficientResource(Resource iType, int iValue);
    // Neither checks the holding (callers check affordability first) nor saves.
    static void DeductResource(int iValue, Resource iType);
    // True when nothing the filter selects is missing; outInsufficientResources is replaced by the
    // missing amounts, coins, gems and keys first, then the upgrade resources.
    static bool CheckCanAffordPrice(const CastleManager::Price& iPrice,
                                    std::vector<CastleManager::PriceConstructor>& outInsufficientResources,
                                    PriceCheck iPriceCheck);
    // True when the gems were paid (the profile is then saved).
    static bool TryResurrect(int iResurrectionPrice);
    static void RewardObstacleDestruction();

    static RewardBroadcast& VezoCaptureRewarded();
    static RewardBroadcast& ObstacleDestructionRewarded();
    static RewardBroadcast& MilestoneRewarded();

    struct State {
        RewardBroadcast VezoCaptureRewarded;
        RewardBroadcast ObstacleDestructionRewarded;
        RewardBroadcast MilestoneRewarded;
    };
};

}  // namespace grim
