/*
 * Exercises the character shop's facade over a small written roster, from the sorted lists through
 * statuses and selection to icons. A facade takes its lists from the catalogue when it is built,
 * while statuses follow the profile at the moment of the call. Selection passes through the
 * ownership check and then reaches both the runner controller and the profile, so the tests
 * compare the two. The tests buy characters through ProfileManager to move them from one status to
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/CharacterManagementFacade.h"
#include "tests/game/player/CharacterFixture.h"

namespace grim {
namespace {

using Status = CharacterManagementFacade::CharacterStatus;

class CharacterManagementFacadeTest : public test::CharacterFixture {
protected:
    // The entries differ in what the lists sort and filter by. Drake and Gorm share priority 50 to
    // test a tie, Festive and Yule have the same price type but differ in displayInShop, and
    // Vezo_Base has a type that belongs in neither list.
    CharacterManagementFacadeTest() {
        WriteRoster({Character("Drake", 0, R"("shopOrderPriority": 50)"),
                     Character("Ilsa", 0, R"("priceType": 1, "coinPrice": 900, "shopOrderPriority": 80)"),
                     Character("Gorm", 0, R"("priceType": 5, "brainsPrice": 20, "shopOrderPriority": 50)"),
                     Character("Festive", 0, R"("priceType": 4, "displayInShop": 1)"),
                     Character("Yule", 0, R"("priceType": 4, "shopOrderPriority": 10)"),
                     Character("Mutant_01", 1), Character("Mutant_02", 1, R"("priceType": 2, "gemPrice": 40, "shopOrderPriority": 100)"),
                     Character("Vezo_Base", 2)});
        // Runs after the roster is written, so that profile validation finds a filled catalogue.
        // Drake and Mutant_01 are then active without a test selecting them.
        StartUp();
    }
    static std::vector<std::string> Names(const std::vector<CharacterData*>& iList) {
        std::vector<std::string> names;
        for (const CharacterData* data : iList) names.push_back(data->characterName);
        return names;
    }
    // The name must be in the roster, because the lookup's result is dereferenced directly.
    CharacterData& Data(const std::string& iName) { return *Database::Characters().GetCharacterData(iName); }
};

TEST_F(CharacterManagementFacadeTest, ListsAreInShopOrderAndHideUnownedEventCharacters) {
    CharacterManagementFacade facade;
    // Higher priority comes first: 80, 50, 50, 10. The tie between Drake and Gorm keeps roster
    // order, and Festive is left out.
    EXPECT_EQ(Names(facade.charactersData()), (std::vector<std::string>{"Ilsa", "Drake", "Gorm", "Yule"}));
    EXPECT_EQ(Names(facade.monstersData()), (std::vector<std::string>{"Mutant_02", "Mutant_01"}));
    // Owning the event character later does not change the lists already built.
    ProfileManager::AddPurchasedCharacter(Data("Festive"));
    EXPECT_EQ(facade.charactersData().size(), 4u);
    // A new facade builds its lists again and now counts Festive: 4 + 1 = 5.
    EXPECT_EQ(CharacterManagementFacade().charactersData().size(), 5u);
}

TEST_F(CharacterManagementFacadeTest, StatusFollowsActiveOwnedEventAndForSale) {
    CharacterManagementFacade facade;
    ASSERT_EQ(facade.activeCharacter(), &Data("Drake"));
    ASSERT_EQ(facade.activeMonster(), &Data("Mutant_01"));
    const struct {
        const char* name;
        Status status;
    } cases[] = {{"Drake", Status::Active},    {"Mutant_01", Status::Active},
                 {"Ilsa", Status::AvailableForPurchase}, {"Gorm", Status::AvailableForPurchase},
                 {"Yule", Status::RequireEventUnlock}, {"Mutant_02", Status::AvailableForPurchase}};
    for (const auto& c : cases) EXPECT_EQ(facade.GetCharacterStatus(Data(c.name)), c.status) << c.name;
    ProfileManager::AddPurchasedCharacter(Data("Yule"));
    EXPECT_EQ(facade.GetCharacterStatus(Data("Yule")), Status::Purchased);
    // The facade hands out the same progression the profile manager holds; a character not owned
    // has none.
    EXPECT_EQ(facade.GetCharacterProgression(Data("Yule")), ProfileManager::GetCharacterProgression("Yule"));
    EXPECT_EQ(facade.GetCharacterProgression(Data("Ilsa")), nullptr);
}

TEST_F(CharacterManagementFacadeTest, SelectionNeedsANameInTheCatalogueThatIsOwned) {
    CharacterManagementFacade facade;
    const struct {
        const char* name;
        const char* error;
    } cases[] = {{"", "CharacterStateProvider: Can't select character. Name parameter is null."},
                 {"Nobody", "CharacterStateProvider: Can't select character. Character Nobody does not exist in database."},
                 {"Ilsa", "CharacterStateProvider: Can't select character. Character Ilsa is not purchased."},
                 {"Drake", ""}};
    for (const auto& c : cases) {
        // Starts non-empty to show that a successful check clears the old text.
        std::string error = "stale";
        EXPECT_EQ(CharacterManagementFacade::CanSelectCharacter(c.name, error), std::string(c.error).empty()) << c.name;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(CharacterManagementFacade::CanSelectCharacter(c.name), std::string(c.error).empty());
    }

    LogCapture log;
    // A refused selection is logged and leaves the runner on Drake.
    facade.SelectActiveCharacter(Data("Ilsa"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Character Ilsa is not purchased."));
    EXPECT_EQ(CommonObjects::runnerController()->characterAvatar(), "Drake");

    ProfileManager::AddPurchasedCharacter(Data("Ilsa"));
    ProfileManager::AddPurchasedCharacter(Data("Mutant_02"));
    facade.SelectActiveCharacter(Data("Ilsa"));
    // The character's type picks the slot, so choosing a monster leaves Ilsa active.
    facade.SelectActiveCharacter(Data("Mutant_02"));
    EXPECT_EQ(CommonObjects::runnerController()->characterAvatar(), "Ilsa");
    EXPECT_EQ(CommonObjects::runnerController()->monsterAvatar(), "Mutant_02");
    EXPECT_EQ(Profile().activeCharacterAvatar, "Ilsa");
    EXPECT_EQ(Profile().activeMonsterAvatar, "Mutant_02");
    EXPECT_EQ(facade.activeCharacter(), &Data("Ilsa"));
    // Losing the active slot does not lose ownership.
    EXPECT_EQ(facade.GetCharacterStatus(Data("Drake")), Status::Purchased);
}

TEST_F(CharacterManagementFacadeTest, IconsFallBackToTheDefaultIcon) {
    // The widths tell the textures apart: 4 is Ilsa's own icon, 2 the default.
    WriteTexture("Characters/Player/Ilsa/Avatar", 4, 4);
    WriteTexture(CharacterManagementFacade::DefaultAvatarIconLocation, 2, 2);
    CharacterManagementFacade facade;
    const auto own = facade.GetCharacterAvatar("Ilsa");
    const auto fallback = facade.GetCharacterAvatar("Drake");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(own->width(), 4);
    EXPECT_EQ(fallback->width(), 2);
    EXPECT_EQ(facade.GetCharacterAvatar("Nobody"), fallback);
}

}  // namespace
}  // namespace grim
