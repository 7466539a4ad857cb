#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/LogCapture.h"
#include "tests/game/player/CharacterFixture.h"

namespace grim {
namespace {

class CharacterDatabaseTest : public test::CharacterFixture {};

TEST_F(CharacterDatabaseTest, AssetsReadEveryFieldIntoTheCatalogueInManifestOrder) {
    WriteRoster({Character("Ilsa", 0,
                           R"("priceType": 2, "coinPrice": 1, "brainsPrice": 2, "gemPrice": 30, "castleUpgradeName": "Tower",
                              "shopSizeOverride": 1.5, "shopOrderPriority": 7, "menuScale": 0.9, "runScale": 1.1,
                              "menuPositionAdjustment": [0, 0.5, 1], "shopSizeMode": 1, "beltSize": 1, "soundGroup": 2,
                              "displayInShop": 1, "fxSetup": {"positionOffset": 1.25, "shieldRotationModifier": [0, 90, 0]},
                              "mDefaultStats": {"magnet": 1, "shield": 2, "potionEnchanter": 3, "scoreBoost": 4,
                                                "scoreMultiplier": 5, "lifeTime": 6, "ability": 8})"),
                 Character("Mutant_01", 1)});
    const auto& all = Database::Characters().characterDatas();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->characterName, "Ilsa");
    EXPECT_EQ(all[1]->characterName, "Mutant_01");
    const CharacterData* ilsa = Database::Characters().GetCharacterData("Ilsa");
    ASSERT_NE(ilsa, nullptr);
    EXPECT_EQ(ilsa->priceType, CharacterData::CharacterPriceType::Gems);
    EXPECT_EQ(ilsa->gemPrice, 30);
    EXPECT_EQ(ilsa->castleUpgradeName, "Tower");
    EXPECT_FLOAT_EQ(ilsa->shopSizeOverride, 1.5f);
    EXPECT_EQ(ilsa->shopOrderPriority, 7);
    EXPECT_FLOAT_EQ(ilsa->runScale, 1.1f);
    EXPECT_EQ(ilsa->menuPositionAdjustment, glm::vec3(0, 0.5f, 1));
    EXPECT_EQ(ilsa->shopSizeMode, CharacterData::ShopSize::Override);
    EXPECT_EQ(ilsa->beltSize, CharacterData::BeltSize::Large);
    EXPECT_EQ(ilsa->soundGroup, CharacterData::SoundGroup::Woman);
    EXPECT_EQ(ilsa->displayInShop, CharacterData::DisplayInShop::WithAssociatedEvent);
    EXPECT_FLOAT_EQ(ilsa->fxSetup.positionOffset, 1.25f);
    EXPECT_EQ(ilsa->fxSetup.shieldRotationModifier, glm::vec3(0, 90, 0));
    EXPECT_EQ(ilsa->defaultStats().lifeTime, 6);
    EXPECT_EQ(ilsa->defaultStats().scoreMultiplier, 5);
    EXPECT_EQ(ilsa->defaultStats().ability, DefaultStats::Ability::FirstResurrectionIsFree);
    EXPECT_EQ(ilsa->characterLocation(), "Characters/Player/Ilsa");
    EXPECT_EQ(ilsa->sourceLocation(), "Characters/Player/Ilsa/Character Source");
    Resource resource = Resource::Keys;
    EXPECT_EQ(ilsa->GetPrice(resource), 30);
    EXPECT_EQ(resource, Resource::Gems);

    // A new asset's defaults.
    const CharacterData* monster = all[1].get();
    EXPECT_EQ(monster->characterLocation(), "Characters/Mutant/Mutant_01");
    EXPECT_EQ(monster->shopOrderPriority, 99);
    EXPECT_FLOAT_EQ(monster->fxSetup.positionOffset, 1.0f);
    EXPECT_EQ(monster->defaultStats().scoreMultiplier, 1);
    EXPECT_THROW(monster->GetPrice(resource), ArgumentOutOfRangeError);
}

TEST_F(CharacterDatabaseTest, DuplicatesAreSkippedAndLookupsAgree) {
    LogCapture log;
    WriteRoster({Character("Drake", 0), {"Roster/Second Drake", R"({"kind": "CharacterData", "characterName": "Drake", "type": 0, "coinPrice": 5})"},
                 {"Roster/Renamed", R"({"kind": "CharacterData", "characterName": "Vezo_Base", "type": 2})"},
                 {"Roster/Vezo_Base", R"({"kind": "CharacterData", "characterName": "Drake Copy", "type": 2})"}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CharacterData: Dublicate enty (Second Drake)"));
    const auto& all = Database::Characters().characterDatas();
    ASSERT_EQ(all.size(), 2u) << "an asset named like a key is a duplicate too";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CharacterData: Dublicate enty (Vezo_Base)"));
    EXPECT_EQ(Database::Characters().GetCharacterData("Drake")->coinPrice, 0);
    for (const std::string name : {"Drake", "Drake Copy", "Vezo_Base", "", "drake"}) {
        EXPECT_EQ(Database::Characters().GetCharacterExist(name), Database::Characters().GetCharacterData(name) != nullptr) << name;
    }
}

TEST_F(CharacterDatabaseTest, AnUnknownFieldIsLoggedAndAnEnumerationOutOfRangeRejectsTheAsset) {
    LogCapture log;
    WriteRoster({Character("Drake", 0, R"("colour": "red")"), Character("Broken", 0, R"("priceType": 6)"),
                 Character("Lost", 0, R"("mDefaultStats": {"ability": 13})")});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown field \"colour\""));
    ASSERT_EQ(Database::Characters().characterDatas().size(), 1u);
    EXPECT_EQ(Database::Characters().characterDatas()[0]->characterName, "Drake");
}

TEST_F(CharacterDatabaseTest, AvatarIconsAreFoundByNameInTheCharactersFolder) {
    WriteTexture("Characters/Player/Drake/Avatar", 4, 4);
    WriteRoster({Character("Drake", 0), Character("Gorm", 0)});
    EXPECT_NE(Database::Characters().GetAvatarIcon("Drake"), nullptr);
    EXPECT_EQ(Database::Characters().GetAvatarIcon("Gorm"), nullptr);
    EXPECT_EQ(Database::Characters().GetAvatarIcon("Nobody"), nullptr);
}

}  // namespace
}  // namespace grim
