// Decides, for a price the player cannot pay, which group of it to talk about (resources, gems,
// coins or keys), the header text, and at most three ways to get the missing amount in display
// order. The suggestion popup builds one for its price and keeps it while it is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/player/CastleManager.h"
#include "game/shop/SuggestionAction.h"
#include "game/shop/SuggestionContext.h"

namespace grim {

class SuggestionStrategy {
public:
    static constexpr int MaxSuggestions = 3;
    enum class StrategyType { Resources = 0, Gems = 1, Coins = 2, Keys = 3 };
    using Missing = std::vector<CastleManager::PriceConstructor>;
    using Actions = std::vector<std::shared_ptr<SuggestionAction>>;

    // What the strategies read besides the shortfall and the context (never the network).
    struct Conditions {
        bool rewardedVideoAvailable = false;
        bool debugBuild = false;
        bool userLikedSocialPage = false;
        bool userRated = false;
        bool silverChestAffordable = false;
        bool goldChestAffordable = false;

        // From the ad controller, the build, the active profile and the economy.
        static Conditions Current();
    };

    // The strategy of the first group of the price that is missing (resources, gems, coins, keys),
    // trimmed and ordered; null when nothing of the price is missing.
    static std::unique_ptr<SuggestionStrategy> CreateStrategy(const CastleManager::Price& iPrice, SuggestionContext iContext);
    static std::unique_ptr<SuggestionStrategy> CreateStrategy(const CastleManager::Price& iPrice, SuggestionContext iContext,
                                                              const Conditions& iConditions);

    // One strategy each from the missing entries of one check, untrimmed, in the order the
    // actions are added.
    static std::unique_ptr<SuggestionStrategy> CreateResourcesStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                       const Conditions& iConditions);
    static std::unique_ptr<SuggestionStrategy> CreateGemsStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                  const Conditions& iConditions);
    static std::unique_ptr<SuggestionStrategy> CreateCoinStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                  const Conditions& iConditions);
    static std::unique_ptr<SuggestionStrategy> CreateKeyStrategy(const Missing& iMissing, SuggestionContext iContext,
                                                                 const Conditions& iConditions);

    // The missing entries the header shows (resource and missing amount).
    Missing priceResources;
    std::string description;
    Actions suggestionActions;
    StrategyType type = StrategyType::Resources;

private:
    // The video, the social page and the rating for iResource, each under its conditions and only
    // with a reward above 0.
    void AddRewardActions(Resource iResource, bool iVideoAllowed, const Conditions& iConditions);
    // More than MaxSuggestions: the lowest priorities stay; then the display order (both stable).
    void TrimAndOrder();
};

}  // namespace grim
