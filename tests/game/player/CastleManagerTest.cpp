/*
 * Checks how a price is built from resource and amount pairs, taken apart again and turned into
 * widgets. Amounts of zero or less are left out on the way back, and so is the score multiplier.
 * The order depends on the use: the plain list puts currencies first, while the widgets put
 * upgrade resources first.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "game/framework/gui/GuiPriceElement.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/player/CastleManager.h"
#include "tests/game/framework/gui/WidgetFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;

TEST(CastleManagerTest, ALaterPairForTheSameResourceReplacesTheEarlierOne) {
    const CastleManager::Price price({PC(Resource::Coins, 100), PC(Resource::Coins, 50), PC(Resource::Eye, 3)});
    // The later amount replaces the earlier one and is not added to it: 100 and then 50 leave 50,
    // not 150.
    EXPECT_EQ(price.coins, 50);
    EXPECT_EQ(price.eye, 3);
    EXPECT_EQ(CastleManager::Price(std::vector<PC>{}).coins, 0);
    EXPECT_EQ(PC().resourceType, Resource::Coins);
    EXPECT_EQ(PC().value, 0);
    EXPECT_THROW(CastleManager::Price({PC(static_cast<Resource>(12), 1)}), ArgumentOutOfRangeError);
}

TEST(CastleManagerTest, APriceOfOnePairIsThePriceOfItsListWithoutBuildingOne) {
    // The menus price an upgrade button this way every frame.
    const long before = test::AllocationCount();
    const CastleManager::Price one(PC(Resource::Shield, 70));
    // Checked right after the construction, since building the lists in the next comparison
    // allocates memory of its own.
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(one.DeconstructToList(), CastleManager::Price(std::vector<PC>{PC(Resource::Shield, 70)}).DeconstructToList());
    EXPECT_EQ(one.shield, 70);
    EXPECT_THROW(CastleManager::Price(PC(static_cast<Resource>(12), 1)), ArgumentOutOfRangeError);
}

TEST(CastleManagerTest, DeconstructListsPositiveAmountsCurrenciesFirst) {
    CastleManager::Price price;
    price.brain = 25;
    price.coins = 600;
    price.gems = -4;
    price.scoreMultiplier = 7;
    // The -4 gems drop out for not being positive. The multiplier of 7 is positive but still gets
    // no pair.
    EXPECT_EQ(price.DeconstructToList(), (std::vector<PC>{PC(Resource::Coins, 600), PC(Resource::Brain, 25)}));

    CastleManager::Price every;
    // Upgrade resources get 1 and currencies 2, so a pair that took its amount from the other
    // group would show up in the comparison.
    every.magnet = every.potionEnchanter = every.shield = every.scoreBoost = every.eye = every.brain = 1;
    every.coins = every.gems = every.keys = 2;
    const std::vector<PC> order{PC(Resource::Coins, 2),  PC(Resource::Gems, 2),   PC(Resource::Keys, 2),
                                PC(Resource::Magnet, 1), PC(Resource::PotionEnchanter, 1), PC(Resource::Shield, 1),
                                PC(Resource::ScoreBoost, 1), PC(Resource::Eye, 1), PC(Resource::Brain, 1)};
    EXPECT_EQ(every.DeconstructToList(), order);
    EXPECT_EQ(every.DeconstructToArray(), order);
}

TEST(CastleManagerTest, OnlyUpgradeResourcesAndTheMultiplierCountAsResources) {
    CastleManager::Price currencies;
    currencies.coins = currencies.gems = currencies.keys = 10;
    EXPECT_FALSE(currencies.isContainsResources());
    CastleManager::Price multiplier;
    multiplier.scoreMultiplier = 1;
    // The multiplier counts here although DeconstructToList does not list it, so an empty list
    // does not mean that this is false.
    EXPECT_TRUE(multiplier.isContainsResources());
    EXPECT_TRUE(CastleManager::Price({PC(Resource::Shield, 1)}).isContainsResources());
    EXPECT_FALSE(CastleManager::Price({PC(Resource::Shield, -1)}).isContainsResources());
}

class CastleManagerWidgetTest : public test::WidgetFixture {
protected:
    // mEngine belongs to the base class and is constructed before this initializer runs.
    Ref<SceneObject> mRoot = mEngine.scene().CreateObject("Row");
};

TEST_F(CastleManagerWidgetTest, WidgetsArePositiveAmountsWithUpgradeResourcesBeforeCurrencies) {
    CastleManager::Price price;
    price.coins = 600;
    price.keys = 2;
    price.brain = 25;
    price.magnet = 1;
    price.gems = 0;
    price.shield = -3;
    price.scoreMultiplier = 4;
    // Upgrade resources lead here, the reverse of DeconstructToList. Gems at 0, the shield at -3
    // and the multiplier get no widget, which leaves four of the seven amounts.
    const std::vector<Resource> order{Resource::Magnet, Resource::Brain, Resource::Coins, Resource::Keys};
    const auto elements = price.CreatePriceElements(mRoot);
    // A wrong size ends the test here, before the loop and the fixed indices below could read past
    // the end.
    ASSERT_EQ(elements.size(), order.size());
    const auto icons = price.CreatePriceIcons(mRoot, 0.2f);
    ASSERT_EQ(icons.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(elements[i]->iconType(), order[i]) << i;
        EXPECT_EQ(icons[i]->resource(), order[i]) << i;
        EXPECT_EQ(elements[i]->root()->transform().parent(), &mRoot->transform());
    }
    // Index 1 is Brain and index 2 is Coins in the order above, hence 25 and 600.
    EXPECT_EQ(elements[1]->value(), 25);
    EXPECT_EQ(icons[2]->displayedValue(), 600);
    EXPECT_TRUE(CastleManager::Price().CreatePriceElements(mRoot).empty());
}

}  // namespace
}  // namespace grim
