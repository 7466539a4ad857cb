/*
 * Builds suggestion strategies from a price, a context and a set of conditions, and checks which
 * group of missing resources is addressed and which actions come out, in order. The first tests
 * hand the conditions in as plain values, so that a selection depends only on its table row and on
 * what the profile holds. A later test sets the fixture's ads and profile and reads the conditions
 * back from them, and the last one builds single actions without any strategy. The profile is
 * shared by all steps within a test, so its values have to be set before CreateStrategy or
 * Conditions::Current is called.
 */
#include "game/shop/SuggestionStrategy.h"

#include <gtest/gtest.h>

#include "game/framework/TextManager.h"

#include <string>
#include <vector>

#include "game/framework/ApplicationUtils.h"
#include "game/shop/SuggestionGoRun.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionRewardAction.h"
#include "tests/game/shop/ShopFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Context = SuggestionContext;
using Type = SuggestionStrategy::StrategyType;

class SuggestionStrategyTest : public test::ShopFixture {
protected:
    // The actions as short names, with the reward where there is one ("video 2").
    static std::vector<std::string> Names(const SuggestionStrategy& iStrategy) {
        // The order of the actions is kept, so comparing the names checks the sequence as well as
        // the choice.
        std::vector<std::string> names;
        for (const auto& action : iStrategy.suggestionActions) {
            // The kind decides which static_cast is valid, as the list holds the actions through
            // their base type. The video, social and rating kinds share SuggestionRewardAction, so
            // one branch reads the reward of all three.
            switch (action->kind()) {
                case SuggestionAction::Kind::GoRun: names.push_back("run"); break;
                case SuggestionAction::Kind::OpenChest: {
                    const ChestType type = static_cast<const SuggestionOpenChest&>(*action).type;
                    names.push_back(type == ChestType::Wood ? "wood" : type == ChestType::Silver ? "silver" : "gold");
                    break;
                }
                case SuggestionAction::Kind::WatchRV:
                case SuggestionAction::Kind::LikeSocial:
                case SuggestionAction::Kind::RateGame: {
                    // The trailing space separates the name from the amount: a social reward of 2
                    // becomes "social 2".
                    const char* name = action->kind() == SuggestionAction::Kind::WatchRV      ? "video "
                                       : action->kind() == SuggestionAction::Kind::LikeSocial ? "social "
                                                                                               : "rate ";
                    names.push_back(std::string(name).append(std::to_string(static_cast<const SuggestionRewardAction&>(*action).reward.value)));
                    break;
                }
                // An unexpected kind still takes up a place in the list, so a comparison fails on
                // it instead of passing over it.
                default: names.push_back("other");
            }
        }
        return names;
    }
    static CastleManager::Price PriceOf(std::vector<PC> iEntries) { return CastleManager::Price(iEntries); }
};

// Each row changes one circumstance against a neighbour, such as the context or a used-up reward,
// and lists the full result. A change to a priority or to the limit of three therefore usually
// shows up in several rows at once.
TEST_F(SuggestionStrategyTest, TheExampleSelectionsAndTheirNeighbours) {
    using Conditions = SuggestionStrategy::Conditions;
    // video, debug, liked, rated, silver affordable, gold affordable
    struct Case {
        const char* name;
        Resource missing;
        Context context;
        // Filled by position in the order given above, so a new or moved field in Conditions
        // shifts the meaning of each row. An empty pair of braces leaves the fields at their
        // defaults.
        Conditions conditions;
        std::vector<std::string> actions;
    };
    // The debug rows show that a debug build offers the social and rating rewards again: with the
    // page liked and the game rated, the gems row in the resurrection still expects "social 2" and
    // "rate 2", whereas liking the page in a normal build leaves only "rate 2".
    const Case cases[] = {
        {"resources, both chests affordable: the run is dropped", Resource::Eye, Context::Generic, {false, false, false, false, true, true},
         {"wood", "silver", "gold"}},
        {"resources, at most three: the run first", Resource::Eye, Context::Generic, {}, {"run", "wood"}},
        {"resources in the run: no silver chest", Resource::Brain, Context::InRun, {true, false, false, false, true, true},
         {"run", "wood", "gold"}},
        {"gems in a menu", Resource::Gems, Context::Generic, {true, false, false, false, true, false}, {"silver", "video 2", "social 2"}},
        {"gems for the gold chest", Resource::Gems, Context::ChestGold, {true, false, false, false, true, true},
         {"video 2", "social 2", "rate 2"}},
        {"gems in the resurrection, page liked", Resource::Gems, Context::Resurrection, {true, false, true, false, true, true}, {"rate 2"}},
        {"gems in the resurrection, debug build", Resource::Gems, Context::Resurrection, {true, true, true, true, true, true},
         {"social 2", "rate 2"}},
        {"gems in the run: no run, no chest", Resource::Gems, Context::InRun, {false, true, true, true, true, true},
         {"video 2", "social 2", "rate 2"}},
        {"gems, everything used and no video", Resource::Gems, Context::Generic, {false, false, true, true, false, false}, {"run"}},
        {"keys in a menu with a video", Resource::Keys, Context::Generic, {true, false, false, false, false, false},
         {"run", "video 1", "social 1"}},
        {"keys in the run", Resource::Keys, Context::InRun, {true, false, true, true, false, false}, {"video 1"}},
        {"keys in the resurrection: the video stays", Resource::Keys, Context::Resurrection, {true, false, true, true, false, false},
         {"run", "video 1"}},
        {"coins: equal priorities keep the earlier", Resource::Coins, Context::Generic, {true, false, false, false, true, true},
         {"wood", "gold", "video 250"}},
        {"coins in the resurrection", Resource::Coins, Context::Resurrection, {true, false, true, true, true, false}, {"run", "wood"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The price has a single entry of 40, so the row's resource alone decides the group. The
        // profile has to hold less than 40 of it, or nothing would be missing and no strategy
        // would be returned.
        const auto strategy = SuggestionStrategy::CreateStrategy(PriceOf({PC(c.missing, 40)}), c.context, c.conditions);
        // A null strategy ends the whole test here, since the next lines dereference it; the
        // remaining rows then do not run.
        ASSERT_TRUE(strategy);
        EXPECT_EQ(Names(*strategy), c.actions);
        // The cast gives both sides the same type and hands the macro a temporary instead of a
        // reference to the constant.
        EXPECT_LE(strategy->suggestionActions.size(), static_cast<size_t>(SuggestionStrategy::MaxSuggestions));
    }
}

// The groups are tried in the order resources, gems, coins, keys. A price may lack several of
// them, but the strategy deals with the first one only and leaves the entries of the others out.
TEST_F(SuggestionStrategyTest, TheFirstMissingGroupIsTalkedAboutAndOnlyItsEntriesShown) {
    struct Case {
        const char* name;
        std::vector<PC> price;
        std::vector<PC> held;
        Type type;
        // What is still short, not the full price: 10 gems with 3 held leave 7, and 5 keys with 1
        // held leave 4. In the first row Eye and Brain both appear, in price order, although the
        // gems stand between them.
        std::vector<PC> shown;
        const char* header;
    };
    const Case cases[] = {
        {"resources before gems", {PC(Resource::Eye, 5), PC(Resource::Gems, 10), PC(Resource::Brain, 2)}, {},
         Type::Resources, {PC(Resource::Eye, 5), PC(Resource::Brain, 2)}, "Popup_Suggestion_Header_CastleResources"},
        {"resources held, gems short", {PC(Resource::Eye, 5), PC(Resource::Gems, 10)}, {PC(Resource::Eye, 5), PC(Resource::Gems, 3)},
         Type::Gems, {PC(Resource::Gems, 7)}, "Popup_Suggestion_Header_Gems"},
        {"gems held, coins before keys", {PC(Resource::Gems, 1), PC(Resource::Coins, 300), PC(Resource::Keys, 5)}, {PC(Resource::Gems, 1)},
         Type::Coins, {PC(Resource::Coins, 300)}, "Popup_Suggestion_Header_CastlePotions"},
        {"keys last", {PC(Resource::Coins, 300), PC(Resource::Keys, 5)}, {PC(Resource::Coins, 300), PC(Resource::Keys, 1)}, Type::Keys,
         {PC(Resource::Keys, 4)}, "Popup_Suggestion_Header_Keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one profile. Without the reset, the 5 Eye and 3 gems of the second row
        // would still be there in the third.
        Profile().gems = Profile().coins = Profile().keys = Profile().resourcesEye = Profile().resourcesBrain = 0;
        // CreateStrategy takes no holdings as an argument and reads them from the profile, so this
        // has to come first.
        ProfileManager::SaveResources(c.held);
        const auto strategy = SuggestionStrategy::CreateStrategy(PriceOf(c.price), Context::Generic, {});
        ASSERT_TRUE(strategy);
        EXPECT_EQ(strategy->type, c.type);
        EXPECT_EQ(strategy->priceResources, c.shown);
        EXPECT_EQ(strategy->description, TextManager::GetText(c.header));
    }
}

// Holding exactly the price counts as enough, and an empty price lacks nothing in any context.
// Both give a null result, which callers have to check before using it.
TEST_F(SuggestionStrategyTest, NothingMissingGivesNoStrategy) {
    Profile().gems = 10;
    Profile().keys = 5;
    EXPECT_FALSE(SuggestionStrategy::CreateStrategy(PriceOf({PC(Resource::Gems, 10), PC(Resource::Keys, 5)}), Context::Generic, {}));
    EXPECT_FALSE(SuggestionStrategy::CreateStrategy(CastleManager::Price(), Context::Resurrection, {}));
}

TEST_F(SuggestionStrategyTest, TheWorldsConditionsComeFromTheAdsTheProfileAndTheEconomy) {
    mAds->loaded = false;
    Profile().userRated = true;
    Profile().keys = 5;
    // One gem below the limit: at 259 the gold chest is out of reach, at 260 it is affordable.
    Profile().gems = 259;
    SuggestionStrategy::Conditions conditions = SuggestionStrategy::Conditions::Current();
    EXPECT_FALSE(conditions.rewardedVideoAvailable);
    // Compared with the build's own answer, so the test holds in debug and release builds alike.
    EXPECT_EQ(conditions.debugBuild, ApplicationUtils::isDebugBuild());
    EXPECT_FALSE(conditions.userLikedSocialPage);
    EXPECT_TRUE(conditions.userRated);
    EXPECT_TRUE(conditions.silverChestAffordable);
    EXPECT_FALSE(conditions.goldChestAffordable);
    mAds->loaded = true;
    Profile().gems = 260;
    Profile().userLikedSocialPage = true;
    // Conditions is a snapshot, so it has to be taken again after the ads and the profile have
    // changed.
    conditions = SuggestionStrategy::Conditions::Current();
    EXPECT_TRUE(conditions.rewardedVideoAvailable);
    EXPECT_TRUE(conditions.goldChestAffordable);
    EXPECT_TRUE(conditions.userLikedSocialPage);

    // The plain form reads them: keys short in a menu with the video, page liked and game rated.
    Profile().keys = 0;
    const auto strategy = SuggestionStrategy::CreateStrategy(PriceOf({PC(Resource::Keys, 5)}), Context::Generic);
    ASSERT_TRUE(strategy);
    // A debug build ignores that the page is liked and the game rated and would offer more than
    // these two actions, so the exact list is checked in other builds only.
    if (!ApplicationUtils::isDebugBuild()) {
        EXPECT_EQ(Names(*strategy), (std::vector<std::string>{"run", "video 1"}));
    }
}

TEST_F(SuggestionStrategyTest, ActionsCarryTheirRanksTextsAndLabels) {
    // The run takes its priority from the caller, here 10 and below 0, while its display order is
    // 0 regardless. Rank in the selection and place in the list are thus separate values.
    const SuggestionGoRun run(SuggestionGoRun::Reason::GatherGems, 10);
    EXPECT_EQ(run.priority(), 10);
    EXPECT_EQ(run.DisplayOrder(), 0);
    EXPECT_EQ(run.text, "Find gems on the road");
    EXPECT_EQ(run.actionText, TextManager::GetText("Popup_Suggestion_Action_Run_Button"));
    EXPECT_EQ(SuggestionGoRun(SuggestionGoRun::Reason::CompleteChallenges, 0).priority(), 0);
    // Values on both sides of the valid range are tried, as a lookup by index could go wrong at
    // either end.
    EXPECT_EQ(SuggestionGoRun(static_cast<SuggestionGoRun::Reason>(4), 1).text, "") << "a reason outside the list has no text";
    EXPECT_EQ(SuggestionGoRun(static_cast<SuggestionGoRun::Reason>(-1), 1).text, "");

    const struct {
        ChestType type;
        const char* text;
    } chests[] = {{ChestType::Wood, "Popup_Suggestion_Action_OpenChest_Wood"},
                  {ChestType::Silver, "Popup_Suggestion_Action_OpenChest_Silver"},
                  {ChestType::Gold, ""}};
    for (const auto& chest : chests) {
        const SuggestionOpenChest open(chest.type);
        // The gold chest has no text of its own: the empty key in the table stands for an empty
        // text and is not looked up.
        EXPECT_EQ(open.text, *chest.text ? TextManager::GetText(chest.text) : std::string());
        EXPECT_EQ(open.actionText, TextManager::GetText("Button_OPEN"));
        EXPECT_EQ(open.priority(), 2);
        EXPECT_EQ(open.DisplayOrder(), 2);
    }
    // Built from the reward alone, the action has its default rank and no texts.
    const SuggestionRewardAction reward(PC(Resource::Keys, 1));
    EXPECT_EQ(reward.priority(), 3);
    EXPECT_EQ(reward.DisplayOrder(), 3);
    EXPECT_EQ(reward.text, "");
    EXPECT_EQ(reward.actionText, "");
}

}  // namespace
}  // namespace grim
