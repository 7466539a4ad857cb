// The catalogue of characters, monsters and the chased character, keyed by name in manifest order,
// filled from the resource manifest at start-up (Database's Characters). The run, the profile and
// the shop look characters up here; it also builds their animated models (run and preview avatars),
// new on every call, from each character's source folder or preloaded resources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AnimatorController.h"
#include "engine/assets/AnimatorOverrideController.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/assets/Texture.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/player/CharacterData.h"

namespace grim {

class CharacterDatabase {
public:
    static constexpr const char* CharactersPath = "Characters/";
    static constexpr const char* PlayerCharacterMaterialLocation = "Materials/Characters/Player Character Material";
    static constexpr const char* MonsterCharacterMaterialLocation = "Materials/Characters/Monster Character Material";
    static constexpr const char* PreviewStateName = "Idle_02";
    // The idle the character window's stage plays; it shows the same preview clip.
    static constexpr const char* ShopIdleStateName = "ShopIdle";

    // iIgnoreValidity has no effect. An entry whose asset name or character name is already a key
    // is logged and skipped.
    void Initialize(bool iIgnoreValidity);
    bool GetCharacterExist(const std::string& iName) const;
    // The character of that name, or null.
    CharacterData* GetCharacterData(const std::string& iName) const;
    // The texture "<characterLocation>/Avatar"; null for a name that is not a key or a missing texture.
    std::shared_ptr<Texture> GetAvatarIcon(const std::string& iName) const;

    // A new run avatar: null for an empty name; a name that builds none logs and gives the first
    // entry's avatar.
    std::unique_ptr<CharacterAvatar> GetAvatar(const std::string& iName) const;
    // A new preview avatar, falling back like GetAvatar but to the first entry's run avatar.
    std::unique_ptr<CharacterAvatar> GetPreviewAvatar(const std::string& iName) const;
    // Null after a logged line when the name is not a key, the type's controller or the model is
    // missing. Throws ArgumentOutOfRangeError for a character of an unrecognized type.
    std::unique_ptr<CharacterAvatar> LoadAvatar(const std::string& iName) const;
    // The same from the character's preloaded resources, with the preview controller playing its
    // preview clip in the states "Idle_02" and "ShopIdle".
    std::unique_ptr<CharacterAvatar> LoadPreviewAvatar(const std::string& iName) const;

    // Every entry, in manifest order.
    const std::vector<std::shared_ptr<CharacterData>>& characterDatas() const { return mCharacterDatas; }

private:
    struct Sources {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<SceneTemplate> model;
        std::vector<std::shared_ptr<AnimationClip>> clips;
    };
    // The base clip set and the controller of one character type.
    struct TypeAnimations {
        std::vector<std::shared_ptr<AnimationClip>> clips;
        std::shared_ptr<AnimatorController> controller;
    };

    std::shared_ptr<CharacterData> Find(const std::string& iName) const;
    // Throws for an unrecognized type after logging it.
    const TypeAnimations& AnimationsOf(const CharacterData& iData) const;
    static Sources PickSources(const std::vector<std::shared_ptr<Asset>>& iAssets);
    // False after the warning when there is no model; a missing texture only warns.
    static bool CheckSources(const CharacterData& iData, const Sources& iSources);
    static std::shared_ptr<Material> BuildMaterial(const CharacterData& iData, const std::shared_ptr<Texture>& iTexture);
    static void LogUnknown(const std::string& iName);

    std::vector<std::shared_ptr<CharacterData>> mCharacterDatas;
    TypeAnimations mPlayerAnimations;
    TypeAnimations mMutantAnimations;
    TypeAnimations mCatchAnimations;
    std::shared_ptr<AnimatorController> mAnimatorControllerPreview;
};

}  // namespace grim
