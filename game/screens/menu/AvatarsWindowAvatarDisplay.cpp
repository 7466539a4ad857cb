/*
 * Shows the selected character as an animated model with its name, its description and one action
 * button that follows its status. Display brings the button up to date first, then replaces the
 * model if the character is another one, fits it and lays out the texts. UpdateGuiPositions stores
 * the band that later calls use, so it has to run before the first Display. The button is rebuilt
 * when its mode changes, and its size decides where the texts stand.
 */
#include "game/screens/menu/AvatarsWindowAvatarDisplay.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/assets/TextAlignment.h"
#include "engine/assets/TextAnchor.h"
#include "engine/core/Color.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ButtonTexture.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiCameraRig.h"
#include "game/framework/gui/TextElement.h"
#include "game/screens/menu/AvatarDisplay.h"
#include "game/world/Database.h"

namespace grim {

namespace {

Ref<SceneObject> CameraRootOf(const Ref<Camera>& iCamera) { return iCamera ? iCamera->sceneObject().ref() : Ref<SceneObject>(); }

}  // namespace

AvatarsWindow::AvatarDisplay::AvatarDisplay(const Ref<Camera>& iGuiCamera, float) : mGuiCamera(iGuiCamera) {
    // Parent of the action button; the two texts hang directly on the camera's object.
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(CameraRootOf(iGuiCamera), "Avatar Display Root"));
    mDescriptionTM = CreateText(DescriptionScale);
    if (TextMesh* description = mDescriptionTM.get()) {
        description->SetColor(Color::FromBytes(236, 215, 103, 255));
        // Kept because fitting the text to a width changes its scale, and each layout has to start
        // from the created size.
        mOriginalDescriptionScale = description->transform().localScale();
    }
    mNameTM = CreateText(NameScale);
}

AvatarsWindow::AvatarDisplay::~AvatarDisplay() {
    // The destructor's body runs before the members go, so the button is destroyed while its
    // parent root still exists.
    Clean();
    if (mActionButton) mActionButton->Destroy();
}

Ref<TextMesh> AvatarsWindow::AvatarDisplay::CreateText(float iScale) const {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(CameraRootOf(mGuiCamera), iScale, FontLocation);
    if (TextMesh* mesh = text.get()) {
        // Text positions therefore mean the middle of the upper edge, and longer text grows
        // downwards.
        mesh->SetAnchor(TextAnchor::UpperCenter);
        mesh->SetAlignment(TextAlignment::Center);
    }
    return text;
}

void AvatarsWindow::AvatarDisplay::Display(const CharacterData* iCharacterData) {
    if (!iCharacterData) return;
    mActiveCharacterData = iCharacterData;
    // Comes before the same-model return, so a character whose status has changed, for instance by
    // a purchase, gets its new button without loading its model again.
    SetButtonMode(GetAvatarStatus(*iCharacterData));
    if (mLoadedAvatar && &mLoadedAvatar->data() == iCharacterData) return;
    Clean();
    mLoadedAvatar = LoadAvatar(iCharacterData->characterName);
    AdjustAvatarSize(mLoadedAvatar.get(), mUpperViewportYBound, mLowerViewportYBound);
    if (mDescriptionTM) mDescriptionTM->SetText(iCharacterData->shopDescription());
    if (mNameTM) mNameTM->SetText(iCharacterData->shopName());
    // Runs after both texts are set, because the description is fitted to its width there; false
    // because the model has just been fitted.
    UpdateGuiPositions(mUpperViewportYBound, mLowerViewportYBound, false);
}

std::unique_ptr<CharacterAvatar> AvatarsWindow::AvatarDisplay::LoadAvatar(const std::string& iName) const {
    std::unique_ptr<CharacterAvatar> avatar = Database::Characters().GetAvatar(iName);
    if (!avatar) {
        std::string message("Unable to load Avatar for character ");
        message.append(iName);
        Log::Error(message);
        return nullptr;
    }
    Transform& root = avatar->transform();
    if (mGuiCamera) root.SetParent(&mGuiCamera->transform(), false);
    root.SetLocalEulerAngles(AvatarCameraSpaceRotation);
    avatar->SetLayer(GuiLayer);
    for (Transform* child : root.children()) child->sceneObject().SetLayer(GuiLayer);
    if (Animator* animator = avatar->animator()) {
        // Advancing the state poses the joints, and AdjustAvatarSize measures that pose.
        animator->Play(RunStateName, 0);
        animator->Update(1.0f);
    }
    return avatar;
}

void AvatarsWindow::AvatarDisplay::AdjustAvatarSize(CharacterAvatar* iAvatar, float iUpperBound, float iLowerBound) const {
    if (!iAvatar) return;
    const CharacterData& data = iAvatar->data();
    // Resets the scale of an earlier fit before measuring; otherwise calling this twice with the
    // same band would give two different sizes.
    iAvatar->SetScale(data.shopSizeMode == CharacterData::ShopSize::Override ? data.shopSizeOverride : 1.0f);
    Transform& root = iAvatar->transform();
    if (mGuiCamera) root.SetPosition(mGuiCamera->ViewportToWorldPoint(AvatarViewportSpacePosition));
    float highest = -std::numeric_limits<float>::infinity();
    float lowest = std::numeric_limits<float>::infinity();
    CharacterWindowUI::AvatarDisplay::ScanTransformHierarchy(root, highest, lowest);
    // Moves the root only after the scan. Both extremes would shift alike, so the height stays
    // valid.
    root.SetPosition(root.position() + glm::vec3(0.0f, iLowerBound + 0.05f, 0.0f));
    // A model without height keeps its shop scale rather than an infinite one.
    const float height = std::fabs(highest - lowest);
    if (!(height > 0.0f) || !std::isfinite(height)) return;
    const float factor = data.type == CharacterData::CharacterType::Player ? CharacterScaleFactor : MonsterScaleFactor;
    // A band from -0.48 to 0.49 is 0.97 high; a model measuring 1.94 gets half of the type's
    // factor.
    iAvatar->SetScale(std::fabs(iUpperBound - iLowerBound) / height * factor);
}

void AvatarsWindow::AvatarDisplay::UpdateGuiPositions(float iUpperBound, float iLowerBound, bool iAdjustAvatar) {
    mUpperViewportYBound = iUpperBound;
    mLowerViewportYBound = iLowerBound;
    if (iAdjustAvatar) AdjustAvatarSize(mLoadedAvatar.get(), iUpperBound, iLowerBound);
    // The texts take their x from the button, so without one they stay where they are. The band is
    // already stored and the model already fitted by then.
    if (!mActionButton || !mGuiCamera) return;
    const float right = mGuiCamera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x;
    const glm::vec3 half = mActionButton->bounds().extents;
    // Extents are half sizes, so the button keeps 0.05 from the view's right edge and 0.045 from
    // the band's lower edge. With the view's edge at 1.78 and a half width of 0.3 its centre is at
    // x 1.43.
    const glm::vec3 button{right - half.x - 0.05f, iLowerBound + half.y + 0.045f, -0.1f};
    mActionButton->SetPosition(button);
    const glm::vec3 name{button.x - 0.05f, iUpperBound - 0.17f, 0.01f};
    if (mNameTM) mNameTM->transform().SetPosition(name);
    if (TextMesh* description = mDescriptionTM.get()) {
        description->transform().SetPosition({button.x - 0.05f, name.y - 0.1f, 0.01f});
        // Restored before the fit, so that a long description's reduced size does not carry over
        // to the next character.
        description->transform().SetLocalScale(mOriginalDescriptionScale);
        GuiBuilders::FitTextToWidth(mDescriptionTM, DescriptionMaxWidth);
    }
}

void AvatarsWindow::AvatarDisplay::SetButtonMode(AvatarStatus iStatus) {
    ButtonMode mode = ButtonMode::None;
    switch (iStatus) {
        case AvatarStatus::AvailableForPurchase: mode = ButtonMode::Buy; break;
        case AvatarStatus::Purchased: mode = ButtonMode::Activate; break;
        case AvatarStatus::Active: mode = ButtonMode::Run; break;
        case AvatarStatus::RequireCastleUpgrade: mode = ButtonMode::Castle; break;
        case AvatarStatus::RequireEventUnlock: mode = ButtonMode::RequireEventUnlock; break;
        // A status without a mode leaves the present button alone rather than removing it.
        default: return;
    }
    // Going from one owned character to another keeps the same button; only a different mode
    // rebuilds it.
    if (mode != mButtonMode) SetButtonMode(mode);
}

void AvatarsWindow::AvatarDisplay::SetButtonMode(ButtonMode iMode) {
    mButtonMode = iMode;
    // The old button is destroyed before its replacement is made, and a mode without a key ends
    // with no button at all.
    if (mActionButton) mActionButton->Destroy();
    mActionButton.reset();
    const char* key = nullptr;
    ButtonTexture texture = ButtonTexture::GreenWide;
    switch (iMode) {
        case ButtonMode::Buy: key = "Button_BUY"; break;
        case ButtonMode::Activate: key = "Button_SELECT"; break;
        case ButtonMode::Run: key = "Button_RUN"; break;
        case ButtonMode::Castle:
            key = "Button_CASTLE";
            texture = ButtonTexture::OrangeWide;
            break;
        case ButtonMode::RequireEventUnlock:
            key = "Button_EVENT";
            texture = ButtonTexture::OrangeWide;
            break;
        default: break;
    }
    if (key) {
        mActionButton = GuiComplexButton::Create(mRoot.get(), texture, {std::make_shared<TextElement>(TextManager::GetText(key))},
                                                 ButtonElementSpacing);
        mActionButton->SetSoundClipOnRaycast(ButtonSoundGroup);
    }
    // The new button has its own size and no place yet. False matters here: Display calls this
    // before it swaps models, so the loaded one may still be the previous character's.
    UpdateGuiPositions(mUpperViewportYBound, mLowerViewportYBound, false);
}

bool AvatarsWindow::AvatarDisplay::RaycastBuyButton(const Ray& iRay) const { return mActionButton && mActionButton->Raycast(iRay); }

// Removes the model alone; the button, the texts and the stored band stay. The next Display loads
// a model again, even for the same character.
void AvatarsWindow::AvatarDisplay::Clean() {
    if (!mLoadedAvatar) return;
    mLoadedAvatar->Destroy();
    mLoadedAvatar.reset();
}

// Builds a camera and leaves it to the caller; the display itself keeps working with the one given
// to its constructor.
Ref<Camera> AvatarsWindow::AvatarDisplay::CreateAvatarCamera() {
    Ref<Camera> camera = GuiCameraRig::CreateCamera("Avatar Display Camera", GuiCameraRig::Settings{GuiSpace::Layer, 2.0f, -10.01f, 10.0f});
    camera->transform().SetPosition(AvatarCameraWorldSpacePosition);
    return camera;
}

Ref<Camera> AvatarsWindow::AvatarDisplay::CreateGuCamera() {
    return GuiCameraRig::CreateCamera("Avatar Display Gui Camera", GuiCameraRig::Settings{9, 3.0f, -1.0f, 1.0f});
}

}  // namespace grim
