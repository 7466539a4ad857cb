/*
 * Carries out the economy's purchases and rewards on the active profile. A purchase is checked
 * first, then the currency is taken, the item granted and the profile saved; when the player is
 * short and a camera was given, the character, upgrade and charge purchases open a suggestion
 * popup instead. Rewards met during a run take another path: the generator fills a list kept in
 * the shared state and a broadcast hands it to the subscribers, with no change to the profile
 * here. Anything that needs the profile throws when none is active.
 */
#include "game/player/ShopManager.h"

#include <algorithm>
#include <limits>
#include <exception>
#include <functional>
#include <string>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/StackTrace.h"
#include "game/world/Database.h"
#include "game/framework/GameConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/ICharacterProgression.h"
#include "game/player/ProfileManager.h"
#include "game/framework/TimeManager.h"
#include "game/player/services/AnalyticsManager.h"
#include "game/player/services/NetworkController.h"
#include "game/player/services/NetworkTime.h"
#include "game/player/services/NotificationsController.h"
#include "game/shop/ProcessSuggestion.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

namespace {
using PC = CastleManager::PriceConstructor;

// The methods hold no data of their own; the generator, the reward lists and the callbacks all
// live in this one state of the game context.
ShopManager::State& Self() { return GameContext::State<ShopManager::State>(); }

// The popup receives the full price, not the shortfall, so callers pass what the purchase costs.
void OpenSuggestion(const Ref<Camera>& iCamera, Resource iResource, int iAmount, SuggestionPopup::Context iContext,
                    SuggestionPopup::ProcessActionHandler iHandler) {
    PopupManager::Open<SuggestionPopup>(iCamera, CastleManager::Price({PC(iResource, iAmount)}), std::move(iHandler), iContext);
}

// The character's price in its currency; false for the price types that are not sold.
bool SoldPrice(const CharacterData& iCharacterData, Resource& outResource, int& outAmount) {
    using PriceType = CharacterData::CharacterPriceType;
    // Leaves both outputs untouched when it returns false, so callers give them starting values.
    const PriceType type = iCharacterData.priceType;
    if (type != PriceType::Coins && type != PriceType::Gems && type != PriceType::Brains) return false;
    outAmount = iCharacterData.GetPrice(outResource);
    return true;
}

// Captures a copy, because the popup calls back after the purchase method has returned. The check
// lets callers pass an empty callback, which would otherwise throw when called.
ShopManager::SuggestionCallback ForwardTo(const ShopManager::SuggestionCallback& iSuggestionCallback) {
    return [iSuggestionCallback](const std::shared_ptr<SuggestionAction>& iAction) {
        if (iSuggestionCallback) iSuggestionCallback(iAction);
    };
}

RewardGenerator& Generator() {
    // Made on first use as well, so a rule asked before start-up still has its generator.
    auto& generator = Self().mRewardGenerator;
    if (!generator) generator = std::make_unique<RewardGenerator>(Random::Shared());
    return *generator;
}

// The notification update never breaks the purchase that asked for it.
void UpdateNotificationsSafely() {
    // Callers have already changed the profile by the time this runs, so an exception passing
    // through would cut off the rest of their work, such as the save that follows in
    // TryConsumeChest. The second handler covers thrown values that do not derive from
    // std::exception.
    try {
        NotificationsController::UpdateNotifications();
    } catch (const std::exception& error) {
        Log::Error(std::string("Unable to Schedule Notification: ") + error.what() + " " + StackTrace::Capture());
    } catch (...) {
        Log::Error("Unable to Schedule Notification: unknown error " + StackTrace::Capture());
    }
}

// Acts on a suggestion tapped in the charge popup, then repeats the purchase.
SuggestionPopup::ProcessActionHandler ChargeSuggestionHandler(const Ref<Camera>& iCamera, std::function<void()> iRepeat) {
    // Camera and repeat are captured by value, since the tap comes after the purchase method that
    // opened the popup has returned.
    return [iCamera, iRepeat](const std::shared_ptr<SuggestionAction>& iAction) { ProcessSuggestion(iCamera, iAction, iRepeat); };
}

// Crediting the reward is left to the subscribers. With none, the reward is logged and dropped,
// because nothing here adds it to the profile.
void Broadcast(ShopManager::RewardBroadcast& iBroadcast, std::vector<PC>& ioReward, const char* iNoSubscriberError) {
    if (iBroadcast.Empty()) {
        Log::Error(iNoSubscriberError);
        return;
    }
    iBroadcast.Raise(ioReward);
}

const char* ChestTypeName(ChestType iType) {
    switch (iType) {
        case ChestType::Wood: return "Wood";
        case ChestType::Silver: return "Silver";
        case ChestType::Gold: return "Gold";
    }
    return "";
}

// Keeps a level inside the price table: below zero reads the first price, and a level past the end
// reads the last one. With five prices, level 7 would give index 4.
int BoostLevelIndex(int iLevel) { return std::clamp(iLevel, 0, static_cast<int>(GameConfig::boostUpgradePrice.size()) - 1); }

PlayerProfile& ActiveProfile() {
    PlayerProfile* profile = ProfileManager::profile();
    if (!profile) throw GameError("ShopManager: no active profile");
    return *profile;
}
}  // namespace

// Replaces a generator that Generator may already have made. Three places are enough for the
// largest of these rewards, the capture's, so refilling the lists during a run does not have to
// grow them.
void ShopManager::Initialize() {
    State& self = Self();
    self.mRewardGenerator = std::make_unique<RewardGenerator>(Random::Shared());
    for (std::vector<PC>* reward : {&self.mVezoCaptureReward, &self.mObstacleDestructionReward, &self.mMilestoneReward}) {
        reward->reserve(RewardGenerator::VezoCaptureRewardSlots);
    }
}

void ShopManager::OnProfileReload() {
    // Nothing to refresh: the economy keeps no copy of the profile.
}

// Throws for a value that names no counter, where returning zero would look like an empty holding.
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

// Does not check that the holding covers the amount, so callers compare first. The smallest int
// has no positive counterpart and negating it would overflow, so the largest int is taken in its
// place.
void ShopManager::DeductResource(int iValue, Resource iType) {
    int* counter = ActiveProfile().ResourceCounter(iType);
    if (!counter) throw ArgumentOutOfRangeError("iType", std::to_string(static_cast<int>(iType)));
    *counter = Mathf::AddClamped(*counter, iValue == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -iValue);
}

// Compares the holdings selected by iPriceCheck with the price and lists each one that falls
// short, together with the missing amount. A price of 600 coins against 450 held gives one entry
// of 150 coins and false. An exact match is enough.
bool ShopManager::CheckCanAffordPrice(const CastleManager::Price& iPrice,
                                      std::vector<CastleManager::PriceConstructor>& outInsufficientResources,
                                      PriceCheck iPriceCheck) {
    const bool all = iPriceCheck == PriceCheck::AllValues;
    // One row per resource, in the order in which shortfalls are reported. A resource added to the
    // price needs its own row here, or it would never be compared.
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
    // Emptied first because the result is read from the list itself; entries left by an earlier
    // call would make an affordable price look too high.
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

bool ShopManager::GetCharacterPurchased(const std::string& iName) { return ProfileManager::GetCharacterPurchased(iName); }

// There are two kinds of false. An empty list means the character cannot be bought at all, being
// owned, free or not sold for a currency; a filled list means only that the player is short.
// TryPurchaseCharacter relies on this difference to decide whether a suggestion makes sense.
bool ShopManager::CheckCanPurchaseCharacter(const CharacterData& iCharacterData, std::vector<PC>& outInsufficientResources) {
    using PriceType = CharacterData::CharacterPriceType;
    outInsufficientResources.clear();
    const std::string prefix = "ProfileManager: Unable to purchase avatar " + iCharacterData.characterName + ". ";
    if (GetCharacterPurchased(iCharacterData.characterName)) {
        Log::Error(prefix + "Target avatar already purchased.");
        return false;
    }
    if (iCharacterData.priceType == PriceType::Free) {
        Log::Error(prefix + "Avatar is free and don't need to be purchased.");
        return false;
    }
    Resource resource = Resource::Coins;
    int amount = 0;
    if (!SoldPrice(iCharacterData, resource, amount)) {
        // Event unlocks and included characters are given, never bought.
        Log::Error(prefix + "Avatar is not sold for a currency.");
        return false;
    }
    return CheckCanAffordPrice(CastleManager::Price(PC(resource, amount)), outInsufficientResources, PriceCheck::AllValues);
}

bool ShopManager::CheckCanPurchaseCharacter(const CharacterData& iCharacterData) {
    std::vector<PC> shortfall;
    return CheckCanPurchaseCharacter(iCharacterData, shortfall);
}

bool ShopManager::TryPurchaseCharacter(const CharacterData& iCharacterData, const Ref<Camera>& iSuggestionPopupCamera,
                                       const SuggestionCallback& iSuggestionCallback) {
    // Compares addresses, not contents: the caller must pass the database's own entry, and a copy
    // with the same name is refused.
    if (Database::Characters().GetCharacterData(iCharacterData.characterName) != &iCharacterData) {
        Log::Error("ProfileManager: Unable to purchase avatar " + iCharacterData.characterName +
                   ". Character database does not countain target avatar.");
        return false;
    }
    std::vector<PC> shortfall;
    if (!CheckCanPurchaseCharacter(iCharacterData, shortfall)) {
        Resource resource = Resource::Coins;
        int amount = 0;
        // An empty shortfall means a refusal that more currency would not cure, so no popup is
        // opened for it.
        if (!shortfall.empty() && iSuggestionPopupCamera && SoldPrice(iCharacterData, resource, amount))
            OpenSuggestion(iSuggestionPopupCamera, resource, amount, SuggestionPopup::Context::Generic, ForwardTo(iSuggestionCallback));
        return false;
    }
    Resource resource = Resource::Coins;
    int amount = 0;
    // The result can be ignored, since CheckCanPurchaseCharacter has already refused every
    // character without a sold price.
    SoldPrice(iCharacterData, resource, amount);
    DeductResource(amount, resource);
    AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Sink, resource, amount, "Character Purchase", iCharacterData.characterName);
    ProfileManager::AddPurchasedCharacter(iCharacterData);
    // Payment and character go into the same save, and subscribers are told only afterwards, so
    // they find the purchase already made.
    ProfileManager::SaveActiveProfile();
    Self().CharacterPurchased.Raise(iCharacterData);
    return true;
}

// Stops at the first unowned character of the type that the current holdings can pay for.
bool ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType iType) {
    for (const auto& data : Database::Characters().characterDatas()) {
        Resource resource = Resource::Coins;
        int amount = 0;
        // Owned and unsold characters are passed over here because CheckCanPurchaseCharacter would
        // log an error for each of them, which is noise in a mere search.
        if (!data || data->type != iType || GetCharacterPurchased(data->characterName) || !SoldPrice(*data, resource, amount)) continue;
        if (CheckCanPurchaseCharacter(*data)) return true;
    }
    return false;
}

// Most boosts are paid for with a resource of their own, but ScoreMultiplier costs coins and
// MonsterLifetime costs eyes. TypeCount and values outside the enumeration throw, so no upgrade is
// ever priced in a wrong currency.
Resource ShopManager::GetBoostAssociatedResource(CharacterWindowUI::BoostType iBoostType) {
    using Boost = CharacterWindowUI::BoostType;
    switch (iBoostType) {
        case Boost::Magnet: return Resource::Magnet;
        case Boost::Shield: return Resource::Shield;
        case Boost::PotionEnchanter: return Resource::PotionEnchanter;
        case Boost::ScoreMultiplier: return Resource::Coins;
        case Boost::MonsterLifetime: return Resource::Eye;
        case Boost::ScoreBoost: return Resource::ScoreBoost;
        case Boost::TypeCount: break;
    }
    throw ArgumentOutOfRangeError("iBoostType", std::to_string(static_cast<int>(iBoostType)));
}

// The price depends on the boost's present level, so it has to be asked before an upgrade. For a
// character without progression it logs and returns 0 coins, which is not a real price; check
// ownership first, as CheckCanUpgradeCharacter does.
int ShopManager::GetCharacterUpgradePrice(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType, Resource& outResource) {
    const ICharacterProgression* progression = ProfileManager::GetCharacterProgression(iCharacterName);
    if (!progression) {
        Log::Error("ShopManager: Unable to provide upgrade price for character that is not bought.");
        outResource = Resource::Coins;
        return 0;
    }
    outResource = GetBoostAssociatedResource(iBoostType);
    // The index is limited by the length of boostUpgradePrice but also used for
    // multiplyUpgradePrice, so that table must be at least as long.
    const int level = BoostLevelIndex(progression->GetBoostLevel(iBoostType));
    return iBoostType == CharacterWindowUI::BoostType::ScoreMultiplier ? GameConfig::multiplyUpgradePrice[level]
                                                                       : GameConfig::boostUpgradePrice[level];
}

// False for a character without progression as well, so this answer alone does not mean that an
// upgrade is possible.
bool ShopManager::CheckCharacterBoostIsMax(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType) {
    const ICharacterProgression* progression = ProfileManager::GetCharacterProgression(iCharacterName);
    return progression && progression->GetBoostLevel(iBoostType) >= GameConfig::maxBoostLevel;
}

bool ShopManager::CheckCanUpgradeCharacter(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType,
                                           std::vector<PC>& outInsufficientResources) {
    outInsufficientResources.clear();
    // Leaves the list empty, which tells TryUpgradeCharacter that currency is not the obstacle and
    // no suggestion is due.
    if (!GetCharacterPurchased(iCharacterName) || CheckCharacterBoostIsMax(iCharacterName, iBoostType)) return false;
    Resource resource = Resource::Coins;
    const int price = GetCharacterUpgradePrice(iCharacterName, iBoostType, resource);
    return CheckCanAffordPrice(CastleManager::Price(PC(resource, price)), outInsufficientResources, PriceCheck::AllValues);
}

bool ShopManager::TryUpgradeCharacter(const std::string& iCharacterName, CharacterWindowUI::BoostType iBoostType,
                                      const Ref<Camera>& iSuggestionPopupCamera, const SuggestionCallback& iSuggestionCallback) {
    std::vector<PC> shortfall;
    const bool canUpgrade = CheckCanUpgradeCharacter(iCharacterName, iBoostType, shortfall);
    if (!canUpgrade) {
        if (!shortfall.empty() && iSuggestionPopupCamera) {
            Resource resource = Resource::Coins;
            const int price = GetCharacterUpgradePrice(iCharacterName, iBoostType, resource);
            OpenSuggestion(iSuggestionPopupCamera, resource, price, SuggestionPopup::Context::Generic, ForwardTo(iSuggestionCallback));
        }
        return false;
    }
    // Priced before the level rises: the player pays for the level being left.
    Resource resource = Resource::Coins;
    const int price = GetCharacterUpgradePrice(iCharacterName, iBoostType, resource);
    // The level is raised before payment, so an upgrade that the profile manager refuses costs the
    // player nothing.
    if (!ProfileManager::UpgradeCharacter(iCharacterName, iBoostType)) return false;
    DeductResource(price, resource);
    ProfileManager::SaveActiveProfile();
    return true;
}

ShopManager::CharacterPurchasedCallbacks& ShopManager::CharacterPurchased() { return Self().CharacterPurchased; }

bool ShopManager::freeChestAvailable() { return ActiveProfile().freeChestCharged; }

TimeSpan ShopManager::freeChestRechargeTimeLeft() { return TimeManager::freeChestRechargeTimeLeft(); }

// Silver chests are paid for with keys and gold ones with gems, while the wooden one depends only
// on its charge.
bool ShopManager::CheckCanBuySilverChest() { return ActiveProfile().keys >= GameConfig::KeyChestPrice; }

bool ShopManager::CheckCanBuyGoldChest() { return ActiveProfile().gems >= GameConfig::GoldChestPrice; }

// Gives 0 to 2: one for a ready free chest and one for enough keys, however many silver chests
// those keys would buy. An affordable gold chest is not counted.
int ShopManager::GetShopWindowIndication() { return (freeChestAvailable() ? 1 : 0) + (CheckCanBuySilverChest() ? 1 : 0); }

// Opens a chest in a fixed order: check the means, fetch the rewards, charge, grant, save. The
// output list is emptied at the start and filled only at the end, so it stays empty whenever the
// result is false.
bool ShopManager::TryConsumeChest(ChestType iType, std::vector<PC>& outRewardsList) {
    outRewardsList.clear();
    if (iType == ChestType::Gold && !CheckCanBuyGoldChest()) return false;
    if (iType == ChestType::Silver && !CheckCanBuySilverChest()) return false;
    if (iType == ChestType::Wood && !freeChestAvailable()) return false;
    // Fetched before anything is charged. A type outside the enumeration passes the three checks
    // above but gets an empty list here, so it ends without cost.
    const std::vector<PC> rewards = Generator().GetChestReward(iType);
    if (rewards.empty()) {
        Log::Error("ShopManger: Unable to generate reward for " + std::to_string(static_cast<int>(iType)));
        return false;
    }
    PlayerProfile& profile = ActiveProfile();
    switch (iType) {
        case ChestType::Gold:
            DeductResource(GameConfig::GoldChestPrice, Resource::Gems);
            AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Sink, Resource::Gems, GameConfig::GoldChestPrice, "Chest", "Open Gold");
            break;
        case ChestType::Silver:
            DeductResource(GameConfig::KeyChestPrice, Resource::Keys);
            AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Sink, Resource::Keys, GameConfig::KeyChestPrice, "Chest", "Open Silver");
            break;
        case ChestType::Wood: {
            // Clearing the flag and stamping the time belong together: the flag closes the chest
            // and the stamp marks when the recharge began. Verified network time is preferred,
            // with the device's UTC clock used until one has been received.
            profile.freeChestCharged = false;
            const NetworkTime& time = NetworkController::networkTime();
            profile.mFreeChestRechargeTimestamp = time.timeRecived() ? time.verifiedNetworkTime() : DateTime::UtcNow();
            UpdateNotificationsSafely();
            break;
        }
    }
    ProfileManager::SaveResources(rewards);
    // The shop step's chest: one save holds its rewards and the advanced step, so a game ended
    // during the chest popup neither repeats the step nor grants the chest twice.
    if (iType == ChestType::Silver && ProfileManager::tutorialState() == TutorialController::TutorialState::Shop)
        ProfileManager::SetTutorialState(TutorialController::TutorialState::MonsterUpgrade);
    ProfileManager::SaveActiveProfile();
    AnalyticsManager::RecordResources(AnalyticsManager::FlowType::Source, rewards, "Chest", ChestTypeName(iType));
    outRewardsList = rewards;
    return true;
}

bool ShopManager::CanPurchaseMonsterCharge() { return ActiveProfile().gems >= GameConfig::MonsterChargeGemPrice; }

// A full recharge costs one charge less than buying them singly: three missing charges cost the
// price of two. The min keeps a stored count below zero from pushing the price past that of
// MaxMonsterCharges - 1.
int ShopManager::GetMonsterFullRechargePrice() {
    const int missing = MaxMonsterCharges - ActiveProfile().monsterCharges;
    if (missing > 2) return GameConfig::MonsterChargeGemPrice * (std::min(missing, MaxMonsterCharges) - 1);
    Log::Error("ShopManager: Request for full recharge while there is " + std::to_string(missing) +
               " charges. Full recharge should be available for 3 and more charges.");
    return 1000;
}

// Buys a single charge with gems. Full charges give false without a popup, and that check comes
// first so that a player with nothing to buy is not sent to look for gems.
bool ShopManager::TryPurchaseMonsterCharge(const Ref<Camera>& iSuggestionPopupCamera) {
    PlayerProfile& profile = ActiveProfile();
    if (profile.monsterCharges >= MaxMonsterCharges) return false;
    if (profile.gems < GameConfig::MonsterChargeGemPrice) {
        // Unlike the character purchase, the handler repeats the purchase itself once the
        // suggestion has been processed. The repeat looks up the active profile again, so it sees
        // the gems held at that time.
        if (iSuggestionPopupCamera)
            OpenSuggestion(iSuggestionPopupCamera, Resource::Gems, GameConfig::MonsterChargeGemPrice, SuggestionPopup::Context::InRun,
                           ChargeSuggestionHandler(iSuggestionPopupCamera, [] { TryPurchaseMonsterCharge(); }));
        return false;
    }
    DeductResource(GameConfig::MonsterChargeGemPrice, Resource::Gems);
    profile.monsterCharges += 1;
    // One save covers both the gems taken and the charge added. Notifications follow it, and a
    // failure there cannot undo the purchase.
    ProfileManager::SaveActiveProfile();
    AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Sink, Resource::Gems, GameConfig::MonsterChargeGemPrice, "Monster", "Buy Charge");
    UpdateNotificationsSafely();
    return true;
}

bool ShopManager::TryPurchaseMaxMonsterCharges(const Ref<Camera>& iSuggestionPopupCamera) {
    PlayerProfile& profile = ActiveProfile();
    if (profile.monsterCharges >= MaxMonsterCharges) return false;
    // Read once before the charges change; the same figure is compared, offered in the popup,
    // deducted and recorded.
    const int price = GetMonsterFullRechargePrice();
    if (profile.gems < price) {
        if (iSuggestionPopupCamera)
            OpenSuggestion(iSuggestionPopupCamera, Resource::Gems, price, SuggestionPopup::Context::InRun,
                           ChargeSuggestionHandler(iSuggestionPopupCamera, [] { TryPurchaseMaxMonsterCharges(); }));
        return false;
    }
    DeductResource(price, Resource::Gems);
    // Set to the maximum, not added up, so the count ends exactly full whatever was missing.
    profile.monsterCharges = MaxMonsterCharges;
    ProfileManager::SaveActiveProfile();
    AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Sink, Resource::Gems, price, "Monster", "Buy Charges");
    UpdateNotificationsSafely();
    return true;
}

// The caller decides the price. Being short of gems just returns false, with no suggestion popup,
// and bringing the character back is left to the caller.
bool ShopManager::TryResurrect(int iResurrectionPrice) {
    if (ActiveProfile().gems < iResurrectionPrice) return false;
    DeductResource(iResurrectionPrice, Resource::Gems);
    ProfileManager::SaveActiveProfile();
    AnalyticsManager::RecordResource(AnalyticsManager::FlowType::Sink, Resource::Gems, iResurrectionPrice, "Run Session", "Resurrection");
    return true;
}

// Refills the list kept in the shared state, so its contents last only until the next capture. The
// obstacle and milestone rewards work the same way, each with its own list.
void ShopManager::RewardVezoCapture(const std::string& iSetName, int iSetLoop) {
    std::vector<PC>& reward = Self().mVezoCaptureReward;
    Generator().GenerateVezoCaptureReward(iSetName, iSetLoop, reward);
    Broadcast(Self().VezoCaptureRewarded, reward, "ShopManager: No subscribers to RewardMonsterCapture, rewards hasn't been broadcasted");
}

void ShopManager::RewardObstacleDestruction() {
    std::vector<PC>& reward = Self().mObstacleDestructionReward;
    Generator().GetObstacleDestructionReward(reward);
    Broadcast(Self().ObstacleDestructionRewarded, reward,
              "ShopManager: No subscribers to ObstacleDestructionRewarded, rewards hasn't been broadcasted");
}

void ShopManager::RewardMilestone(int iMilestone) {
    std::vector<PC>& reward = Self().mMilestoneReward;
    Generator().GetBagPickupReward(iMilestone, reward);
    Broadcast(Self().MilestoneRewarded, reward, "ShopManager: No subscribers to MilestoneRewarded, rewards hasn't been broadcasted");
}

// Only the three currencies have an amount; any other resource comes back as a pair of 0, not as
// an error.
PC ShopManager::GetRVReward(Resource iType) {
    switch (iType) {
        case Resource::Coins: return PC(iType, 250);
        case Resource::Gems: return PC(iType, 2);
        case Resource::Keys: return PC(iType, 1);
        default: return PC(iType, 0);
    }
}

// Shares the amounts of GetRVReward, as GetGameRateReward does, so changing one there changes all
// three rewards.
PC ShopManager::GetSocialLikeReward(Resource iType) { return GetRVReward(iType); }

PC ShopManager::GetGameRateReward(Resource iType) { return GetRVReward(iType); }

ShopManager::RewardBroadcast& ShopManager::VezoCaptureRewarded() { return Self().VezoCaptureRewarded; }

ShopManager::RewardBroadcast& ShopManager::ObstacleDestructionRewarded() { return Self().ObstacleDestructionRewarded; }

ShopManager::RewardBroadcast& ShopManager::MilestoneRewarded() { return Self().MilestoneRewarded; }

}  // namespace grim
