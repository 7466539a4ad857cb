/*
 * Loads the built pack's characters and texts and checks that they are complete and fit together.
 * The fixture fills the character database and the text tables before each test and records what
 * is logged from then on. One test walks the roster data, one checks that the names built from
 * enum values have texts, and one builds the avatars and samples their animation. The roster and
 * model tests end by reading the log, so a problem reported while loading fails them too.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/LogCapture.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/MonsterAvatar.h"
#include "game/world/Database.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "tests/content/PackFixture.h"

namespace grim {
namespace {

// The pack fixture's constructor runs first, so the game's asset types are registered before the
// databases load. The members are built before this constructor's body, so mLog also holds what
// Initialize reports.
class CharacterDatabaseTest : public test::PackFixture {
protected:
    CharacterDatabaseTest() {
        Database::Characters().Initialize(false);
        TextManager::Initialize();
    }
    // A key counts as localized when its text differs from the placeholder for a missing key. The
    // placeholder is asked for with the current debug mode so that both sides are made the same
    // way.
    static bool Localized(const std::string& iKey) { return TextManager::GetText(iKey) != TextManager::TextForMissingKey(iKey, TextManager::isDebugModeEnabled()); }

    GameContext mContext;
    LogCapture mLog;
};

TEST_F(CharacterDatabaseTest, ThePacksRosterHasPlayableCharactersMonstersAndTheFallbacks) {
    const CharacterDatabase& characters = Database::Characters();
    // The lookups are asserted because the lines after them dereference the result.
    ASSERT_NE(characters.GetCharacterData("Drake"), nullptr);
    EXPECT_EQ(characters.GetCharacterData("Drake")->type, CharacterData::CharacterType::Player);
    EXPECT_EQ(characters.GetCharacterData("Drake")->priceType, CharacterData::CharacterPriceType::Free);
    ASSERT_NE(characters.GetCharacterData("Mutant_01"), nullptr);
    EXPECT_EQ(characters.GetCharacterData("Mutant_01")->type, CharacterData::CharacterType::Mutant);
    ASSERT_NE(characters.GetCharacterData("Vezo_Base"), nullptr);
    EXPECT_EQ(characters.GetCharacterData("Vezo_Base")->type, CharacterData::CharacterType::Catch);

    std::set<int> playerPriceTypes;
    std::set<int> playerAbilities;
    std::set<int> priceTypes;
    std::set<int> abilities;
    // Holds the address of each resource seen so far. A second insert of the same address fails,
    // which exposes two characters sharing a model or picture.
    std::set<const Asset*> looks;
    int monsters = 0;
    for (const auto& data : characters.characterDatas()) {
        SCOPED_TRACE(data->characterName);
        if (data->type == CharacterData::CharacterType::Player) {
            playerPriceTypes.insert(static_cast<int>(data->priceType));
            playerAbilities.insert(static_cast<int>(data->defaultStats().ability));
        }
        // Chased characters stay out of the price and ability sets and of the shop text check
        // below, so they can't fill a gap in what the others must cover.
        if (data->type != CharacterData::CharacterType::Catch) {
            priceTypes.insert(static_cast<int>(data->priceType));
            abilities.insert(static_cast<int>(data->defaultStats().ability));
            // Each wears a model and a picture of its own.
            EXPECT_FALSE(data->preloadedResources.empty());
            for (const auto& resource : data->preloadedResources) EXPECT_TRUE(looks.insert(resource.get()).second) << resource->name();
        }
        // The free character comes without boosts; they come with its upgrades.
        if (data->priceType == CharacterData::CharacterPriceType::Free && data->type == CharacterData::CharacterType::Player) {
            EXPECT_EQ(data->defaultStats().magnet, 0);
            EXPECT_EQ(data->defaultStats().shield, 0);
            EXPECT_EQ(data->defaultStats().potionEnchanter, 0);
            EXPECT_EQ(data->defaultStats().scoreBoost, 0);
        }
        if (data->type == CharacterData::CharacterType::Mutant) ++monsters;
        if (data->type != CharacterData::CharacterType::Catch) {
            EXPECT_TRUE(Localized(data->characterName + "_ShopName"));
            EXPECT_TRUE(Localized(data->characterName + "_ShopDescription"));
            EXPECT_EQ(data->shopName(), TextManager::GetText(data->characterName + "_ShopName"));
            // Guards against one text being used for both the name and the description.
            EXPECT_NE(data->shopDescription(), data->shopName());
        }
        if (data->defaultStats().ability != DefaultStats::Ability::None) {
            EXPECT_TRUE(Localized(std::string("Ability_") + DefaultStats::AbilityName(data->defaultStats().ability)));
        }
        // Only characters bought with one of these three currencies must have a price above zero.
        // The other price types are not asked for one.
        const bool sold = data->priceType == CharacterData::CharacterPriceType::Coins ||
                          data->priceType == CharacterData::CharacterPriceType::Gems ||
                          data->priceType == CharacterData::CharacterPriceType::Brains;
        if (sold) {
            Resource resource = Resource::Keys;
            EXPECT_GT(data->GetPrice(resource), 0);
        }
    }
    // Sets drop duplicates, so these count different values among the players alone. The full
    // coverage below may be reached with the monsters' help.
    EXPECT_GE(playerPriceTypes.size(), 3u);
    EXPECT_GE(playerAbilities.size(), 3u);
    EXPECT_GE(monsters, 2);
    // Between them the characters and monsters carry every ability and every way of being had.
    for (int ability = 0; ability < static_cast<int>(DefaultStats::Ability::TypeCount); ++ability) {
        EXPECT_TRUE(abilities.count(ability)) << DefaultStats::AbilityName(static_cast<DefaultStats::Ability>(ability));
    }
    // TypeCount is used as the end of the range, so a price type added before it is required here
    // at once, and the test fails until some character uses it.
    for (int price = 0; price < static_cast<int>(CharacterData::CharacterPriceType::TypeCount); ++price) {
        EXPECT_TRUE(priceTypes.count(price)) << price;
    }
    for (const LogEntry& entry : mLog.entries()) {
        if (entry.level == LogLevel::Error || entry.level == LogLevel::Warning) ADD_FAILURE() << entry.message;
    }
}

TEST_F(CharacterDatabaseTest, ThePackNamesEveryChallengeKindResourceAndAbility) {
    std::set<std::string> kinds;
    // The kinds can only be reached by drawing at random. If all 13 were equally likely, 400 draws
    // would miss a given one with a chance of (12/13)^400, about 1 in 10^14. A kind made much
    // rarer would need more draws.
    for (int draw = 0; draw < 400; ++draw) {
        const auto challenge = ChallengeController::CreateRandomChallenge();
        kinds.insert(challenge->kindName());
        EXPECT_TRUE(Localized(challenge->descriptionKey())) << challenge->descriptionKey();
    }
    EXPECT_EQ(kinds.size(), 13u);
    // The bound is a plain number, so a resource added after value 8 is not checked until it is
    // raised.
    for (int resource = 0; resource <= 8; ++resource) {
        EXPECT_TRUE(Localized(std::string("Resource_") + ResourceName(static_cast<Resource>(resource)))) << resource;
    }
    for (int ability = 1; ability < static_cast<int>(DefaultStats::Ability::TypeCount); ++ability) {
        EXPECT_TRUE(Localized(std::string("Ability_") + DefaultStats::AbilityName(static_cast<DefaultStats::Ability>(ability)))) << ability;
    }
}

// Every character of the pack builds its run and preview models: the class its type asks for, its
// own textured material, the named bones, a skeleton whose rest pose matches the mesh's bind poses
// (so the model is drawn where it stands), and a run that swings the legs in turn.
TEST_F(CharacterDatabaseTest, EveryCharacterOfThePackBuildsItsModelsWithTheNamedBonesAndARunThatSwingsTheLegs) {
    const CharacterDatabase& characters = Database::Characters();
    ASSERT_FALSE(characters.characterDatas().empty());
    for (const auto& data : characters.characterDatas()) {
        SCOPED_TRACE(data->characterName);
        std::unique_ptr<CharacterAvatar> avatar = characters.GetAvatar(data->characterName);
        ASSERT_NE(avatar, nullptr);
        const bool monster = data->type == CharacterData::CharacterType::Mutant;
        const bool chased = data->type == CharacterData::CharacterType::Catch;
        // Each cast is compared with the type in both directions: a mutant must be a MonsterAvatar
        // and nothing else may be one. A player's avatar has to fail both casts.
        EXPECT_EQ(dynamic_cast<MonsterAvatar*>(avatar.get()) != nullptr, monster);
        EXPECT_EQ(dynamic_cast<CatchAvatar*>(avatar.get()) != nullptr, chased);
        if (chased) {
            EXPECT_NE(static_cast<CatchAvatar&>(*avatar).rightHandBone(), nullptr);
        }

        ASSERT_NE(avatar->renderer(), nullptr);
        const std::shared_ptr<Material>& material = avatar->renderer()->material();
        ASSERT_NE(material, nullptr);
        const std::shared_ptr<Texture> texture = material->GetTexture(ShaderProperty::MainTex());
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->name().find("Diffuse"), std::string::npos);

        Transform& root = avatar->transform();
        // The bone accessors return references, so a missing bone can't show up as null. Each is
        // required to be something other than the avatar's root instead.
        EXPECT_NE(&avatar->torsoBoneTransform(), &root);
        EXPECT_NE(&avatar->chestBoneTransform(), &root);
        EXPECT_NE(&avatar->headBoneTransform(), &root);
        EXPECT_EQ(avatar->chestBoneTransform().sceneObject().name(), monster ? "Mutant_spine_skinBone_Chest" : "Zombie_spine_skinBone_Chest");

        // The avatar is moved off the origin so that the comparison below also covers the root's
        // own placement. At the origin, a bone that ignored it would still seem right.
        root.SetPosition({3, 0, -2});
        const glm::mat4 model = avatar->model()->transform().localToWorldMatrix();
        const std::vector<Ref<Transform>>& bones = avatar->renderer()->bones();
        const std::vector<glm::mat4>& bindPoses = avatar->renderer()->sharedMesh()->bindPoses();
        ASSERT_EQ(bones.size(), bindPoses.size());
        ASSERT_GE(bones.size(), 11u);
        for (size_t i = 0; i < bones.size(); ++i) {
            ASSERT_TRUE(bones[i]) << avatar->renderer()->sharedMesh()->boneNames()[i];
            // At rest, a bone's world matrix times its bind pose should give the model's own
            // matrix. Column 3 is the translation, so the difference is how far the skin would be
            // drawn from the model, and rotation is not compared. This has to come before
            // AnimateRun, which takes the bones out of the rest pose.
            const glm::vec4 placed = glm::column(bones[i]->localToWorldMatrix() * bindPoses[i], 3) - glm::column(model, 3);
            EXPECT_LT(glm::length(placed), 1e-4f) << bones[i]->sceneObject().name();
        }

        Transform* left = avatar->model()->transform().FindDeep(monster ? "Mutant_L_Thigh" : "Zombie_L_Thigh");
        Transform* right = avatar->model()->transform().FindDeep(monster ? "Mutant_R_Thigh" : "Zombie_R_Thigh");
        ASSERT_TRUE(left && right);
        avatar->AnimateRun(true);
        // A step of zero puts the run's pose on the bones without moving time on, so the start
        // angles come from the run and not from the rest pose.
        avatar->animator()->Update(0.0f);
        const float leftStart = left->localEulerAngles().z;
        const float rightStart = right->localEulerAngles().z;
        avatar->animator()->Update(0.2f);
        // DeltaAngle takes the short way round, so going from 350 to 20 degrees counts as 30 and
        // not as 330.
        EXPECT_GT(std::abs(Mathf::DeltaAngle(leftStart, left->localEulerAngles().z)), 30.0f);
        // Measured from zero, the angles become signed: 340 and 20 turn into -20 and 20, whose
        // product is -400. A negative product means the thighs are on opposite sides.
        EXPECT_LT((Mathf::DeltaAngle(0.0f, leftStart)) * (Mathf::DeltaAngle(0.0f, rightStart)), 0.0f) << "the legs swing in turn";

        std::unique_ptr<CharacterAvatar> preview = characters.GetPreviewAvatar(data->characterName);
        ASSERT_NE(preview, nullptr);
        // The preview is checked twice: it must be in the idle state, and the clip put in that
        // state's place must be an idle clip too, since an override could supply another one.
        EXPECT_EQ(preview->stateNameHush(), Animator::StringToHash("Base Layer.Idle_02"));
        const std::shared_ptr<AnimationClip> clip = preview->animator()->overrideController()->ClipOf("Idle_02");
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->name().find("Idle_02"), std::string::npos);
    }
    for (const LogEntry& entry : mLog.entries()) {
        // Stricter than the roster test: anything logged above or beside plain information fails,
        // including what building the avatars reported.
        if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
    }
}

}  // namespace
}  // namespace grim
