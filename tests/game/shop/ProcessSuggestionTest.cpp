/*
 * Checks how a suggestion is dispatched by its kind and what the return value tells the caller. A
 * run and a chest are passed on to callbacks supplied by the caller, and count as handled only
 * when those are given. The video, social and rating suggestions are handled without them. A null
 * action or a plain SuggestionAction is not handled.
 */
#include "game/shop/ProcessSuggestion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/GameContext.h"
#include "game/shop/SuggestionAction.h"
#include "game/shop/SuggestionLikeSocial.h"
#include "game/shop/SuggestionRateGame.h"
#include "game/shop/SuggestionWatchRV.h"

namespace grim {
namespace {

// A suggestion of a kind that has no class of its own here (a run, a chest).
class KindOnly : public SuggestionAction {
public:
    explicit KindOnly(Kind iKind) : mKind(iKind) {}
    // Reporting a chosen kind is all this class adds, so the dispatch has nothing but kind() to go
    // by.
    Kind kind() const override { return mKind; }

private:
    Kind mKind;
};

TEST(ProcessSuggestionTest, EveryKindGoesToItsOwnActionAndNoOther) {
    using Kind = SuggestionAction::Kind;
    // Offline: the reward kinds show their notice (drawn by no camera) and credit nothing.
    GameContext context;
    struct Case {
        const char* name;
        std::shared_ptr<SuggestionAction> action;
        // The expected return value; routes lists the caller's callbacks expected to run, in
        // order.
        bool handled;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        {"none", nullptr, false, {}},
        {"other", std::make_shared<SuggestionAction>(), false, {}},
        {"run", std::make_shared<KindOnly>(Kind::GoRun), true, {"run"}},
        {"chest", std::make_shared<KindOnly>(Kind::OpenChest), true, {"chest"}},
        {"video", std::make_shared<SuggestionWatchRV>(CastleManager::PriceConstructor(Resource::Gems, 2)), true, {}},
        {"social", std::make_shared<SuggestionLikeSocial>(CastleManager::PriceConstructor(Resource::Gems, 2)), true, {}},
        {"rating", std::make_shared<SuggestionRateGame>(CastleManager::PriceConstructor(Resource::Gems, 2)), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are local to the pass, so a call made for one case cannot show up in the
        // next.
        std::vector<std::string> routes;
        std::shared_ptr<SuggestionAction> chestAction;
        const SuggestionRoutes menu{[&] { routes.push_back("run"); },
                                    [&](const std::shared_ptr<SuggestionAction>& iAction) {
                                        routes.push_back("chest");
                                        chestAction = iAction;
                                    }};
        EXPECT_EQ(ProcessSuggestion({}, c.action, nullptr, menu), c.handled);
        // Comparing the whole list catches a callback that ran twice as well as a wrong one.
        EXPECT_EQ(routes, c.routes);
        // The emptiness test has to come first, since front() on an empty vector is undefined.
        if (!c.routes.empty() && c.routes.front() == "chest") {
            EXPECT_EQ(chestAction, c.action) << "the shop gets the action itself";
        }
    }
}

TEST(ProcessSuggestionTest, ARunOrAChestWithoutTheCallersRouteIsNotHandled) {
    using Kind = SuggestionAction::Kind;
    // The economy's charge popup and the resurrection offer have neither a run to start nor a shop.
    for (Kind kind : {Kind::GoRun, Kind::OpenChest}) {
        // The same two kinds return true in the test above; only the missing routes make the
        // difference.
        EXPECT_FALSE(ProcessSuggestion({}, std::make_shared<KindOnly>(kind), nullptr));
    }
    // An empty price is enough here, because the kind belongs to the class and not to the reward.
    EXPECT_EQ(SuggestionWatchRV({}).kind(), Kind::WatchRV);
    EXPECT_EQ(SuggestionLikeSocial({}).kind(), Kind::LikeSocial);
    EXPECT_EQ(SuggestionRateGame({}).kind(), Kind::RateGame);
}

}  // namespace
}  // namespace grim
