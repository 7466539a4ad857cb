/*
 * Checks how the shop compares a price with the player's holdings and how it reads and deducts
 * single counters. The affordability check takes a price and a filter, fills a list with the
 * missing amounts and returns whether that list is empty. It reads the active profile but spends
 * nothing, while the deduction spends without checking, so callers have to combine the two in that
 * order. Unknown resources and a missing profile are reported by exceptions.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/player/ShopManager.h"
#include "tests/game/player/ProfileFixture.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Check = ShopManager::PriceCheck;

class ShopManagerTest : public test::ProfileFixture {};

TEST_F(ShopManagerTest, AffordabilityListsTheShortfallsTheFilterSelects) {
    CastleManager::Price price({PC(Resource::Coins, 50), PC(Resource::Gems, 3), PC(Resource::Keys, 1), PC(Resource::Eye, 2),
                                PC(Resource::Brain, 4), PC(Resource::Magnet, 0)});
    price.scoreMultiplier = 99;  // never compared
    Profile().coins = 20;
    Profile().gems = 1;
    Profile().keys = 1;
    Profile().resourcesBrain = 4;
    Profile().resourcesMagnet = -2;  // a negative holding misses even a zero amount
    struct Case {
        Check check;
        std::vector<PC> shortfalls;
    };
    // Coins miss 50 - 20 = 30, gems 3 - 1 = 2 and magnets 0 - (-2) = 2, while keys and brains are
    // held exactly and drop out. Magnet is listed before Eye although the price was given the
    // other way round, so the order does not follow the input. OnlyResources leaves out coins,
    // gems and keys.
    const Case cases[] = {
        {Check::AllValues, {PC(Resource::Coins, 30), PC(Resource::Gems, 2), PC(Resource::Magnet, 2), PC(Resource::Eye, 2)}},
        {Check::OnlyResources, {PC(Resource::Magnet, 2), PC(Resource::Eye, 2)}},
        {Check::OnlyGems, {PC(Resource::Gems, 2)}},
        {Check::OnlyCoins, {PC(Resource::Coins, 30)}},
        {Check::OnlyKeys, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.check));
        std::vector<PC> shortfalls{PC(Resource::Shield, 7)};  // replaced, never appended to
        // The return value and the list must agree: true exactly when nothing is missing under the
        // chosen filter.
        EXPECT_EQ(ShopManager::CheckCanAffordPrice(price, shortfalls, c.check), c.shortfalls.empty());
        EXPECT_EQ(shortfalls, c.shortfalls);
    }
    EXPECT_EQ(Profile().coins, 20);
}

// A true result covers only the filtered part. Here the gems suffice while all 300 coins are
// missing, so a caller about to charge the whole price needs AllValues.
TEST_F(ShopManagerTest, AffordableWhenOnlyTheFilteredPartIsHeld) {
    const CastleManager::Price price({PC(Resource::Coins, 300), PC(Resource::Gems, 5)});
    Profile().gems = 10;
    std::vector<PC> shortfalls;
    EXPECT_TRUE(ShopManager::CheckCanAffordPrice(price, shortfalls, Check::OnlyGems));
    EXPECT_TRUE(shortfalls.empty());
    EXPECT_FALSE(ShopManager::CheckCanAffordPrice(price, shortfalls, Check::AllValues));
    EXPECT_EQ(shortfalls, std::vector<PC>{PC(Resource::Coins, 300)});
}

// The true shortfall is 10 + 2147483648, which is above the int maximum of 2147483647. The result
// must stop at that maximum; wrapping would make it negative and look like a surplus.
TEST_F(ShopManagerTest, ShortfallAgainstAVeryNegativeHoldingDoesNotWrap) {
    Profile().coins = std::numeric_limits<int>::min();
    std::vector<PC> shortfalls;
    EXPECT_FALSE(ShopManager::CheckCanAffordPrice(CastleManager::Price({PC(Resource::Coins, 10)}), shortfalls, Check::OnlyCoins));
    EXPECT_EQ(shortfalls, std::vector<PC>{PC(Resource::Coins, std::numeric_limits<int>::max())});
}

TEST_F(ShopManagerTest, ResourceAccessorsReadAndDeductTheNamedCounter) {
    Profile().resourcesEye = 5;
    Profile().keys = 2;
    EXPECT_EQ(ShopManager::GetPlayerResource(Resource::Eye), 5);
    EXPECT_EQ(ShopManager::GerAvailableResourceValue(Resource::Keys), 2);
    EXPECT_TRUE(ShopManager::CheckHasSufficientResource(Resource::Keys, 2));
    EXPECT_FALSE(ShopManager::CheckHasSufficientResource(Resource::Keys, 3));
    // Deducting 3 from 2 keys gives -1: there is no check and no floor at zero. Test the holding
    // with CheckHasSufficientResource first.
    ShopManager::DeductResource(3, Resource::Keys);
    EXPECT_EQ(Profile().keys, -1);

    // A value with no counter behind it. Reading and deducting must both throw, since returning 0
    // would hide the wrong call.
    const auto outside = static_cast<Resource>(9);
    try {
        ShopManager::GetPlayerResource(outside);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iType");
    }
    EXPECT_THROW(ShopManager::GerAvailableResourceValue(outside), ArgumentOutOfRangeError);
    EXPECT_THROW(ShopManager::DeductResource(1, outside), ArgumentOutOfRangeError);

    // Comes last because the rest of the test would have no profile to work on. Even an empty
    // price throws then, so a missing profile is not mistaken for something affordable.
    GameContext::State<ProfileManager::State>().mActiveProfile.reset();
    std::vector<PC> shortfalls;
    EXPECT_THROW(ShopManager::CheckCanAffordPrice(CastleManager::Price(), shortfalls, Check::AllValues), GameError);
}

}  // namespace
}  // namespace grim
