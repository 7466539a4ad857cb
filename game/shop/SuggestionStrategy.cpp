/*
 * Turns a shortfall into a short list of suggestions. CreateStrategy tests the groups of the price
 * in a fixed order, and the first one that falls short picks the factory to run. The factory
 * starts its strategy through Begin, then appends candidates according to the context and the
 * Conditions flags. TrimAndOrder comes last and only from CreateStrategy, so a factory called
 * directly may return more than MaxSuggestions actions. The flags arrive as one snapshot, which
 * lets a caller supply its own instead of Current().
 */
#include "game/shop/SuggestionStrategy.h"

#include <algorithm>

#include "game/framework/ApplicationUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/states/CommonObjects.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/player/services/AdController.h"
#include "game/shop/SuggestionGoRun.h"
#include "game/shop/SuggestionLikeSocial.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionRateGame.h"
#include "game/shop/SuggestionWatchRV.h"

namespace grim {

namespace {
using Type = SuggestionStrategy::StrategyType;

// Splits the shortfall in two: whatever is not listed here counts as a castle resource in
// CreateResourcesStrategy, so a new currency has to be added here to stay out of that header.
bool IsCurrency(Resource iResource) { return iResource == Resource::Coins || iResource == Resource::Gems || iResource == Resource::Keys; }

// Starts a strategy with its header text and the shortfall entries iKeep accepts, in their given
// order. iKeep is a plain function pointer, so the lambdas passed in cannot capture anything.
std::unique_ptr<SuggestionStrategy> Begin(Type iType, const SuggestionStrategy::Missing& iMissing, const char* iHeaderKey,
                                          bool (*iKeep)(Resource)) {
    auto strategy = std::make_unique<SuggestionStrategy>();
    strategy->type = iType;
    for (const CastleManager::PriceConstructor& entry : iMissing) {
        if (iKeep(entry.resourceType)) strategy->priceResources.push_back(entry);
    }
    strategy->description = TextManager::GetText(iHeaderKey);
    return strategy;
}

void AddChest(SuggestionStrategy& ioStrategy, ChestType iType) { ioStrategy.suggestionActions.push_back(std::make_shared<SuggestionOpenChest>(iType)); }

// iPriority matters only when the list is too long: the lower the number, the likelier the run
// survives the trim.
void AddRun(SuggestionStrategy& ioStrategy, SuggestionGoRun::Reason iReason, int iPriority) {
    ioStrategy.suggestionActions.push_back(std::make_shared<SuggestionGoRun>(iReason, iPriority));
}
}  // namespace

SuggestionStrategy::Conditions SuggestionStrategy::Conditions::Current() {
    Conditions conditions;
    if (AdController* ads = CommonObjects::adController()) conditions.rewardedVideoAvailable = ads->isRewardedVideoAvailable();
    conditions.debugBuild = ApplicationUtils::isDebugBuild();
    // Without a profile the chest checks are not made and both chest flags stay false, while the
    // social page and the rating count as not done yet.
    if (const PlayerProfile* profile = ProfileManager::profile()) {
        conditions.userLikedSocialPage = profile->userLikedSocialPage;
        conditions.userRated = profile->userRated;
        conditions.silverChestAffordable = ShopManager::CheckCanBuySilverChest();
        conditions.goldChestAffordable = ShopManager::CheckCanBuyGoldChest();
    }
    return conditions;
}

std::unique_ptr<SuggestionStrategy> SuggestionStrategy::CreateStrategy(const CastleManager::Price& iPrice, SuggestionContext iContext) {
    return CreateStrategy(iPrice, iContext, Conditions::Current());
}

std::unique_ptr<SuggestionStrategy> SuggestionStrategy::CreateStrategy(const CastleManager::Price& iPrice, SuggestionContext iContext,
                                                                       const Conditions& iConditions) {
    using Check = ShopManager::PriceCheck;
    Missing missing;
    std::unique_ptr<SuggestionStrategy> strategy;
    // The order of the branches is the order of importance: a price short of both gems and coins
    // talks about gems only. The amount tests skip the check for currencies the price does not ask
    // for. One list serves every check, and the filter in Begin keeps just the entries of the
    // chosen group.
    if (iPrice.isContainsResources() && !ShopManager::CheckCanAffordPrice(iPrice, missing, Check::OnlyResources)) {
        strategy = CreateResourcesStrategy(missing, iContext, iConditions);
    } else if (iPrice.gems > 0 && !ShopManager::CheckCanAffordPrice(iPrice, missing, Check::OnlyGems)) {
        strategy = CreateGemsStrategy(missing, iContext, iConditions);
    } else if (iPrice.coins > 0 && !ShopManager::CheckCanAffordPrice(iPrice, missing, Check::OnlyCoins)) {
        strategy = CreateCoinStrategy(missing, iContext, iConditions);
    } else if (iPrice.keys > 0 && !ShopManager::CheckCanAffordPrice(iPrice, missing, Check::OnlyKeys)) {
        strategy = CreateKeyStrategy(missing, iContext, iConditions);
    } else {
        return nullptr;
    }
    strategy->TrimAndOrder();
    return strategy;
}

std::unique_ptr<SuggestionStrategy> SuggestionStrategy::CreateResourcesStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                                const Conditions& iConditions) {
    auto strategy = Begin(Type::Resources, iMissing, "Popup_Suggestion_Header_CastleResources", [](Resource iResource) { return !IsCurrency(iResource); });
    AddRun(*strategy, SuggestionGoRun::Reason::GatherResources, 10);
    AddChest(*strategy, ChestType::Wood);
    // Silver is offered in the Generic context alone, gold in every context, each only when
    // affordable; wood has no condition.
    if (iContext == SuggestionContext::Generic && iConditions.silverChestAffordable) AddChest(*strategy, ChestType::Silver);
    if (iConditions.goldChestAffordable) AddChest(*strategy, ChestType::Gold);
    return strategy;
}

std::unique_ptr<SuggestionStrategy> SuggestionStrategy::CreateGemsStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                           const Conditions& iConditions) {
    auto strategy = Begin(Type::Gems, iMissing, "Popup_Suggestion_Header_Gems", [](Resource iResource) { return iResource == Resource::Gems; });
    // During a run or a resurrection offer neither a run nor a chest is suggested. At a
    // resurrection the video is left out too, so once the social page and rating are used up in a
    // release build, the strategy comes back with no actions at all.
    if (iContext != SuggestionContext::InRun && iContext != SuggestionContext::Resurrection) {
        AddRun(*strategy, SuggestionGoRun::Reason::GatherGems, 10);
        if (iContext == SuggestionContext::Generic && iConditions.silverChestAffordable) AddChest(*strategy, ChestType::Silver);
    }
    strategy->AddRewardActions(Resource::Gems, iContext != SuggestionContext::Resurrection, iConditions);
    return strategy;
}

std::unique_ptr<SuggestionStrategy> SuggestionStrategy::CreateCoinStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                           const Conditions& iConditions) {
    auto strategy = Begin(Type::Coins, iMissing, "Popup_Suggestion_Header_CastlePotions", [](Resource iResource) { return iResource == Resource::Coins; });
    // Priority 10 ranks behind the reward actions' 3, so when video, social page and rating are
    // all offered, those three push the run out.
    AddRun(*strategy, SuggestionGoRun::Reason::GatherPotions, 10);
    AddChest(*strategy, ChestType::Wood);
    if (iConditions.goldChestAffordable) AddChest(*strategy, ChestType::Gold);
    strategy->AddRewardActions(Resource::Coins, iContext != SuggestionContext::Resurrection, iConditions);
    return strategy;
}

std::unique_ptr<SuggestionStrategy> SuggestionStrategy::CreateKeyStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                          const Conditions& iConditions) {
    auto strategy = Begin(Type::Keys, iMissing, "Popup_Suggestion_Header_Keys", [](Resource iResource) { return iResource == Resource::Keys; });
    // Priority 0 puts the run ahead of the reward actions' 3. With all three rewards on offer the
    // list holds four entries; the run, video and social page stay and the rating, added last
    // among equals, is dropped.
    if (iContext != SuggestionContext::InRun) AddRun(*strategy, SuggestionGoRun::Reason::CompleteChallenges, 0);
    strategy->AddRewardActions(Resource::Keys, true, iConditions);
    return strategy;
}

void SuggestionStrategy::AddRewardActions(Resource iResource, bool iVideoAllowed, const Conditions& iConditions) {
    // A debug build overrides availability and the done flags, but a reward of 0 still keeps an
    // action out.
    if (iVideoAllowed && (iConditions.rewardedVideoAvailable || iConditions.debugBuild)) {
        if (const auto reward = ShopManager::GetRVReward(iResource); reward.value > 0) suggestionActions.push_back(std::make_shared<SuggestionWatchRV>(reward));
    }
    if (!iConditions.userLikedSocialPage || iConditions.debugBuild) {
        if (const auto reward = ShopManager::GetSocialLikeReward(iResource); reward.value > 0)
            suggestionActions.push_back(std::make_shared<SuggestionLikeSocial>(reward));
    }
    if (!iConditions.userRated || iConditions.debugBuild) {
        if (const auto reward = ShopManager::GetGameRateReward(iResource); reward.value > 0)
            suggestionActions.push_back(std::make_shared<SuggestionRateGame>(reward));
    }
}

void SuggestionStrategy::TrimAndOrder() {
    // Priority decides who stays, not where they appear. Three or fewer actions skip this step,
    // since nothing has to go.
    if (suggestionActions.size() > static_cast<size_t>(MaxSuggestions)) {
        std::stable_sort(suggestionActions.begin(), suggestionActions.end(),
                         [](const auto& iA, const auto& iB) { return iA->priority() < iB->priority(); });
        suggestionActions.resize(MaxSuggestions);
    }
    // Actions with equal display order keep the sequence they had after the trim, so the order of
    // the Add calls still shows in the popup.
    std::stable_sort(suggestionActions.begin(), suggestionActions.end(),
                     [](const auto& iA, const auto& iB) { return iA->DisplayOrder() < iB->DisplayOrder(); });
}

}  // namespace grim
