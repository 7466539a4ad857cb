// The live model that the character or monster window shows: the character's menu preview, turned
// to the window's camera, idling, fitted into a band of the screen and standing on its stage. Each
// window owns one and feeds it the shown character, its layout band and the frame delta.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CharacterAvatar.h"
#include "game/player/CharacterData.h"
#include "game/player/CharacterDatabase.h"
#include "game/screens/menu/AvatarBackpalte.h"

namespace grim::CharacterWindowUI {

class AvatarDisplay {
public:
    static constexpr glm::vec3 CharacterCameraSpaceRotation{0.0f, 87.3f, 350.0f};
    static constexpr glm::vec3 MonsterCameraSpaceRotation{0.0f, 60.0f, 0.0f};
    // Subtracted from both measured extremes, so it cancels out of the fit.
    static constexpr glm::vec3 AvatarCameraWorldSpacePosition{0.0f, -1000.0f, 0.0f};
    // x is replaced by the window's, y is the screen's middle, z the distance from the camera.
    static constexpr glm::vec3 AvatarViewportSpacePosition{0.3f, 0.5f, 0.5f};
    // The share of the band a player character and any other model fill.
    static constexpr float CharacterScaleFactor = 0.75f;
    static constexpr float MonsterScaleFactor = 0.85f;
    static constexpr int GuiLayer = 5;
    // Played on layer 0 and advanced a second at once, so the first frame shows a settled pose.
    static constexpr const char* IdleStateName = CharacterDatabase::ShopIdleStateName;

    AvatarDisplay(const Ref<Camera>& iGuiCamera, float iBackplateScale, bool iMutantMode);
    AvatarDisplay(const AvatarDisplay&) = delete;
    AvatarDisplay& operator=(const AvatarDisplay&) = delete;

    // Shows the character; the same character again changes nothing, its lock included.
    void Display(const CharacterData* iCharacterData, bool iLocked);
    void UpdateGuiPositions(float iUpperYBound, float iLowerYBound, float iViewportXPosition, bool iAdjustAvatar);
    void Update(float iDeltaTime);
    void AnimateUpgrade();
    // The loaded model root's position relative to the camera; zero without a model.
    glm::vec3 avatarPosition() const;
    // Destroys the loaded model.
    void Reset();

    // A preview model of the name under the camera, turned and idling; null (logged) without one.
    std::unique_ptr<CharacterAvatar> LoadAvatar(const std::string& iName) const;
    // Scales and places the model so its hierarchy fills the band's share at viewport x iXPosition.
    void AdjustAvatarSize(CharacterAvatar* iAvatar, float iUpperYBound, float iLowerYBound, float iXPosition) const;
    // The highest and lowest world y of the transform and every transform below it.
    static void ScanTransformHierarchy(const Transform& iTransform, float& ioHighest, float& ioLowest);

    // The price class's stage: Free and Coins blue, Gems and Brains purple, every other gold.
    static AvatarBackpalte::Mode ModeFor(CharacterData::CharacterPriceType iPriceType);

    CharacterAvatar* loadedAvatar() const { return mLoadedAvatar.get(); }
    AvatarBackpalte& backplate() const { return *mAvatarBackpalte; }

private:
    Ref<Camera> mGuiCamera;
    std::unique_ptr<CharacterAvatar> mLoadedAvatar;
    float mLowerViewportYBound = 0.0f;
    float mUpperViewportYBound = 0.0f;
    float mXPosition = 0.0f;
    std::unique_ptr<AvatarBackpalte> mAvatarBackpalte;
};

}  // namespace grim::CharacterWindowUI
