// What the character database gathers to build an avatar: the character's data, its model, its
// material and the override controller built for it. Instantiate builds the avatar class that fits
// the character's type.
#pragma once

#include <memory>

#include "game/gameplay/CharacterAvatar.h"

namespace grim {

class AvatarData {
public:
    AvatarData(std::shared_ptr<CharacterData> iCharacterData, std::shared_ptr<SceneTemplate> iModel,
               std::shared_ptr<Material> iMaterial, std::shared_ptr<AnimatorOverrideController> iOverrideController);

    // Player gives a CharacterAvatar, Catch a CatchAvatar, any other type a MonsterAvatar.
    std::unique_ptr<CharacterAvatar> Instantiate() const;

    std::shared_ptr<CharacterData> mCharacterData;
    std::shared_ptr<SceneTemplate> mModel;
    std::shared_ptr<Material> mMaterial;
    std::shared_ptr<AnimatorOverrideController> mOverrideController;
};

}  // namespace grim
