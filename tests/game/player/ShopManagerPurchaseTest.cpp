/*
 * Runs the shop's static purchase and reward calls against a started game, then checks what they
 * leave in the profile, the save, the log and the current popup. A test sets the holdings on the
 * active profile, makes the call and compares exact remainders, so a wrong price or a double
 * charge shows up in the numbers. The fixture collects purchase announcements and supplies a
 * camera; passing that camera is what lets a failed purchase open a suggestion popup. Refusals are
 * checked for what they must leave alone as well as for their return value. Run rewards take
 * another path: they are broadcast to subscribers and do not touch the profile.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/ApplicationUtils.h"

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/CharacterProgression.h"
#include "game/player/ShopManager.h"
#include "game/shop/SuggestionPopup.h"
#include "game/shop/SuggestionWatchRV.h"
#include "tests/game/framework/gui/PopupFixture.h"
#include "tests/game/player/CharacterFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using PC = CastleManager::PriceConstructor;
using Boost = CharacterWindowUI::BoostType;

// A started game with a small roster, a GUI camera for the suggestion popups, and the saved file
// read back to show what a purchase wrote.
class ShopManagerPurchaseTest : public test::CharacterFixtureOn<test::PopupFixture> {
protected:
    ShopManagerPurchaseTest() {
        // Prices here are the ones the tests below count on: Ilsa costs 500 coins, Mutant_02 40
        // gems and Mutant_03 70 brains. Drake has no price entry and is owned from the start,
        // while Festive exists but cannot be bought with a currency. Changing an entry changes the
        // expected values in several tests.
        WriteRoster({Character("Drake", 0), Character("Ilsa", 0, R"("priceType": 1, "coinPrice": 500)"),
                     Character("Gorm", 0, R"("priceType": 3)"), Character("Festive", 0, R"("priceType": 4)"),
                     Character("Mutant_01", 1), Character("Mutant_02", 1, R"("priceType": 2, "gemPrice": 40)"),
                     Character("Mutant_03", 1, R"("priceType": 5, "brainsPrice": 70)"), Character("Vezo_Base", 2)});
        PopupManager::Initialize({}, {});
        mCamera = MakeGuiCamera();
        StartUp();
        ShopManager::Initialize();
        // The callback captures this and appends to mBought, so the fixture must outlive the
        // subscription. Names are kept in the order of the announcements, which lets a test check
        // order and duplicates as well as presence.
        mPurchased = ShopManager::CharacterPurchased().Add([this](const CharacterData& iData) { mBought.push_back(iData.characterName); });
    }
    // Returns the catalogue's own record, not a copy, which matters because the shop refuses a
    // record that merely carries the same name. The lookup result is dereferenced unchecked, so
    // pass only names from the roster.
    CharacterData& Data(const std::string& iName) { return *Database::Characters().GetCharacterData(iName); }
    // Loads the profile again on every call, so a result shows the save as it was at that moment
    // and does not follow later changes. The pointer can be null when nothing could be loaded,
    // which is why tests assert it before reading a field.
    std::unique_ptr<PlayerProfile> Saved() {
        return GameContext::State<ProfileManager::State>().mProfilePersistenceController.LoadProfile().profile;
    }
    // Null both when no popup is open and when the open one is of another type. Tests that need no
    // popup at all therefore compare PopupManager::currentPopup() with nullptr instead.
    SuggestionPopup* Suggestion() { return dynamic_cast<SuggestionPopup*>(PopupManager::currentPopup()); }

    Ref<Camera> mCamera;
    std::vector<std::string> mBought;
    // Declared after mBought so that it is destroyed first: members go in reverse order, and the
    // callback behind this subscription writes into that vector.
    CallbackListSubscription mPurchased;
};

// The three buyable characters go through the same steps, one per currency, within one session.
// The save is read after each purchase, so a purchase that is only written by a later one would
// fail here.
TEST_F(ShopManagerPurchaseTest, CharacterBoughtWithEachCurrencyIsPaidOwnedSavedAndAnnounced) {
    struct Case {
        const char* name;
        Resource resource;
        int price;
    };
    const Case cases[] = {{"Ilsa", Resource::Coins, 500}, {"Mutant_02", Resource::Gems, 40}, {"Mutant_03", Resource::Brain, 70}};
    // Holding the price plus 7 makes the remainder telling: Ilsa starts from 507 coins and must
    // leave exactly 7. A holding equal to the price would not tell an exact deduction from a
    // counter reset to zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *Profile().ResourceCounter(c.resource) = c.price + 7;
        EXPECT_TRUE(ShopManager::CheckCanPurchaseCharacter(Data(c.name)));
        EXPECT_TRUE(ShopManager::TryPurchaseCharacter(Data(c.name), mCamera));
        EXPECT_EQ(*Profile().ResourceCounter(c.resource), 7);
        EXPECT_TRUE(ShopManager::GetCharacterPurchased(c.name));
        EXPECT_EQ(PopupManager::currentPopup(), nullptr);
        const auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved->ResourceCounter(c.resource), 7);
    }
    // One announcement per purchase, in purchase order; the affordability checks made before each
    // purchase must add none.
    EXPECT_EQ(mBought, (std::vector<std::string>{"Ilsa", "Mutant_02", "Mutant_03"}));
}

// 480 coins against a price of 500 separate two amounts that are easily confused: the check
// reports the missing 20, while the suggestion popup is given the whole 500.
TEST_F(ShopManagerPurchaseTest, ShortfallOpensTheSuggestionOnlyWithACameraAndPaysNothing) {
    Profile().coins = 480;
    std::vector<PC> shortfall;
    EXPECT_FALSE(ShopManager::CheckCanPurchaseCharacter(Data("Ilsa"), shortfall));
    EXPECT_EQ(shortfall, std::vector<PC>{PC(Resource::Coins, 20)});

    // With no camera argument the refusal is silent. Callers that cannot show a popup rely on
    // this, and it must come before the call with a camera so that the null check means something.
    EXPECT_FALSE(ShopManager::TryPurchaseCharacter(Data("Ilsa")));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);

    // The third argument becomes the popup's action handler. The test calls that handler directly
    // with an action of its own, and comparing shared pointers proves that the very same object
    // reaches the caller.
    std::vector<std::shared_ptr<SuggestionAction>> forwarded;
    EXPECT_FALSE(ShopManager::TryPurchaseCharacter(Data("Ilsa"), mCamera, [&](const std::shared_ptr<SuggestionAction>& iAction) {
        forwarded.push_back(iAction);
    }));
    ASSERT_NE(Suggestion(), nullptr);
    EXPECT_EQ(Suggestion()->price().DeconstructToList(), std::vector<PC>{PC(Resource::Coins, 500)});
    EXPECT_EQ(Suggestion()->context(), SuggestionPopup::Context::Generic);
    const auto action = std::make_shared<SuggestionWatchRV>(PC(Resource::Coins, 250));
    Suggestion()->actionHandler()(action);
    EXPECT_EQ(forwarded, std::vector<std::shared_ptr<SuggestionAction>>{action});
    // Neither refusal nor the forwarded action may spend anything. Handing an action to the
    // caller's handler does not by itself repeat the purchase or credit the 250 coins that the
    // action names.
    EXPECT_EQ(Profile().coins, 480);
    EXPECT_FALSE(ShopManager::GetCharacterPurchased("Ilsa"));
    EXPECT_TRUE(mBought.empty());
}

// These refusals have nothing to do with money, so offering ways to earn more would be pointless:
// the reason goes to the log and no popup opens, even though a camera is passed.
TEST_F(ShopManagerPurchaseTest, CharactersNotSoldOrAlreadyOwnedAreRefusedWithoutASuggestion) {
    // Far more than any coin price in the roster, so a refusal below cannot come from a shortfall.
    Profile().coins = 100000;
    ASSERT_TRUE(ShopManager::GetCharacterPurchased("Drake"));
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {{"Drake", "Target avatar already purchased."}, {"Festive", "Avatar is not sold for a currency."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drake is owned before the attempt, so ownership is compared with its earlier value
        // instead of with false. The LogCapture is new for each case, which keeps one character's
        // message from satisfying the next check.
        const bool owned = ShopManager::GetCharacterPurchased(c.name);
        LogCapture log;
        EXPECT_FALSE(ShopManager::TryPurchaseCharacter(Data(c.name), mCamera));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("ProfileManager: Unable to purchase avatar ") + c.name + ". " + c.error));
        EXPECT_EQ(ShopManager::GetCharacterPurchased(c.name), owned);
        EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    }
    EXPECT_EQ(Profile().coins, 100000);
    EXPECT_TRUE(mBought.empty());
}

// The shop matches the record it is given against the database by more than its name. Code that
// builds or copies a CharacterData cannot buy with it and has to pass the database's own record.
TEST_F(ShopManagerPurchaseTest, CharacterOutsideTheDatabaseIsRefused) {
    CharacterData stranger;
    stranger.characterName = "Ilsa";  // same name, but not the catalogue's record
    stranger.priceType = CharacterData::CharacterPriceType::Coins;
    // Enough for the catalogue's Ilsa at 500, so her price would not be the obstacle if the name
    // alone decided.
    Profile().coins = 1000;
    LogCapture log;
    EXPECT_FALSE(ShopManager::TryPurchaseCharacter(stranger, mCamera));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Character database does not countain target avatar."));
    EXPECT_EQ(Profile().coins, 1000);
}

// The answer depends on the character type, on ownership and on the holding in the currency of
// each character. With coins only, Ilsa makes the Player type affordable, while the mutants priced
// at 40 gems and 70 brains stay out of reach.
TEST_F(ShopManagerPurchaseTest, AnyAffordableAvatarCountsOnlyUnownedOnesSoldForACurrency) {
    Profile().coins = 100000;
    Profile().gems = 0;
    Profile().resourcesBrain = 0;
    EXPECT_TRUE(ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType::Player));
    EXPECT_FALSE(ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType::Mutant));
    // Buying Ilsa leaves 99500 coins, yet the Player type turns false: the rest are owned or not
    // sold for a currency. Money alone never makes the answer true.
    ASSERT_TRUE(ShopManager::TryPurchaseCharacter(Data("Ilsa")));
    EXPECT_FALSE(ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType::Player)) << "left: free, included, event";
    // Exactly the price of Mutant_03, so the comparison must accept equality. Gems stay at 0,
    // which leaves Mutant_02 out of it.
    Profile().resourcesBrain = 70;
    EXPECT_TRUE(ShopManager::GetCanAffordAnyAvatars(CharacterData::CharacterType::Mutant));
}

// The price lookup returns the amount and writes the currency to pay in through its last
// parameter, so both are checked for every case.
TEST_F(ShopManagerPurchaseTest, UpgradePricesFollowTheLevelAndTheBoostsResource) {
    auto* drake = dynamic_cast<CharacterProgression*>(ProfileManager::GetCharacterProgression("Drake"));
    ASSERT_NE(drake, nullptr);
    struct Case {
        Boost boost;
        int level;
        Resource resource;
        int price;
    };
    // Levels outside the usual range still get a price: ScoreMultiplier at 14 costs 50000, the
    // same as at 9, and Magnet at -2 costs 10. The resource does not always share the boost's
    // name: ScoreMultiplier is paid in coins and MonsterLifetime in eyes.
    const Case cases[] = {{Boost::Magnet, 3, Resource::Magnet, 100},          {Boost::ScoreMultiplier, 0, Resource::Coins, 100},
                          {Boost::ScoreMultiplier, 9, Resource::Coins, 50000}, {Boost::ScoreMultiplier, 14, Resource::Coins, 50000},
                          {Boost::Shield, 0, Resource::Shield, 10},            {Boost::PotionEnchanter, 9, Resource::PotionEnchanter, 280},
                          {Boost::ScoreBoost, 5, Resource::ScoreBoost, 160},   {Boost::MonsterLifetime, 1, Resource::Eye, 40},
                          {Boost::Magnet, -2, Resource::Magnet, 10}};
    for (const Case& c : cases) {
        // Packs boost and level into one readable number for the failure message; a boost with
        // value 2 at level 9 reads 209.
        SCOPED_TRACE(static_cast<int>(c.boost) * 100 + c.level);
        // All six levels are set each time, so whichever boost the case names holds the wanted
        // level and nothing is left over from the case before.
        drake->SetMagnet(c.level);
        drake->SetShield(c.level);
        drake->SetPotionEnchanter(c.level);
        drake->SetScoreMultiplier(c.level);
        drake->SetScoreBoost(c.level);
        drake->SetMonsterLifetime(c.level);
        // No case expects Keys, so a lookup that forgets to write its output parameter fails the
        // resource check.
        Resource resource = Resource::Keys;
        EXPECT_EQ(ShopManager::GetCharacterUpgradePrice("Drake", c.boost, resource), c.price);
        EXPECT_EQ(resource, c.resource);
    }
    Resource resource = Resource::Keys;
    LogCapture log;
    // An unowned character has no upgrade price: the result is 0, the resource falls back to Coins
    // and an error is logged. Callers must not read that 0 as a free upgrade.
    EXPECT_EQ(ShopManager::GetCharacterUpgradePrice("Ilsa", Boost::Magnet, resource), 0);
    EXPECT_EQ(resource, Resource::Coins);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ShopManager: Unable to provide upgrade price for character that is not bought."));
    // A try block is used instead of EXPECT_THROW because the name of the rejected parameter is
    // checked too. FAIL is reached only when nothing was thrown.
    try {
        ShopManager::GetCharacterUpgradePrice("Drake", Boost::TypeCount, resource);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.parameter(), "iBoostType");
    }
}

// The price must be taken at the level held before the raise. From level 3 the magnet upgrade
// costs 100, so 130 leaves 30; charging at the new level 4 would cost 130 and leave nothing.
TEST_F(ShopManagerPurchaseTest, UpgradeRaisesTheLevelPaysTheOldLevelsPriceAndSaves) {
    auto* drake = dynamic_cast<CharacterProgression*>(ProfileManager::GetCharacterProgression("Drake"));
    ASSERT_NE(drake, nullptr);
    drake->SetMagnet(3);
    Profile().resourcesMagnet = 130;
    EXPECT_TRUE(ShopManager::TryUpgradeCharacter("Drake", Boost::Magnet, mCamera));
    EXPECT_EQ(drake->GetBoostLevel(Boost::Magnet), 4);
    EXPECT_EQ(Profile().resourcesMagnet, 30);
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->resourcesMagnet, 30);
    EXPECT_TRUE(mBought.empty()) << "an upgrade announces no purchase";

    // 30 left against the next price of 130: a suggestion for the whole price.
    EXPECT_FALSE(ShopManager::TryUpgradeCharacter("Drake", Boost::Magnet, mCamera));
    // The popup carries the full 130 and not the missing 100, the same rule as for buying a
    // character.
    ASSERT_NE(Suggestion(), nullptr);
    EXPECT_EQ(Suggestion()->price().DeconstructToList(), std::vector<PC>{PC(Resource::Magnet, 130)});
    EXPECT_EQ(Suggestion()->context(), SuggestionPopup::Context::Generic);
    EXPECT_EQ(drake->GetBoostLevel(Boost::Magnet), 4);
}

// Level 10 is the cap and 9 is still below it, so the two boosts sit on either side of the limit.
// Both holdings are large enough that money cannot explain a refusal.
TEST_F(ShopManagerPurchaseTest, UpgradeAtTheCapOrOfAnUnownedCharacterIsRefusedWithoutASuggestion) {
    auto* drake = dynamic_cast<CharacterProgression*>(ProfileManager::GetCharacterProgression("Drake"));
    ASSERT_NE(drake, nullptr);
    drake->SetMonsterLifetime(10);
    drake->SetShield(9);
    Profile().resourcesEye = 100000;
    Profile().resourcesShield = 100000;
    // Starts with an unrelated entry to show that the check clears the list. At the cap the check
    // returns false with an empty list, so callers must use the return value and not take an empty
    // shortfall to mean that the upgrade is possible.
    std::vector<PC> shortfall{PC(Resource::Gems, 1)};
    EXPECT_TRUE(ShopManager::CheckCharacterBoostIsMax("Drake", Boost::MonsterLifetime));
    EXPECT_FALSE(ShopManager::CheckCharacterBoostIsMax("Drake", Boost::Shield));
    // An unowned character is reported as not at the cap. A false here therefore does not promise
    // an upgrade, and the attempt on Ilsa below is indeed refused.
    EXPECT_FALSE(ShopManager::CheckCharacterBoostIsMax("Ilsa", Boost::Shield));
    EXPECT_FALSE(ShopManager::CheckCanUpgradeCharacter("Drake", Boost::MonsterLifetime, shortfall));
    EXPECT_TRUE(shortfall.empty());
    EXPECT_FALSE(ShopManager::TryUpgradeCharacter("Drake", Boost::MonsterLifetime, mCamera));
    EXPECT_FALSE(ShopManager::TryUpgradeCharacter("Ilsa", Boost::Shield, mCamera));
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
    EXPECT_EQ(drake->GetBoostLevel(Boost::MonsterLifetime), 10);
    EXPECT_EQ(Profile().resourcesEye, 100000);

    // The last step from 9 to 10 is allowed and costs 280. The next attempt fails although 99720
    // shields remain, because the level has now reached the cap.
    EXPECT_TRUE(ShopManager::TryUpgradeCharacter("Drake", Boost::Shield));
    EXPECT_EQ(drake->GetBoostLevel(Boost::Shield), 10);
    EXPECT_EQ(Profile().resourcesShield, 100000 - 280);
    EXPECT_FALSE(ShopManager::TryUpgradeCharacter("Drake", Boost::Shield));
}

// Price and rewards can touch the same counters, so the table holds final amounts for keys and
// gems but increases for coins and eyes.
TEST_F(ShopManagerPurchaseTest, PaidChestsTakeTheirPriceCreditTheRewardsAndSaveOnce) {
    struct Case {
        ChestType type;
        int keys;
        int gems;
        int keysAfter;
        int gemsAfter;
        int coinsAdded;
        int eyesAdded;
    };
    // Silver takes 5 keys, and its 10 gems afterwards are a reward. Gold takes 260 gems and leaves
    // the 2 keys alone. The holdings match the prices exactly, so equality must be enough to pay.
    const Case cases[] = {{ChestType::Silver, 5, 0, 0, 10, 0, 30}, {ChestType::Gold, 2, 260, 2, 0, 10000, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Profile().keys = c.keys;
        Profile().gems = c.gems;
        // Read anew in each round, since the second chest adds to what the first one gave: Gold's
        // 600 eyes come on top of Silver's 30.
        const int coins = Profile().coins;
        const int eyes = Profile().resourcesEye;
        // The leftover entry must be replaced. Appending would give 6 entries instead of the
        // expected 5.
        std::vector<PC> rewards{PC(Resource::Shield, 1)};
        ASSERT_TRUE(ShopManager::TryConsumeChest(c.type, rewards));
        EXPECT_EQ(rewards.size(), 5u);
        EXPECT_EQ(Profile().keys, c.keysAfter);
        EXPECT_EQ(Profile().gems, c.gemsAfter);
        EXPECT_EQ(Profile().coins, coins + c.coinsAdded);
        EXPECT_EQ(Profile().resourcesEye, eyes + c.eyesAdded);
        const auto saved = Saved();
        ASSERT_TRUE(saved);
        // The save has to follow both the payment and the credit. Saving between them would store
        // the spent keys without the eyes and lose the reward if the game closed there.
        EXPECT_EQ(saved->resourcesEye, eyes + c.eyesAdded) << "saved after the rewards were credited";
        EXPECT_EQ(saved->keys, c.keysAfter);
    }
}

TEST_F(ShopManagerPurchaseTest, ChestRefusedWhenUnaffordableUnchargedOrUnknown) {
    // Each chest misses its condition as narrowly as possible: 4 keys where Silver needs 5, 259
    // gems where Gold needs 260, and a free chest that is not charged.
    Profile().keys = 4;
    Profile().gems = 259;
    Profile().freeChestCharged = false;
    for (ChestType type : {ChestType::Silver, ChestType::Gold, ChestType::Wood}) {
        // A refusal must also empty the list, or a caller showing its contents would present
        // rewards that were not given.
        std::vector<PC> rewards{PC(Resource::Shield, 1)};
        EXPECT_FALSE(ShopManager::TryConsumeChest(type, rewards));
        EXPECT_TRUE(rewards.empty());
    }
    EXPECT_EQ(Profile().keys, 4);
    EXPECT_EQ(Profile().gems, 259);
    LogCapture log;
    std::vector<PC> rewards;
    // A value that stands for none of the chests is refused like the others, but it is also logged
    // with its number, since it points to a wrong call and not to a lack of funds.
    EXPECT_FALSE(ShopManager::TryConsumeChest(static_cast<ChestType>(3), rewards));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ShopManger: Unable to generate reward for 3"));
}

TEST_F(ShopManagerPurchaseTest, FreeChestStampsTheDeviceTimeWithoutANetworkTimeAndStaysUncharged) {
    Profile().freeChestCharged = true;
    const int coins = Profile().coins;
    // The stamp cannot be predicted, so it is bracketed by two readings of the device clock. Both
    // comparisons allow equality because the clock may not advance between the calls.
    const DateTime before = DateTime::UtcNow();
    std::vector<PC> rewards;
    ASSERT_TRUE(ShopManager::TryConsumeChest(ChestType::Wood, rewards));
    const DateTime after = DateTime::UtcNow();
    EXPECT_FALSE(ShopManager::freeChestAvailable());
    EXPECT_GE(Profile().mFreeChestRechargeTimestamp, before);
    EXPECT_LE(Profile().mFreeChestRechargeTimestamp, after);
    EXPECT_EQ(Profile().coins, coins + 600);
    // Opening the chest uses up its charge, so a second attempt right away is refused.
    EXPECT_FALSE(ShopManager::TryConsumeChest(ChestType::Wood, rewards));
}

TEST_F(ShopManagerPurchaseTest, ShopIndicationCountsTheFreeChestAndAnAffordableSilverChest) {
    struct Case {
        bool charged;
        int keys;
        int indication;
    };
    // The result is a sum of two independent parts: 1 for a charged free chest and 1 for at least
    // 5 keys. With a charged chest and 9 keys that is 1 + 1 = 2, and with 4 keys and no charge it
    // is 0.
    for (const Case& c : {Case{false, 4, 0}, Case{true, 4, 1}, Case{false, 5, 1}, Case{true, 9, 2}}) {
        Profile().freeChestCharged = c.charged;
        Profile().keys = c.keys;
        EXPECT_EQ(ShopManager::GetShopWindowIndication(), c.indication) << c.charged << " " << c.keys;
    }
}

// With room for 5 charges at 3 gems each, the price is 3 * (missing - 1): from 0 charges that is 3
// * 4 = 12, from 2 it is 3 * 2 = 6. From 3 charges on the full recharge is not on offer, so the
// call logs an error and returns 1000.
TEST_F(ShopManagerPurchaseTest, FullRechargeCostsOneChargeLessThanTheMissingOnes) {
    struct Case {
        int charges;
        int price;
    };
    for (const Case& c : {Case{0, 12}, Case{1, 9}, Case{2, 6}, Case{3, 1000}, Case{4, 1000}}) {
        Profile().monsterCharges = c.charges;
        LogCapture log;
        EXPECT_EQ(ShopManager::GetMonsterFullRechargePrice(), c.price) << c.charges;
        // Compares two booleans, so the error must also be absent for 0 to 2 charges and not just
        // present for 3 and 4.
        EXPECT_EQ(log.Contains(LogLevel::Error, "Full recharge should be available for 3 and more charges."), c.price == 1000);
    }
}

// One charge costs 3 gems, so 4 leaves 1; filling up from 0 costs 12, so 13 leaves 1 and brings
// the charges to 5. Both paths must save, hence the reloads after each.
TEST_F(ShopManagerPurchaseTest, MonsterChargesForOneAndForAllMissing) {
    Profile().monsterCharges = 3;
    Profile().gems = 4;
    EXPECT_TRUE(ShopManager::CanPurchaseMonsterCharge());
    EXPECT_TRUE(ShopManager::TryPurchaseMonsterCharge(mCamera));
    EXPECT_EQ(Profile().monsterCharges, 4);
    EXPECT_EQ(Profile().gems, 1);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->monsterCharges, 4);

    Profile().monsterCharges = 0;
    Profile().gems = 13;
    EXPECT_TRUE(ShopManager::TryPurchaseMaxMonsterCharges(mCamera));
    EXPECT_EQ(Profile().monsterCharges, 5);
    EXPECT_EQ(Profile().gems, 1);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->monsterCharges, 5);

    // Plenty of gems, so only the full counter can cause the refusals. No popup may open either,
    // since more gems would not help.
    Profile().gems = 100;
    EXPECT_FALSE(ShopManager::TryPurchaseMonsterCharge(mCamera)) << "already full";
    EXPECT_FALSE(ShopManager::TryPurchaseMaxMonsterCharges(mCamera));
    EXPECT_EQ(Profile().gems, 100);
    EXPECT_EQ(PopupManager::currentPopup(), nullptr);
}

// Both purchases are tried one gem short: 2 of 3 for a single charge, and 8 of the 9 that filling
// up from 1 charge costs. The suggestion again names the whole price.
TEST_F(ShopManagerPurchaseTest, ChargeShortfallSuggestsTheGemsInTheRun) {
    struct Case {
        bool all;
        int charges;
        int gems;
        int price;
    };
    for (const Case& c : {Case{false, 2, 2, 3}, Case{true, 1, 8, 9}}) {
        SCOPED_TRACE(c.all);
        Profile().monsterCharges = c.charges;
        Profile().gems = c.gems;
        // Lets both purchase calls run through the same checks. An empty camera reference stands
        // for a caller that cannot show a popup.
        const auto buy = [&](const Ref<Camera>& iCamera) {
            return c.all ? ShopManager::TryPurchaseMaxMonsterCharges(iCamera) : ShopManager::TryPurchaseMonsterCharge(iCamera);
        };
        EXPECT_FALSE(buy({}));
        EXPECT_EQ(PopupManager::currentPopup(), nullptr);
        EXPECT_FALSE(buy(mCamera));
        ASSERT_NE(Suggestion(), nullptr);
        EXPECT_EQ(Suggestion()->price().DeconstructToList(), std::vector<PC>{PC(Resource::Gems, c.price)});
        // Charges are suggested in the InRun context, unlike characters and upgrades, which use
        // Generic.
        EXPECT_EQ(Suggestion()->context(), SuggestionPopup::Context::InRun);
        // A kind the charge handler does not act on changes nothing.
        Suggestion()->actionHandler()(std::make_shared<SuggestionAction>());
        EXPECT_EQ(Profile().monsterCharges, c.charges);
        EXPECT_EQ(Profile().gems, c.gems);
        // Closes the popup before the next case, whose first check expects none to be open.
        PopupManager::DisablePopup();
    }
}

// The argument is the price in gems. Paying 6 of 10 leaves 4, so the second attempt at 5 is one
// gem short and must leave the holding unchanged.
TEST_F(ShopManagerPurchaseTest, ResurrectionIsPaidInGemsOnlyWhenHeld) {
    Profile().gems = 10;
    EXPECT_TRUE(ShopManager::TryResurrect(6));
    EXPECT_EQ(Profile().gems, 4);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->gems, 4);
    EXPECT_FALSE(ShopManager::TryResurrect(5));
    EXPECT_EQ(Profile().gems, 4);
}

TEST_F(ShopManagerPurchaseTest, RunRewardsReachTheirSubscribersOrAreLoggedAndDropped) {
    const int eyes = Profile().resourcesEye;
    {
        // Lives only in this inner block, so it counts the errors raised while nobody is
        // subscribed: one for each of the three calls.
        LogCapture log;
        ShopManager::RewardVezoCapture("City", 2);
        ShopManager::RewardMilestone(4);
        ShopManager::RewardObstacleDestruction();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ShopManager: No subscribers to RewardMonsterCapture, rewards hasn't been broadcasted"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ShopManager: No subscribers to MilestoneRewarded, rewards hasn't been broadcasted"));
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
    }
    std::vector<std::vector<PC>> heard;
    // The reward arrives as a mutable reference, so a subscriber may change it in place. The
    // recorder stores a copy, because the list behind the reference is used again for later
    // rewards.
    const auto record = [&](std::vector<PC>& ioReward) { heard.push_back(ioReward); };
    // The subscriptions are kept in locals so that they last until the rewards below have been
    // sent.
    auto capture = ShopManager::VezoCaptureRewarded().Add(record);
    auto milestone = ShopManager::MilestoneRewarded().Add(record);
    auto obstacle = ShopManager::ObstacleDestructionRewarded().Add(record);
    ShopManager::RewardVezoCapture("City", 2);
    ShopManager::RewardMilestone(4);
    ShopManager::RewardObstacleDestruction();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].size(), 3u);
    EXPECT_EQ(heard[1], std::vector<PC>{PC(Resource::Eye, 2)});
    EXPECT_EQ(heard[2], std::vector<PC>{PC(Resource::Brain, 2)});
    EXPECT_EQ(Profile().resourcesEye, eyes) << "the run credits rewards when it ends";
}

// The run's rewards travel in lists the shop keeps, so a reward met during a run allocates nothing;
// what a subscriber changed (an ability's doubling) never carries into the next reward.
TEST_F(ShopManagerPurchaseTest, RunRewardsAreBroadcastWithoutAllocatingAndStartAfreshEachTime) {
    // Counts calls across all three rewards, as a guard against a run that allocates nothing
    // because no subscriber was reached.
    int heard = 0;
    const auto doubleThem = [&heard](std::vector<PC>& ioReward) {
        ++heard;
        for (PC& entry : ioReward) entry.value *= 2;
    };
    std::vector<PC> lastMilestone;
    // Capacity is set aside before counting starts, so that assign in the callback reuses it and
    // the test's own bookkeeping does not show up as an allocation.
    lastMilestone.reserve(8);
    auto capture = ShopManager::VezoCaptureRewarded().Add(doubleThem);
    auto milestone = ShopManager::MilestoneRewarded().Add([&](std::vector<PC>& ioReward) {
        doubleThem(ioReward);
        lastMilestone.assign(ioReward.begin(), ioReward.end());
    });
    auto obstacle = ShopManager::ObstacleDestructionRewarded().Add(doubleThem);
    // Once each, so the callback lists have run.
    ShopManager::RewardVezoCapture("City", 2);
    ShopManager::RewardMilestone(1);
    ShopManager::RewardObstacleDestruction();
    // The baseline is read after one round of each reward, so one-time allocations made on first
    // use are not counted.
    const long before = test::AllocationCount();
    for (int i = 0; i < 5; ++i) {
        ShopManager::RewardVezoCapture("City", 2);
        ShopManager::RewardMilestone(2 + i);
        ShopManager::RewardObstacleDestruction();
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // One warm-up round and five counted ones, with three rewards each: 3 * 6 = 18.
    EXPECT_EQ(heard, 18);
    // A milestone pays 2 eyes, which one doubling turns into 4. If changes carried over, six
    // doublings would give 2 * 64 = 128.
    EXPECT_EQ(lastMilestone, std::vector<PC>{PC(Resource::Eye, 4)}) << "doubled once, not once per reward";
}

// The video, social and rating rewards agree: 250 coins, 2 gems or 1 key. Other resources give an
// amount of 0 but still name the resource asked for, so the result can be used without a special
// case.
TEST_F(ShopManagerPurchaseTest, SuggestionRewardsPayCurrenciesOnly) {
    struct Case {
        Resource resource;
        int amount;
    };
    const Case cases[] = {{Resource::Coins, 250}, {Resource::Gems, 2}, {Resource::Keys, 1}, {Resource::Magnet, 0}, {Resource::Brain, 0}};
    for (const Case& c : cases) {
        for (const PC& reward : {ShopManager::GetRVReward(c.resource), ShopManager::GetSocialLikeReward(c.resource),
                                 ShopManager::GetGameRateReward(c.resource)})
            EXPECT_EQ(reward, PC(c.resource, c.amount)) << ResourceName(c.resource);
    }
}

TEST_F(ShopManagerPurchaseTest, AnActedOnChargeSuggestionRepeatsThePurchaseOnceItsActionIsComplete) {
    // Offline and without a video: the social page and the rating are offered; their action shows
    // the notice, then completes, and the completion buys the charge without a camera.
    Profile().monsterCharges = 2;
    // With no gems the purchase must fail and open the popup whose handler is under test. The gems
    // are granted only afterwards, so the repeated purchase can succeed where the first one could
    // not.
    Profile().gems = 0;
    EXPECT_FALSE(ShopManager::TryPurchaseMonsterCharge(mCamera));
    SuggestionPopup* popup = Suggestion();
    ASSERT_NE(popup, nullptr);
    // Debug builds list the debug resource row first.
    const size_t first = ApplicationUtils::isDebugBuild() ? 1 : 0;
    ASSERT_EQ(popup->rows().size(), first + 2);
    EXPECT_EQ(popup->rows()[first]->suggestionAction()->kind(), SuggestionAction::Kind::LikeSocial);
    EXPECT_EQ(popup->rows()[first + 1]->suggestionAction()->kind(), SuggestionAction::Kind::RateGame);
    // Exactly the price of one charge, so a purchase repeated twice would be seen: the second
    // could not be paid.
    Profile().gems = 3;
    const Ref<Camera> camera = popup->guiCamera();
    // Projects the centre of the button to the screen and back into a ray, so the click passes
    // through the popup's own input handling instead of calling the action directly.
    popup->OnInputClick(camera->ScreenPointToRay(camera->WorldToScreenPoint(popup->rows()[first]->button()->bounds().center)));
    EXPECT_EQ(Profile().monsterCharges, 3);
    EXPECT_EQ(Profile().gems, 0);
    EXPECT_NE(dynamic_cast<NotificationPopup*>(PopupManager::currentPopup()), nullptr) << "the notice, and no second suggestion";
}

}  // namespace
}  // namespace grim
