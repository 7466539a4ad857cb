/*
 * Loads one preview model at a time under the window's camera, scales it to a vertical band and
 * keeps the stage behind it in step. Display destroys the old model, loads and fits the new one,
 * then gives the stage its place, colour and lock. The band and viewport x last passed to
 * UpdateGuiPositions are stored, because Display fits new models with them. Lay out before the
 * first Display: with the initial band of height 0 a model is scaled to 0.
 */
#include "game/screens/menu/AvatarDisplay.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/world/Database.h"

namespace grim::CharacterWindowUI {

AvatarDisplay::AvatarDisplay(const Ref<Camera>& iGuiCamera, float iBackplateScale, bool iMutantMode) : mGuiCamera(iGuiCamera) {
    Ref<SceneObject> cameraObject = iGuiCamera ? iGuiCamera->sceneObject().ref() : Ref<SceneObject>();
    mAvatarBackpalte = std::make_unique<AvatarBackpalte>(cameraObject, GuiLayer, iBackplateScale, iMutantMode);
}

AvatarBackpalte::Mode AvatarDisplay::ModeFor(CharacterData::CharacterPriceType iPriceType) {
    using Price = CharacterData::CharacterPriceType;
    switch (iPriceType) {
        case Price::Free:
        case Price::Coins: return AvatarBackpalte::Mode::Blue;
        case Price::Gems:
        case Price::Brains: return AvatarBackpalte::Mode::Purple;
        default: return AvatarBackpalte::Mode::Gold;
    }
}

void AvatarDisplay::Display(const CharacterData* iCharacterData, bool iLocked) {
    if (!iCharacterData) return;
    if (mLoadedAvatar) {
        // Identity is by address: a copy of the same entry counts as another character and loads
        // the model again.
        if (&mLoadedAvatar->data() == iCharacterData) return;
        Reset();
    }
    // A failed load leaves a null model. The fit then does nothing, while the stage is still
    // coloured and placed, at x 0.
    mLoadedAvatar = LoadAvatar(iCharacterData->characterName);
    AdjustAvatarSize(mLoadedAvatar.get(), mUpperViewportYBound, mLowerViewportYBound, mXPosition);
    // Runs after the fit because the stage takes its x from the placed model; false because the
    // model has just been fitted.
    UpdateGuiPositions(mUpperViewportYBound, mLowerViewportYBound, mXPosition, false);
    mAvatarBackpalte->SetMode(ModeFor(iCharacterData->priceType));
    mAvatarBackpalte->SetLockEnabled(iLocked);
}

std::unique_ptr<CharacterAvatar> AvatarDisplay::LoadAvatar(const std::string& iName) const {
    std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetPreviewAvatar(iName);
    if (!avatar) {
        std::string message("Unable to load Avatar for character ");
        message.append(iName);
        Log::Error(message);
        return nullptr;
    }
    // A name outside the catalogue brings the first entry's model, which knows its own type.
    const CharacterData* data = Database::Characters().GetCharacterData(iName);
    if (!data) data = &avatar->data();
    Transform& root = avatar->transform();
    if (mGuiCamera) root.SetParent(&mGuiCamera->transform(), false);
    root.SetLocalEulerAngles(data->type == CharacterData::CharacterType::Player ? CharacterCameraSpaceRotation
                                                                                 : MonsterCameraSpaceRotation);
    avatar->SetLayer(GuiLayer);
    for (Transform* child : root.children()) child->sceneObject().SetLayer(GuiLayer);
    if (Animator* animator = avatar->animator()) {
        // The pose must be settled before AdjustAvatarSize, which measures the animated
        // transforms.
        animator->Play(IdleStateName, 0);
        animator->Update(1.0f);
    }
    return avatar;
}

void AvatarDisplay::AdjustAvatarSize(CharacterAvatar* iAvatar, float iUpperYBound, float iLowerYBound, float iXPosition) const {
    if (!iAvatar) return;
    const CharacterData& data = iAvatar->data();
    const float shopScale = data.shopSizeMode == CharacterData::ShopSize::Override ? data.shopSizeOverride : 1.0f;
    // Drops the scale of an earlier fit, which would otherwise enter the new measurement. With a
    // band 1 high and a player model 2 high the result is 1 / 2 * 0.75 = 0.375; a shop override of
    // 2 doubles the measured height and gives 0.1875.
    iAvatar->SetScale(shopScale);
    Transform& root = iAvatar->transform();
    if (mGuiCamera) {
        root.SetPosition(mGuiCamera->ViewportToWorldPoint({iXPosition, AvatarViewportSpacePosition.y, AvatarViewportSpacePosition.z}));
    }
    float highest = -std::numeric_limits<float>::infinity();
    float lowest = std::numeric_limits<float>::infinity();
    ScanTransformHierarchy(root, highest, lowest);
    highest -= AvatarCameraWorldSpacePosition.y;
    lowest -= AvatarCameraWorldSpacePosition.y;
    // The root starts at the screen's middle, so with a camera centred on y 0 and a lower bound of
    // -0.6 it ends at -0.55.
    root.SetPosition(root.position() + glm::vec3(0.0f, iLowerYBound + 0.05f, 0.0f));
    // The measurement is taken at the shop scale and the fit replaces it, so an override divides
    // the shown size. A hierarchy without height keeps the shop scale rather than an infinite one.
    const float height = std::fabs(highest - lowest);
    // The negated test also rejects NaN.
    if (!(height > 0.0f) || !std::isfinite(height)) return;
    const float factor = data.type == CharacterData::CharacterType::Player ? CharacterScaleFactor : MonsterScaleFactor;
    iAvatar->SetScale(std::fabs(iUpperYBound - iLowerYBound) / height * factor);
}

// Measures transform origins, not mesh bounds, so geometry reaching past the outermost joints is
// not counted. The caller seeds the extremes with minus and plus infinity.
void AvatarDisplay::ScanTransformHierarchy(const Transform& iTransform, float& ioHighest, float& ioLowest) {
    const float y = iTransform.position().y;
    if (y > ioHighest) ioHighest = y;
    if (y < ioLowest) ioLowest = y;
    for (const Transform* child : iTransform.children()) ScanTransformHierarchy(*child, ioHighest, ioLowest);
}

void AvatarDisplay::UpdateGuiPositions(float iUpperYBound, float iLowerYBound, float iViewportXPosition, bool iAdjustAvatar) {
    mUpperViewportYBound = iUpperYBound;
    mLowerViewportYBound = iLowerYBound;
    mXPosition = iViewportXPosition;
    if (iAdjustAvatar) AdjustAvatarSize(mLoadedAvatar.get(), iUpperYBound, iLowerYBound, iViewportXPosition);
    mAvatarBackpalte->UpdateGuiPositions({avatarPosition().x, iLowerYBound});
}

void AvatarDisplay::Update(float iDeltaTime) { mAvatarBackpalte->Update(iDeltaTime); }

void AvatarDisplay::AnimateUpgrade() { mAvatarBackpalte->AnimateUpgrade(); }

glm::vec3 AvatarDisplay::avatarPosition() const { return mLoadedAvatar ? mLoadedAvatar->transform().localPosition() : glm::vec3(0.0f); }

void AvatarDisplay::Reset() {
    if (!mLoadedAvatar) return;
    mLoadedAvatar->Destroy();
    mLoadedAvatar.reset();
}

}  // namespace grim::CharacterWindowUI
