#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/framework/Database.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

class CharacterDatabaseTest : public test::PackFixture {
protected:
    CharacterDatabaseTest() {
        Database::Characters().Initialize(false);
        TextManager::Initialize();
    }
    static bool Localized(const std::string& iKey) { return TextManager::GetText(iKey) != TextManager::TextForMissingKey(iKey, TextManager::isDebugModeEnabled()); }

    GameContext mContext;
    LogCapture mLog;
};

TEST_F(CharacterDatabaseTest, ThePacksRosterHasPlayableCharactersMonstersAndTheFallbacks) {
    const CharacterDatabase& characters = Database::Characters();
    ASSERT_NE(characters.GetCharacterData("Drake"), nullptr);
    EXPECT_EQ(characters.GetCharacterData("Drake")->type, CharacterData::CharacterType::Player);
    EXPECT_EQ(characters.GetCharacterData("Drake")->priceType, CharacterData::CharacterPriceType::Free);
    ASSERT_NE(characters.GetCharacterData("Mutant_01"), nullptr);
    EXPECT_EQ(characters.GetCharacterData("Mutant_01")->type, CharacterData::CharacterType::Mutant);
    ASSERT_NE(characters.GetCharacterData("Vezo_Base"), nullptr);
    EXPECT_EQ(characters.GetCharacterData("Vezo_Base")->type, CharacterData::CharacterType::Catch);

    std::set<int> playerPriceTypes;
    std::set<int> playerAbilities;
    int monsters = 0;
    for (const auto& data : characters.characterDatas()) {
        SCOPED_TRACE(data->characterName);
        if (data->type == CharacterData::CharacterType::Player) {
            playerPriceTypes.insert(static_cast<int>(data->priceType));
            playerAbilities.insert(static_cast<int>(data->defaultStats().ability));
        }
        if (data->type == CharacterData::CharacterType::Mutant) ++monsters;
        if (data->type != CharacterData::CharacterType::Catch) {
            EXPECT_TRUE(Localized(data->characterName + "_ShopName"));
            EXPECT_TRUE(Localized(data->characterName + "_ShopDescription"));
            EXPECT_EQ(data->shopName(), TextManager::GetText(data->characterName + "_ShopName"));
            EXPECT_NE(data->shopDescription(), data->shopName());
        }
        if (data->defaultStats().ability != DefaultStats::Ability::None) {
            EXPECT_TRUE(Localized(std::string("Ability_") + DefaultStats::AbilityName(data->defaultStats().ability)));
        }
        const bool sold = data->priceType == CharacterData::CharacterPriceType::Coins ||
                          data->priceType == CharacterData::CharacterPriceType::Gems ||
                          data->priceType == CharacterData::CharacterPriceType::Brains;
        if (sold) {
            Resource resource = Resource::Keys;
            EXPECT_GT(data->GetPrice(resource), 0);
        }
    }
    EXPECT_GE(playerPriceTypes.size(), 3u);
    EXPECT_GE(playerAbilities.size(), 3u);
    EXPECT_GE(monsters, 2);
    for (const LogEntry& entry : mLog.entries()) {
        if (entry.level == LogLevel::Error || entry.level == LogLevel::Warning) ADD_FAILURE() << entry.message;
    }
}

TEST_F(CharacterDatabaseTest, ThePackNamesEveryChallengeKindResourceAndAbility) {
    std::set<std::string> kinds;
    for (int draw = 0; draw < 400; ++draw) {
        const auto challenge = ChallengeController::CreateRandomChallenge();
        kinds.insert(challenge->kindName());
        EXPECT_TRUE(Localized(challenge->descriptionKey())) << challenge->descriptionKey();
    }
    EXPECT_EQ(kinds.size(), 13u);
    for (int resource = 0; resource <= 8; ++resource) {
        EXPECT_TRUE(Localized(std::string("Resource_") + ResourceName(static_cast<Resource>(resource)))) << resource;
    }
    for (int ability = 1; ability < static_cast<int>(DefaultStats::Ability::TypeCount); ++ability) {
        EXPECT_TRUE(Localized(std::string("Ability_") + DefaultStats::AbilityName(static_cast<DefaultStats::Ability>(ability)))) << ability;
    }
}

}  // namespace
}  // namespace grim
