/*
 * Builds one tile as a small tree of planes and keeps its look in step with the character's
 * status. The constructor makes the tile, portrait, frame and price tag, then sizes the tile and
 * applies the first status, in that order, because the later steps use the earlier objects. After
 * that the look is polled: UpdateAvatarStatus reads the status anew and SetAvatarStatus acts only
 * on a change, while UpdateSize eases the scale. The children hang under the tile, so moving or
 * scaling it carries them along.
 */
#include "game/screens/menu/AvatarsWindowAvatarIcon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/ShaderProperty.h"
#include "engine/assets/TextAnchor.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/world/Database.h"

namespace grim {

namespace {

const int sLerpId = ShaderProperty::ToId("_Lerp");

// A plane under iParent that keeps the way it faces the camera (the parent's own turn), so the local
// scale and position that follow are in the parent's axes.
Ref<SceneObject> ChildPlane(const Ref<SceneObject>& iParent, std::shared_ptr<Texture> iTexture, ResourceUtils::MaterialType iType,
                            const std::string& iName) {
    Ref<SceneObject> plane = ResourceUtils::AssemblePlaneGOFromTexture(std::move(iTexture), iType, iName);
    plane->transform().SetParent(&iParent->transform(), true);
    plane->SetLayer(GuiSpace::Layer);
    return plane;
}

Ref<SceneObject> ChildPlane(const Ref<SceneObject>& iParent, const std::string& iTextureLocation, ResourceUtils::MaterialType iType,
                            const std::string& iName) {
    return ChildPlane(iParent, ResourceUtils::LoadTexture(iTextureLocation), iType, iName);
}

// World width, or 0 without a renderer, so the price tag's centring still works.
float RenderedWidth(const SceneObject& iObject) {
    const Ref<MeshRenderer> renderer = iObject.GetComponent<MeshRenderer>();
    return renderer ? renderer->bounds().size().x : 0.0f;
}

}  // namespace

// Keeps the address of iCharacterData, so the record must outlive the tile; the row also compares
// that address to find a character's tile.
AvatarsWindow::AvatarIcon::AvatarIcon(const Ref<SceneObject>& iParent, float iSizeFactor, const CharacterData& iCharacterData)
    : mCharacterData(&iCharacterData) {
    std::string name("Avatar ");
    name.append(iCharacterData.characterName);
    Ref<SceneObject> tile = ResourceUtils::AssemblePlaneGOFromTexture(PurchasedBackgroundLocation, ResourceUtils::MaterialType::Gui, name);
    mAvatarGO = OwnedSceneObject(tile);
    if (iParent) tile->transform().SetParent(&iParent->transform(), false);
    tile->SetLayer(GuiSpace::Layer);
    tile->transform().SetLocalScale(IconProportions);
    mRenderer = tile->GetComponent<MeshRenderer>();
    mCollider = tile->AddComponent<BoxCollider>();

    std::shared_ptr<Texture> portrait = Database::Characters().GetAvatarIcon(iCharacterData.characterName);
    // A character without a portrait of its own gets the default one.
    if (!portrait) portrait = ResourceUtils::LoadTexture(DefaultAvatarTextureLocation);
    // The grey-scale material is the one whose _Lerp value SetIconGrayscale drives.
    mIconGO = ChildPlane(tile, std::move(portrait), ResourceUtils::MaterialType::GuiGrayScale, "Avatar Icon");
    mIconGO->transform().SetLocalScale(glm::vec3(1.015f));
    mIconGO->transform().SetLocalPosition({0.0f, 0.05f, 0.005f});
    mIconRenderer = mIconGO->GetComponent<MeshRenderer>();

    mSelectedFrameGO = ChildPlane(tile, SelectedFrameTextureLocation, ResourceUtils::MaterialType::Gui, "Selected Frame");
    mSelectedFrameGO->transform().SetLocalScale(glm::vec3(1.01f));
    mSelectedFrameGO->transform().SetLocalPosition({0.0f, 0.1f, 0.005f});
    mSelectedFrameGO->SetActive(false);

    // Built while the tile is at its bare proportions: the tag's contents are measured in those
    // units and then grow with the tile.
    BuildPriceTag();
    SetSize(iSizeFactor);
    // Taken once, at the constructor's size factor and without swell. Later SetSize calls leave it
    // alone, so the row can work out how many tiles fit without depending on their current size.
    mDefaultIconWidth = bounds().size().x;
    UpdateAvatarStatus();
}

void AvatarsWindow::AvatarIcon::BuildPriceTag() {
    mPriceTagGO = ChildPlane(mAvatarGO.get(), PriceTagLocation, ResourceUtils::MaterialType::Gui, "Avatar PriceTag");
    Transform& tag = mPriceTagGO->transform();
    tag.SetLocalPosition({0.0f, -0.05f, 0.61f});
    tag.SetLocalScale({0.9086125f, 0.2269698f, 0.2269698f});

    using Price = CharacterData::CharacterPriceType;
    const Price priceType = mCharacterData->priceType;
    // Any other price type leaves the plate bare, with neither icon nor number.
    if (priceType != Price::Coins && priceType != Price::Gems) return;
    Ref<TextMesh> text = ResourceUtils::CreateTextMesh(PriceFontLocation);
    Ref<SceneObject> icon = ChildPlane(mPriceTagGO, priceType == Price::Coins ? CoinIconLocation : GemIconLocation,
                                       ResourceUtils::MaterialType::Gui, "PriceTag CurrencyIcon");
    icon->transform().SetLocalScale(icon->transform().localScale() * 0.15f);
    float textWidth = 0.0f;
    if (text) {
        SceneObject& textObject = text->sceneObject();
        textObject.SetName("PriceTag Text");
        textObject.SetLayer(GuiSpace::Layer);
        textObject.transform().SetParent(&tag, true);
        textObject.transform().SetLocalScale({0.04081792f, 0.1762758f, 0.1831436f});
        text->SetAnchor(TextAnchor::MiddleLeft);
        text->SetText(std::to_string(priceType == Price::Coins ? mCharacterData->coinPrice : mCharacterData->gemPrice));
        textWidth = GuiBuilders::RenderedSize(text).x;
    }
    // Icon and price side by side, centred on the tag.
    const float iconWidth = RenderedWidth(*icon);
    const float e = iconWidth / 2.0f;
    // The text is anchored at its left edge and the icon at its centre, hence the half widths.
    // With an icon 0.03 wide and a text 0.05 wide, the icon's centre lies at 0.015 - 0.042 =
    // -0.027 from the tag's centre, and the text starts at -0.010, which is 0.002 past the icon's
    // right edge.
    const glm::vec3 iconPosition = tag.position() + glm::vec3(e - (iconWidth + textWidth + 0.004f) / 2.0f, -0.003f, -0.01f);
    icon->transform().SetPosition(iconPosition);
    if (text) text->transform().SetPosition({iconPosition.x + e + 0.002f, iconPosition.y, iconPosition.z});
}

void AvatarsWindow::AvatarIcon::SetSize(float iSizeFactor) {
    mSize = IconProportions * iSizeFactor;
    // A zero time step keeps the current swell and only writes the new scale.
    UpdateSize(0.0f);
}

void AvatarsWindow::AvatarIcon::UpdateSize(float iDeltaTime) {
    const float target = EnableSizeIncreaseOnSelection && mSelected ? SizeIncreaseOnSelectionFactor : 1.0f;
    // The clamp keeps a long frame from overshooting. A selected tile at 1.0 with a step of 0.05
    // covers 0.4 of the way and reaches 1.044; steps of 0.125 or more arrive at once.
    mSelectionScale += (target - mSelectionScale) * std::clamp(8.0f * iDeltaTime, 0.0f, 1.0f);
    mAvatarGO->transform().SetLocalScale(mSize * mSelectionScale);
}

// Switches the frame at once, while the swell follows in later UpdateSize calls.
void AvatarsWindow::AvatarIcon::SetSelected(bool iSelected) {
    if (iSelected == mSelected) return;
    mSelected = iSelected;
    mSelectedFrameGO->SetActive(iSelected);
}

void AvatarsWindow::AvatarIcon::UpdateAvatarStatus() { SetAvatarStatus(GetAvatarStatus(*mCharacterData)); }

void AvatarsWindow::AvatarIcon::SetAvatarStatus(AvatarStatus iStatus) {
    // This makes calling every frame cheap: textures are loaded and materials touched only when
    // the status differs.
    if (iStatus == mAvatarStatus) return;
    mAvatarStatus = iStatus;
    const char* background = nullptr;
    switch (iStatus) {
        case AvatarStatus::Purchased: background = PurchasedBackgroundLocation; break;
        case AvatarStatus::Active: background = ActiveBackgroundLocation; break;
        case AvatarStatus::AvailableForPurchase:
        case AvatarStatus::RequireCastleUpgrade: background = NotPurchasedBackgroundLocation; break;
        // RequireEventUnlock also ends here, so the tile keeps the background it had, while the
        // portrait still turns grey below.
        default: break;
    }
    if (background && mRenderer) {
        // If the texture can't be loaded, the former background stays.
        if (std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(background)) mRenderer->material()->SetMainTexture(std::move(texture));
    }
    const bool locked = iStatus == AvatarStatus::AvailableForPurchase || iStatus == AvatarStatus::RequireCastleUpgrade ||
                        iStatus == AvatarStatus::RequireEventUnlock;
    SetIconGrayscale(locked ? 1.0f : 0.0f);
    mPriceTagGO->SetActive(iStatus == AvatarStatus::AvailableForPurchase);
}

void AvatarsWindow::AvatarIcon::SetIconGrayscale(float iGrayscale) {
    // Compares with the last applied value, not the last requested one, so small steps add up:
    // from 0, a request for 0.02 is dropped but a following 0.04 is applied.
    if (std::fabs(iGrayscale - mIconGrayscale) < 0.03f) return;
    mIconGrayscale = iGrayscale;
    if (mIconRenderer) mIconRenderer->material()->SetFloat(sLerpId, iGrayscale);
}

// Without a renderer this is an empty box at the tile's position.
Bounds AvatarsWindow::AvatarIcon::bounds() const { return mRenderer ? mRenderer->bounds() : Bounds(position(), glm::vec3(0.0f)); }

glm::vec3 AvatarsWindow::AvatarIcon::position() const { return mAvatarGO->transform().position(); }

void AvatarsWindow::AvatarIcon::SetPosition(const glm::vec3& iPosition) { mAvatarGO->transform().SetPosition(iPosition); }

void AvatarsWindow::AvatarIcon::Update(float iDeltaTime) {
    UpdateSize(iDeltaTime);
    UpdateAvatarStatus();
}

bool AvatarsWindow::AvatarIcon::Raycast(const Ray& iRay) const {
    RaycastHit hit;
    return mCollider && mCollider->Raycast(iRay, hit, RaycastDistance);
}

// Lets go of the tile's object, which sizing and placing go through, so the icon is to be dropped
// right afterwards, as the row's ClearIcons does.
void AvatarsWindow::AvatarIcon::Destroy() { mAvatarGO.Reset(); }

}  // namespace grim
