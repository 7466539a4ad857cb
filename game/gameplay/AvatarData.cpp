/*
 * Turns one database entry into the avatar class its character type calls for. The constructor
 * only stores the four shared parts, and each Instantiate call builds a new avatar from them that
 * the caller owns.
 */
#include "game/gameplay/AvatarData.h"

#include "game/gameplay/CatchAvatar.h"
#include "game/gameplay/MonsterAvatar.h"

namespace grim {

AvatarData::AvatarData(std::shared_ptr<CharacterData> iCharacterData, std::shared_ptr<SceneTemplate> iModel,
                       std::shared_ptr<Material> iMaterial, std::shared_ptr<AnimatorOverrideController> iOverrideController)
    : mCharacterData(std::move(iCharacterData)),
      mModel(std::move(iModel)),
      mMaterial(std::move(iMaterial)),
      mOverrideController(std::move(iOverrideController)) {}

// Both mCharacterData and mModel are dereferenced here and must be set, while the material and the
// override controller are passed on as they are.
std::unique_ptr<CharacterAvatar> AvatarData::Instantiate() const {
    switch (mCharacterData->type) {
        case CharacterData::CharacterType::Player:
            return std::make_unique<CharacterAvatar>(mCharacterData, *mModel, mMaterial, mOverrideController);
        case CharacterData::CharacterType::Catch:
            return std::make_unique<CatchAvatar>(mCharacterData, *mModel, mMaterial, mOverrideController);
        default: return std::make_unique<MonsterAvatar>(mCharacterData, *mModel, mMaterial, mOverrideController);
    }
}

}  // namespace grim
