/*
 * Writes small JSON assets and textures through the fixture, loads them as a roster, and checks
 * what the character database makes of them. The first tests look at the catalogue: fields,
 * defaults, duplicates, rejected assets and icons. The later ones build avatars from a source
 * folder or from preloaded resources and follow model, texture, material and clips into the
 * result. Each failure is checked twice, by what the caller gets back and by the message in a
 * LogCapture. Assets are written before the roster that refers to them.
 */
#include <gtest/gtest.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/MonsterAvatar.h"
#include "tests/game/player/CharacterFixture.h"

namespace grim {
namespace {

class CharacterDatabaseTest : public test::CharacterFixture {
protected:
    // A clip that turns nothing, named by its file.
    void WriteClip(const std::string& iPath) {
        WriteText(iPath + ".json", R"({"kind": "AnimationClip", "length": 1, "curves": [{"path": "", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 0]]}]})");
    }
    // A model with an animator, a skinned renderer and the bones the avatars look for.
    void WriteModel(const std::string& iPath, const std::string& iChest = "Zombie_spine_skinBone_Chest") {
        // The raw string is closed and reopened around the chest bone's name, the only part that
        // varies. The head bone keeps its Zombie name whatever the chest is called, which is why a
        // monster built from this model does not find a head of its own.
        WriteText(iPath + ".json", R"({"kind": "Template", "root": {"components": [{"type": "Animator"}], "children": [
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
            {"name": "Zombie_torso_CTL", "children": [{"name": ")" + iChest + R"(", "children": [{"name": "Zombie_head_headLocal"}]}]}]}})");
    }
    // Base clips and a controller per kind, each with the states Run, Slide and Idle_02; the
    // player and monster materials, told apart by "_Tint".
    std::string WriteAnimations(bool iMutantController = true) {
        // The fourth clip is the one the controller itself refers to. It differs from the three
        // base clips, so a test can tell a state that was overridden from one left alone. A clip's
        // name is the last part of its path, such as Base@Run.
        for (const char* clip : {"Base/Base@Run", "Base/Base@Slide", "Base/Base@Idle_02", "Base/Base@Controller Own"}) WriteClip(clip);
        const std::string controller = R"({"kind": "AnimatorController", "parameters": [{"name": "RunSpeedMultiplyer", "type": "Float", "default": 1}],
            "states": [{"name": "Run", "clip": "Base/Base@Controller Own"}, {"name": "Slide", "clip": "Base/Base@Controller Own"},
                       {"name": "Idle_02", "clip": "Base/Base@Controller Own"}], "defaultState": "Idle_02"})";
        WriteText("Base/Controller.json", controller);
        WriteText("Materials/Characters/Player Character Material.json", R"({"kind": "Material", "shader": "Custom/AvatarShader", "floats": {"_Tint": 1}})");
        WriteText("Materials/Characters/Monster Character Material.json", R"({"kind": "Material", "shader": "Custom/AvatarShader", "floats": {"_Tint": 2}})");
        const std::string base = R"(["Base/Base@Run", "Base/Base@Slide", "Base/Base@Idle_02"])";
        // Returns manifest fields without enclosing braces, meant to be handed to WriteRoster.
        // Passing false leaves out the mutant controller's reference alone, so the other kinds
        // still load.
        return R"("baseAnimationsPlayer": )" + base + R"(, "baseAnimationsMutant": )" + base + R"(, "baseAnimationsCatch": )" + base +
               R"(, "animatorControllerPlayer": "Base/Controller", "animatorControllerCatch": "Base/Controller", "animatorControllerPreview": "Base/Controller")" +
               (iMutantController ? R"(, "animatorControllerMutant": "Base/Controller")" : "");
    }
    // Asks the override controller, so the answer is the clip the state will really play. A state
    // without a clip gives "(none)", but the avatar must have an animator with an override
    // controller, as neither is checked here.
    static std::string ClipOf(const CharacterAvatar& iAvatar, const std::string& iState) {
        const std::shared_ptr<AnimationClip> clip = iAvatar.animator()->overrideController()->ClipOf(iState);
        return clip ? clip->name() : "(none)";
    }
};

TEST_F(CharacterDatabaseTest, AssetsReadEveryFieldIntoTheCatalogueInManifestOrder) {
    // Values are picked to differ from one another and from the defaults tested below, so a field
    // read into the wrong member shows up. Enumerations are written as numbers and compared by
    // name afterwards.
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
    // Starts as Keys so that the change to Gems proves the call writes it. The coin and brains
    // prices are 1 and 2, so a price of 30 can only be the gem price.
    Resource resource = Resource::Keys;
    EXPECT_EQ(ilsa->GetPrice(resource), 30);
    EXPECT_EQ(resource, Resource::Gems);

    // A new asset's defaults.
    const CharacterData* monster = all[1].get();
    EXPECT_EQ(monster->characterLocation(), "Characters/Mutant/Mutant_01");
    EXPECT_EQ(monster->shopOrderPriority, 99);
    EXPECT_FLOAT_EQ(monster->fxSetup.positionOffset, 1.0f);
    EXPECT_EQ(monster->defaultStats().scoreMultiplier, 1);
    // This entry was given no price type, and asking for its price throws instead of passing off a
    // zero as a price.
    EXPECT_THROW(monster->GetPrice(resource), ArgumentOutOfRangeError);
}

TEST_F(CharacterDatabaseTest, DuplicatesAreSkippedAndLookupsAgree) {
    // The capture must exist before WriteRoster, because the duplicates are logged while that call
    // runs; the first expectation follows it without any look-up in between.
    LogCapture log;
    // Four assets leave two entries. Second Drake repeats a characterName that is already taken.
    // The asset Vezo_Base has a characterName of its own, but its asset name equals the key under
    // which Renamed was stored.
    WriteRoster({Character("Drake", 0), {"Roster/Second Drake", R"({"kind": "CharacterData", "characterName": "Drake", "type": 0, "coinPrice": 5})"},
                 {"Roster/Renamed", R"({"kind": "CharacterData", "characterName": "Vezo_Base", "type": 2})"},
                 {"Roster/Vezo_Base", R"({"kind": "CharacterData", "characterName": "Drake Copy", "type": 2})"}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CharacterData: Dublicate enty (Second Drake)"));
    const auto& all = Database::Characters().characterDatas();
    ASSERT_EQ(all.size(), 2u) << "an asset named like a key is a duplicate too";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CharacterData: Dublicate enty (Vezo_Base)"));
    // The first asset wins: a price of 5 would mean that Second Drake had replaced it.
    EXPECT_EQ(Database::Characters().GetCharacterData("Drake")->coinPrice, 0);
    // Only agreement between the two look-ups is asked for, with the empty name and a different
    // letter case among the inputs.
    for (const std::string name : {"Drake", "Drake Copy", "Vezo_Base", "", "drake"}) {
        EXPECT_EQ(Database::Characters().GetCharacterExist(name), Database::Characters().GetCharacterData(name) != nullptr) << name;
    }
}

TEST_F(CharacterDatabaseTest, AnUnknownFieldIsLoggedAndAnEnumerationOutOfRangeRejectsTheAsset) {
    LogCapture log;
    // A field nobody knows costs only a log entry, and Drake stays. A number outside its
    // enumeration drops the whole asset, even when it sits in the nested stats as with Lost.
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
    // Gorm is in the roster but has no icon file, and Nobody is not in the roster at all. Both
    // give null, so a caller cannot tell the two cases apart.
    EXPECT_EQ(Database::Characters().GetAvatarIcon("Gorm"), nullptr);
    EXPECT_EQ(Database::Characters().GetAvatarIcon("Nobody"), nullptr);
}

TEST_F(CharacterDatabaseTest, ModelsAreBuiltFromTheSourceFolderWithOwnClipsBeforeTheBaseSet) {
    WriteModel("Characters/Player/Ilsa/Character Source/Ilsa");
    WriteTexture("Characters/Player/Ilsa/Character Source/Ilsa Diffuse", 2, 2);
    WriteClip("Characters/Player/Ilsa/Character Source/Ilsa@Run");
    // Gorm gets the mutant chest bone but the Zombie head, and a texture whose name lacks
    // "Diffuse", so he covers both the head fallback and the missing texture.
    WriteModel("Characters/Mutant/Gorm/Character Source/Gorm", "Mutant_spine_skinBone_Chest");
    WriteTexture("Characters/Mutant/Gorm/Character Source/Gorm_skin", 2, 2);
    WriteModel("Characters/Catch/Vezo/Character Source/Vezo");
    // The lower-case name must still be found, so the search for "Diffuse" ignores letter case.
    WriteTexture("Characters/Catch/Vezo/Character Source/vezo_diffuse", 2, 2);
    // Hollow has a texture but no model, which is the one thing an avatar cannot be built without.
    WriteTexture("Characters/Player/Hollow/Character Source/Hollow Diffuse", 2, 2);
    LogCapture log;
    WriteRoster({Character("Ilsa", 0), Character("Gorm", 1), Character("Vezo", 2), Character("Hollow", 0)}, WriteAnimations());

    // A null texture means that none is expected. The tint tells which shared material was used, 1
    // for the player's and 2 for the monster's; Vezo's 1 shows that catch characters take the
    // player's.
    const struct {
        const char* name;
        const char* kind;
        const char* texture;
        float tint;
        const char* chest;
        const char* head;
    } cases[] = {{"Ilsa", "CharacterAvatar", "Ilsa Diffuse", 1, "Zombie_spine_skinBone_Chest", "Zombie_head_headLocal"},
                 // A monster looks for its own head bone; without one its head is the root.
                 {"Gorm", "MonsterAvatar", nullptr, 2, "Mutant_spine_skinBone_Chest", "Avatar Root (Gorm)"},
                 {"Vezo", "CatchAvatar", "vezo_diffuse", 1, "Zombie_spine_skinBone_Chest", "Zombie_head_headLocal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar(c.name);
        ASSERT_NE(avatar, nullptr);
        // The derived types are tried first and the base class is the remainder, since each of
        // these avatars is a CharacterAvatar.
        const char* kind = dynamic_cast<MonsterAvatar*>(avatar.get()) ? "MonsterAvatar"
                           : dynamic_cast<CatchAvatar*>(avatar.get()) ? "CatchAvatar" : "CharacterAvatar";
        EXPECT_STREQ(kind, c.kind);
        EXPECT_EQ(avatar->transform().sceneObject().name(), std::string("Avatar Root (") + c.name + ")");
        const Material& material = *avatar->renderer()->material();
        // The material bears the character's own name although its tint comes from the shared
        // file.
        EXPECT_EQ(material.name(), std::string(c.name) + " Material");
        EXPECT_FLOAT_EQ(material.GetFloat("_Tint"), c.tint);
        const std::shared_ptr<Texture> texture = material.GetTexture(ShaderProperty::MainTex());
        EXPECT_EQ(texture ? texture->name() : std::string("(none)"), c.texture ? c.texture : "(none)");
        EXPECT_EQ(avatar->chestBoneTransform().sceneObject().name(), c.chest);
        EXPECT_EQ(avatar->headBoneTransform().sceneObject().name(), c.head);
        EXPECT_EQ(avatar->torsoBoneTransform().sceneObject().name(), "Zombie_torso_CTL");
        // Holds for Ilsa too: her folder supplies only a Run clip, so her other states fall back
        // to the base set one by one.
        EXPECT_EQ(ClipOf(*avatar, "Slide"), "Base@Slide");
    }
    // The character's own clip plays before the base set's.
    EXPECT_EQ(ClipOf(*Database::Characters().GetAvatar("Ilsa"), "Run"), "Ilsa@Run");
    EXPECT_EQ(ClipOf(*Database::Characters().GetAvatar("Gorm"), "Run"), "Base@Run");
    // The cast relies on the loop above having shown that Vezo is a CatchAvatar. A missing hand
    // bone gives null, unlike a missing head bone, which falls back to the root.
    EXPECT_EQ(static_cast<CatchAvatar&>(*Database::Characters().GetAvatar("Vezo")).rightHandBone(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadCharacters: Unable to locate texture for Gorm. Make sure character texturew has \"Diffuse\" in its name."));

    // No model: logged, nothing from the loader, and the first entry from the look-up.
    EXPECT_EQ(Database::Characters().LoadAvatar("Hollow"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadCharacters: Unable to locate model for Hollow. Character could not be loaded."));
    // Hollow is in the roster but cannot be built, and Stranger is not in it. Both end at Ilsa,
    // the first entry, so the avatar returned may belong to another character than the one asked
    // for, and data() tells which.
    for (const std::string name : {"Hollow", "Stranger"}) {
        std::unique_ptr<CharacterAvatar> fallback = Database::Characters().GetAvatar(name);
        ASSERT_NE(fallback, nullptr) << name;
        EXPECT_EQ(fallback->data().characterName, "Ilsa");
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Unable to locate character with name " + name + ". Returning First."));
    }
    // An empty name is the exception to the fallback: it gives null, so callers still have to
    // check the result.
    EXPECT_EQ(Database::Characters().GetAvatar(""), nullptr);
    EXPECT_EQ(Database::Characters().GetPreviewAvatar(""), nullptr);
}

TEST_F(CharacterDatabaseTest, AMissingControllerOrMaterialIsLoggedAndAnUnrecognizedTypeThrows) {
    WriteModel("Characters/Player/Ilsa/Character Source/Ilsa");
    // Gorm's model is complete, so the controller left out of the manifest is the only reason he
    // cannot load.
    WriteModel("Characters/Mutant/Gorm/Character Source/Gorm");
    // This root has neither an animator nor a skinned renderer, just one plain child.
    WriteText("Characters/Player/Bare/Character Source/Bare.json", R"({"kind": "Template", "root": {"children": [{"name": "Part"}]}})");
    LogCapture log;
    WriteRoster({Character("Ilsa", 0), Character("Gorm", 1), Character("Odd", 3), Character("Bare", 0)}, WriteAnimations(false));
    EXPECT_EQ(Database::Characters().LoadAvatar("Gorm"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadCharacters: Unable to load animation controller for Mutant. Character Gorm can't be loaded without one."));
    // Type 3 gets through the loading of the roster and is refused only when the avatar is built,
    // with a log entry as well as the exception.
    EXPECT_THROW(Database::Characters().LoadAvatar("Odd"), ArgumentOutOfRangeError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadCharacters: Unrecognized character type (Unrecognized)"));

    // A bare model gets a new animator; without a skinned renderer it is logged and draws nothing.
    std::unique_ptr<CharacterAvatar> bareModel = Database::Characters().GetAvatar("Bare");
    ASSERT_NE(bareModel, nullptr);
    EXPECT_NE(bareModel->animator(), nullptr);
    EXPECT_EQ(bareModel->renderer(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Avatar Initialization: Model (Bare) lacking Animator Component. This should not happen. Trying to create new one."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Avatar Initialization: Model (Bare) lacking SkinnedMeshRenderer Component. This should not happen."));
    // No expectations follow: the three calls only have to come through with no renderer to act
    // on.
    bareModel->ApplyShadow(1.0f);
    bareModel->SetEnable(false);
    bareModel->AnimateRun(true);

    std::filesystem::remove(mRoot / "Materials/Characters/Player Character Material.json");
    // Clearing after the file is gone makes the next access load everything again; a material kept
    // from before would hide the missing file.
    mDatabase.Clear();
    std::unique_ptr<CharacterAvatar> bare = Database::Characters().GetAvatar("Ilsa");
    ASSERT_NE(bare, nullptr);
    // A missing material does not stop the avatar from being built. It only leaves the renderer
    // with none, so code reading the material has to allow for null.
    EXPECT_EQ(bare->renderer()->material(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CharacterDatabase: Unable to load material at Materials/Characters/Player Character Material"));
}

TEST_F(CharacterDatabaseTest, PreviewsComeFromThePreloadedResourcesAndPlayTheirPreviewClip) {
    WriteModel("Characters/Player/Ilsa/Character Source/Ilsa");
    WriteTexture("Characters/Player/Ilsa/Character Source/Ilsa Diffuse", 2, 2);
    WriteClip("Characters/Player/Ilsa/Character Source/Ilsa@Wave");
    WriteClip("Characters/Player/Ilsa/Character Source/Ilsa@Run");
    WriteModel("Characters/Player/Bren/Character Source/Bren");
    // A preview takes its parts from this list of paths. Ilsa@Wave stands before Ilsa@Run, yet Run
    // is the clip expected below, so the choice does not simply fall on the first clip listed.
    const std::string ilsa = R"("preloadedResources": ["Characters/Player/Ilsa/Character Source/Ilsa", "Characters/Player/Ilsa/Character Source/Ilsa Diffuse",
                                  "Characters/Player/Ilsa/Character Source/Ilsa@Wave", "Characters/Player/Ilsa/Character Source/Ilsa@Run"])";
    const std::string bren = R"("preloadedResources": ["Characters/Player/Bren/Character Source/Bren"])";
    LogCapture log;
    WriteRoster({Character("Ilsa", 0, ilsa), Character("Bren", 0, bren), Character("Empty", 0)}, WriteAnimations());

    const struct {
        const char* name;
        const char* clip;
    } cases[] = {{"Ilsa", "Ilsa@Run"}, {"Bren", "Base@Idle_02"}};
    for (const auto& c : cases) {
        std::unique_ptr<CharacterAvatar> preview = Database::Characters().GetPreviewAvatar(c.name);
        ASSERT_NE(preview, nullptr) << c.name;
        // The preview plays in the Idle_02 state: Ilsa's own clip is put there in place of an idle
        // one, while Bren, who lists no clip, gets the base set's Idle_02.
        EXPECT_EQ(ClipOf(*preview, "Idle_02"), c.clip) << c.name;
        EXPECT_EQ(ClipOf(*preview, "Run"), "Base@Controller Own") << "only the preview state is overridden";
        // The state is addressed by the hash of its full path, layer name included.
        EXPECT_EQ(preview->stateNameHush(), Animator::StringToHash("Base Layer.Idle_02"));
    }
    // Nothing preloaded: no model, so the first entry's run avatar stands in.
    std::unique_ptr<CharacterAvatar> fallback = Database::Characters().GetPreviewAvatar("Empty");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->data().characterName, "Ilsa");
    EXPECT_EQ(ClipOf(*fallback, "Run"), "Ilsa@Run");
}

}  // namespace
}  // namespace grim
