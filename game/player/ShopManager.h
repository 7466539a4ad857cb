// The economy's rules: affordability checks, purchases, the resurrection payment and the run
// rewards it broadcasts. Screens, the run state and the suggestion popup call it; every purchase
// saves the profile at once. Reached statically; its state lives in the game context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "game/player/CastleManager.h"
#include "game/player/CharacterData.h"
#include "game/player/ChestType.h"
#include "game/player/RewardGenerator.h"
#include "game/player/Resource.h"
#include "game/screens/menu/CharacterWindowUI.h"
#include "game/shop/SuggestionPopup.h"

namespace grim {

class Camera;

class ShopManager {
public:
    // Which amounts of a price an affordability check compares.
    enum class PriceCheck { AllValues = 0, OnlyResources = 1, OnlyGems = 2, OnlyCoins = 3, OnlyKeys = 4 };
    // Each broadcast hands a new array that receivers may change in place.
    using RewardBroadcast = CallbackList<std::vector<CastleManager::PriceConstructor>&>;

    using SuggestionCallback = SuggestionPopup::ProcessActionHandler;
    using CharacterPurchasedCallbacks = CallbackList<const CharacterData&>;

    // Creates the reward generator, drawing through the engine's generator.
    static void Initialize();
    static void OnProfileReload();

    static bool GetCharacterPurchased(const std::string& iName);
    // Only characters sold for coins, gems or brains can be bought; outInsufficientResources is
    // emptied, then holds the shortfall when the price is not held.
    static bool CheckCanPurchaseCharacter(const CharacterData& iCharacterData,
                                          std::vector<CastleManager::PriceConstructor>& outInsufficientResources);
    static bool CheckCanPurchaseCharacter(const CharacterData& iCharacterData);
    // A shortfall opens the suggestion popup on the camera when one is given; nothing is paid then.
    static bool TryPurchaseCharacter(const CharacterData& iCharacterData, const Ref<Camera>& iSuggestionPopupCamera = {},
                                     const SuggestionCallback& iSuggestionCallback = {});
    static bool GetCanAffordAnyAvatars(CharacterData::CharacterType iType);
    // A boost type outside the enumeration throws ArgumentOutOfRangeError naming "iBoostType".
    static Resource GetBoostAssociatedResource(CharacterWindowUI::BoostType iBoostType);
    // The next level's price; 0 in coins (after logging) for a character not owned.
    static int GetCharacterUpgradePrice(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType, Resource& outResource);
    static bool CheckCharacterBoostIsMax(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType);
    static bool CheckCanUpgradeCharacter(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType,
                                         std::vector<CastleManager::PriceConstructor>& outInsufficientResources);
    static bool TryUpgradeCharacter(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType,
                                    const Ref<Camera>& iSuggestionPopupCamera = {}, const SuggestionCallback& iSuggestionCallback = {});
    static CharacterPurchasedCallbacks& CharacterPurchased();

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
    static bool freeChestAvailable();
    // 240 minutes minus the time since the free chest was opened, on the verified clock.
    static TimeSpan freeChestRechargeTimeLeft();
    static bool CheckCanBuySilverChest();
    static bool CheckCanBuyGoldChest();
    // 0..2: one for a charged free chest, one for an affordable silver chest.
    static int GetShopWindowIndication();
    // Pays, credits the chest's rewards and saves once; outRewardsList is emptied, then holds a copy
    // of the rewards when the chest opened.
    static bool TryConsumeChest(ChestType iType, std::vector<CastleManager::PriceConstructor>& outRewardsList);

    static constexpr int MaxMonsterCharges = 5;
    // Enough gems for one charge; the number of charges is not considered.
    static bool CanPurchaseMonsterCharge();
    // A shortfall opens the suggestion popup on the camera when one is given; after an acted-on
    // suggestion the purchase is repeated without a camera.
    static bool TryPurchaseMonsterCharge(const Ref<Camera>& iSuggestionPopupCamera = {});
    static bool TryPurchaseMaxMonsterCharges(const Ref<Camera>& iSuggestionPopupCamera = {});
    // One charge is free when 3 or more are missing; with fewer missing it logs and asks 1000 gems.
    static int GetMonsterFullRechargePrice();

    // True when the gems were paid (the profile is then saved).
    static bool TryResurrect(int iResurrectionPrice);
    // Generate a run reward and broadcast it; without subscribers it is logged and dropped. The
    // profile is not credited here: the run does that when it ends.
    static void RewardVezoCapture(const std::string& iSetName, int iSetLoop);
    static void RewardObstacleDestruction();
    static void RewardMilestone(int iMilestone);

    // The suggestion rewards: 250 coins, 2 gems or 1 key; 0 of any other resource.
    static CastleManager::PriceConstructor GetRVReward(Resource iType);
    static CastleManager::PriceConstructor GetSocialLikeReward(Resource iType);
    static CastleManager::PriceConstructor GetGameRateReward(Resource iType);

    static RewardBroadcast& VezoCaptureRewarded();
    static RewardBroadcast& ObstacleDestructionRewarded();
    static RewardBroadcast& MilestoneRewarded();

    struct State {
        RewardBroadcast VezoCaptureRewarded;
        RewardBroadcast ObstacleDestructionRewarded;
        RewardBroadcast MilestoneRewarded;
        CharacterPurchasedCallbacks CharacterPurchased;
        std::unique_ptr<RewardGenerator> mRewardGenerator;
        // The lists the run's rewards are broadcast in, one per kind, kept with room for a reward.
        std::vector<CastleManager::PriceConstructor> mVezoCaptureReward;
        std::vector<CastleManager::PriceConstructor> mObstacleDestructionReward;
        std::vector<CastleManager::PriceConstructor> mMilestoneReward;
    };
};

}  // namespace grim
