/*
 * Lays out two icon rows with a live preview between them and turns taps, swipes and button
 * presses into one shared selection. That selection changes in SetSelectedCharacterData, which
 * passes it to both rows and the preview. The layout is a chain: the resource bar places the upper
 * title, the title the upper row, the rows' heights the lower title and both bands, and the bands'
 * edges the preview. OnEnable fills the rows, lays out again and restores the active character;
 * OnDisable clears the selection and drops the model. A purchase goes to the shop and returns
 * through the CharacterPurchased subscription.
 */
#include "game/screens/menu/AvatarsWindow.h"

#include <cmath>

#include "engine/assets/TextAnchor.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CharacterManagementFacade.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/screens/menu/AvatarsWindowAvatarDisplay.h"
#include "game/screens/menu/AvatarsWindowAvatarIcon.h"
#include "game/screens/menu/AvatarsWindowAvatarSlider.h"
#include "game/world/Database.h"

namespace grim {

namespace {

constexpr float TitleScale = 0.016f;

Ref<SceneObject> CameraRootOf(const Ref<Camera>& iCamera) { return iCamera ? iCamera->sceneObject().ref() : Ref<SceneObject>(); }

// Stretches a plane across the view, its height kept.
void SpanWidth(const Ref<SceneObject>& iPlane, float iWidth) {
    if (!iPlane) return;
    const glm::vec3 scale = iPlane->transform().localScale();
    iPlane->transform().SetLocalScale({iWidth, scale.y, scale.z});
}

// The edge in world space, so it is current only after the object has been placed and scaled.
// Without a renderer it falls back to the object's own y, and to 0 for an empty reference;
// RenderedTop does the same, which makes the height 0 in both cases.
float RenderedBottom(const Ref<SceneObject>& iObject) {
    const Ref<MeshRenderer> renderer = iObject ? iObject->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().min().y : (iObject ? iObject->transform().position().y : 0.0f);
}

float RenderedTop(const Ref<SceneObject>& iObject) {
    const Ref<MeshRenderer> renderer = iObject ? iObject->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().max().y : (iObject ? iObject->transform().position().y : 0.0f);
}

}  // namespace

AvatarsWindow::AvatarsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : ResourceBarWindow(iRoot, "Avatars Window", std::move(iStateSwitch), iMainMenuGui),
      mCharacterManagement(std::make_unique<CharacterManagementFacade>()) {
    using Material = ResourceUtils::MaterialType;
    mUpperMenuBackplate = AssamblePlaneObject(guiCamera(), mScale, BandTextureLocation, "Upper Menu Backplate", Material::Gui);
    mLowerMenuBackplate = AssamblePlaneObject(guiCamera(), mScale, BandTextureLocation, "Lower Menu Backplate", Material::Gui);
    mUpperMenuTextBackplate = AssamblePlaneObject(guiCamera(), 0.1f * mScale, TitleBarTextureLocation, "", Material::Gui);
    mLowerMenuTextBackplate = AssamblePlaneObject(guiCamera(), 0.1f * mScale, TitleBarTextureLocation, "", Material::Gui);
    mMiddleMenuBackplate = GuiBuilders::InstantiateDecoration(CameraRootOf(guiCamera()), BackgroundLocation);
    mUpperMenuTextTM = CreateTitle("CHOOSE_ZOMBIE");
    mLowerMenuTextTM = CreateTitle("CHOOSE_MUTATION");
    mCharacterSlider = std::make_unique<AvatarSlider>(guiCamera(), mScale);
    mMonsterSlider = std::make_unique<AvatarSlider>(guiCamera(), mScale);
    mAvatarDisplay = std::make_unique<AvatarDisplay>(guiCamera(), mScale);
    // The callback captures this, so the subscription is kept as a member. It is declared last and
    // therefore destroyed first, before the rows and the preview that the callback uses.
    mCharacterPurchased = ShopManager::CharacterPurchased().Add([this](const CharacterData& iCharacterData) { OnCharacterPurchased(iCharacterData); });
    // Comes last because the layout dereferences the titles, both rows and the preview. OnEnable
    // repeats it once LoadAvatars has filled the rows.
    UpdateGuiPositions();
}

// Defined here, where the row, preview and title types are complete; the header only declares
// them, and unique_ptr needs the full type to delete.
AvatarsWindow::~AvatarsWindow() = default;

std::unique_ptr<TextMeshShadow> AvatarsWindow::CreateTitle(const std::string& iTextKey) const {
    auto title = std::make_unique<TextMeshShadow>();
    title->SetLayer(GuiSpace::Layer);
    title->SetParent(CameraRootOf(guiCamera()));
    title->SetAnchor(TextAnchor::MiddleCenter);
    title->SetLocalScale(glm::vec3(TitleScale * mScale));
    title->SetText(TextManager::GetText(iTextKey));
    return title;
}

float AvatarsWindow::RenderedHeight(const Ref<SceneObject>& iObject) { return RenderedTop(iObject) - RenderedBottom(iObject); }

AvatarsWindow::AvatarStatus AvatarsWindow::GetAvatarStatus(const CharacterData& iCharacterData) {
    using Price = CharacterData::CharacterPriceType;
    if (const PlayerProfile* profile = ProfileManager::profile()) {
        const std::optional<std::string>& active =
            iCharacterData.type == CharacterData::CharacterType::Player ? profile->activeCharacterAvatar : profile->activeMonsterAvatar;
        // Tested before ownership, so the character in use reads Active whatever its price type
        // and purchase record say.
        if (active && *active == iCharacterData.characterName) return AvatarStatus::Active;
    }
    const Price price = iCharacterData.priceType;
    // The price types that need a purchase record. Any other type counts as owned without asking
    // the shop, so a new paid type has to be added here. EventUnlock is also Purchased once a
    // record exists, and only without one does it ask for the event.
    const bool sold = price == Price::Coins || price == Price::Gems || price == Price::Brains || price == Price::EventUnlock;
    if (!sold || ShopManager::GetCharacterPurchased(iCharacterData.characterName)) return AvatarStatus::Purchased;
    return price == Price::EventUnlock ? AvatarStatus::RequireEventUnlock : AvatarStatus::AvailableForPurchase;
}

void AvatarsWindow::SetSelectedCharacterData(const CharacterData* iCharacterData) {
    if (iCharacterData == mSelectedCharacterData) return;
    mSelectedCharacterData = iCharacterData;
    mCharacterSlider->Select(iCharacterData);
    mMonsterSlider->Select(iCharacterData);
    // The preview ignores null, so clearing the selection leaves the model standing until Clean is
    // called.
    mAvatarDisplay->Display(iCharacterData);
    // Also heard when OnEnable restores the active character and when OnDisable clears a
    // selection, since both come through here.
    SoundSystem::PlayAudioClipGroup("GUI_Button_Switch", 1.0f);
}

void AvatarsWindow::TrySelectCharacter(const std::string& iName) {
    const CharacterData* data = Database::Characters().GetCharacterData(iName);
    if (data && (mCharacterSlider->GetHasIconForCharacter(*data) || mMonsterSlider->GetHasIconForCharacter(*data))) SetSelectedCharacterData(data);
}

AvatarsWindow::AvatarSlider& AvatarsWindow::SliderOf(const CharacterData& iCharacterData) const {
    return iCharacterData.type == CharacterData::CharacterType::Player ? *mCharacterSlider : *mMonsterSlider;
}

void AvatarsWindow::Update(float iDeltaTime) {
    ResourceBarWindow::Update(0.0f);
    mCharacterSlider->Update(iDeltaTime);
    mMonsterSlider->Update(iDeltaTime);
}

void AvatarsWindow::UpdateGuiPositions() {
    ResourceBarWindow::UpdateGuiPositions();
    // Read after the base's layout, because everything in the upper half is stacked below this
    // bound.
    const float barBottom = mResourceBar->iconBoundY();
    // The view's upper left corner. The code below takes -top as the bottom edge and 2 * left as
    // the width, so the camera has to be centred on the world's origin; left is then negative.
    const glm::vec3 corner = guiCamera()->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const float left = corner.x;
    const float top = corner.y;
    const float width = std::fabs(2.0f * left);
    const float lowerMargin = 0.1f * mScale;

    if (mUpperMenuTextBackplate) {
        // The centre lies half a height below the bar, so the upper edges meet. The height may be
        // read before SpanWidth, which changes x alone. In z the background is at 0.99, the bands
        // at 0, the title bars at -0.01 and the titles at -0.03.
        mUpperMenuTextBackplate->transform().SetPosition({0.0f, barBottom - RenderedHeight(mUpperMenuTextBackplate) / 2.0f, -0.01f});
        SpanWidth(mUpperMenuTextBackplate, width);
        mUpperMenuTextTM->SetPosition(mUpperMenuTextBackplate->transform().position() + glm::vec3(0.0f, 0.0f, -0.02f));
    }
    const float upperTitleBottom = mUpperMenuTextBackplate ? RenderedBottom(mUpperMenuTextBackplate) : barBottom;

    float characterRowHeight = 0.0f;
    // The y given here is the row's upper edge, while the lower row gets its bottom edge; the sums
    // below add the returned heights downwards and upwards accordingly. Both rows must be sized
    // before the lower title and the bands, which depend on those heights.
    mCharacterSlider->UpdateSliderWidth(upperTitleBottom - 0.01f, width, characterRowHeight, true);
    float monsterRowHeight = 0.0f;
    mMonsterSlider->UpdateSliderWidth(lowerMargin - top, width, monsterRowHeight, false);

    const float lowerTitleHeight = RenderedHeight(mLowerMenuTextBackplate);
    if (mLowerMenuTextBackplate) {
        // Stacked from the bottom: margin, row, a gap of 0.02, then half the title. With top 1,
        // margin 0.1, row 0.3 and title 0.1 the centre is -0.53, so the title spans -0.58 to -0.48
        // above a row ending at -0.6.
        mLowerMenuTextBackplate->transform().SetPosition({0.0f, lowerMargin + monsterRowHeight - top + lowerTitleHeight / 2.0f + 0.02f, -0.01f});
        SpanWidth(mLowerMenuTextBackplate, width);
        mLowerMenuTextTM->SetPosition(mLowerMenuTextBackplate->transform().position() + glm::vec3(0.0f, 0.0f, -0.02f));
    }

    // From the view's top to the row's lower edge, including the 0.01 gap used when the row was
    // placed. With top 1, title bottom 0.8 and row 0.3 it is 0.51, and the band ends at 0.49.
    const float upperHeight = (top - upperTitleBottom) + characterRowHeight + 0.01f;
    if (mUpperMenuBackplate) {
        mUpperMenuBackplate->transform().SetPosition({0.0f, top - upperHeight / 2.0f, 0.0f});
        // The plane's height goes into z. The x scale is negative because left is; its size spans
        // the view.
        mUpperMenuBackplate->transform().SetLocalScale({2.0f * left, 0.0f, upperHeight});
    }
    // The same parts as in the lower title's position, so change both together. The numbers above
    // give 0.52, and the band's upper edge at -0.48 meets the title's.
    const float lowerHeight = lowerTitleHeight + lowerMargin + monsterRowHeight + 0.02f;
    if (mLowerMenuBackplate) {
        mLowerMenuBackplate->transform().SetPosition({0.0f, lowerHeight / 2.0f - top, 0.0f});
        mLowerMenuBackplate->transform().SetLocalScale({2.0f * left, 0.0f, lowerHeight});
    }
    if (mMiddleMenuBackplate) {
        Transform& middle = mMiddleMenuBackplate->transform();
        // Fills what the bands leave free. Heights of 0.51 above and 0.52 below with top 1 give a
        // centre of 0.005 and a height of 0.97, which is -0.48 to 0.49.
        middle.SetPosition({0.0f, (lowerHeight - upperHeight) / 2.0f, 0.99f});
        middle.SetLocalScale({left, 0.5f, 2.0f * top - upperHeight - lowerHeight});
        middle.SetLocalEulerAngles({0.0f, 180.0004f, 0.0f});
    }
    // Must follow the bands' placement, as it reads their rendered edges. True refits a model that
    // is already shown.
    mAvatarDisplay->UpdateGuiPositions(RenderedBottom(mUpperMenuBackplate), RenderedTop(mLowerMenuBackplate), true);
}

// The targets are tested in turn without an early return, so the button acts on the selection as
// the icon taps have just left it.
void AvatarsWindow::OnInputClick(const Ray& iRay) {
    mResourceBar->OnInputRelease(iRay);
    if (const CharacterData* character = mCharacterSlider->OnInputClick(iRay)) SetSelectedCharacterData(character);
    if (const CharacterData* monster = mMonsterSlider->OnInputClick(iRay)) SetSelectedCharacterData(monster);
    if (mAvatarDisplay->RaycastBuyButton(iRay)) OnBuyButtonPress();
}

void AvatarsWindow::OnInputBegan(const Ray& iRay) {
    mCharacterSlider->OnInputBegan(iRay);
    mMonsterSlider->OnInputBegan(iRay);
}

void AvatarsWindow::OnInputDrag(const Ray& iRay) {
    mCharacterSlider->OnInputDrag(iRay);
    mMonsterSlider->OnInputDrag(iRay);
}

void AvatarsWindow::OnInputEnded(const Ray& iRay) {
    mCharacterSlider->OnInputEnded(iRay);
    mMonsterSlider->OnInputEnded(iRay);
}

void AvatarsWindow::OnInterpretedAction(const Touch& iTouch, InterpretedAction iInterpretedAction) {
    if (iInterpretedAction == InterpretedAction::None || !guiCamera()) return;
    const Ray ray = guiCamera()->ScreenPointToRay({iTouch.position.x, iTouch.position.y, 0.0f});
    // A swipe that ends on an icon is not a step along the row.
    if (mCharacterSlider->OnInputClick(ray) || mMonsterSlider->OnInputClick(ray)) return;
    if (!mSelectedCharacterData) return;
    using Shift = AvatarSlider::SelectionShift;
    const CharacterData* next = nullptr;
    // A left swipe steps to the right neighbour and a right swipe to the left one, within the
    // selection's own row. Null leaves the selection as it is.
    if (iInterpretedAction == InterpretedAction::TurnLeft) next = SliderOf(*mSelectedCharacterData).GetNeighborSelection(Shift::Right);
    if (iInterpretedAction == InterpretedAction::TurnRight) next = SliderOf(*mSelectedCharacterData).GetNeighborSelection(Shift::Left);
    if (next) SetSelectedCharacterData(next);
}

void AvatarsWindow::OnBuyButtonPress() {
    const CharacterData* selection = mSelectedCharacterData;
    if (!selection) return;
    switch (GetAvatarStatus(*selection)) {
        // Returns without the refresh below. A false result only skips the sound here; a suggested
        // action arrives through the callback.
        case AvatarStatus::AvailableForPurchase:
            // The purchase's broadcast refreshes the preview.
            if (ShopManager::TryPurchaseCharacter(*selection, guiCamera(),
                                                  [this](const std::shared_ptr<SuggestionAction>& iAction) { ProcessSuggestedAction(iAction); })) {
                SoundSystem::PlayAudioClipGroup("GUI_Avatar_Unlock", 1.0f);
            }
            return;
        case AvatarStatus::Purchased:
            // The selection stays the same, so the Display call below keeps the model and only
            // reads the status again, which turns the select button into the run button once the
            // choice is in the profile.
            mCharacterManagement->SelectActiveCharacter(*selection);
            break;
        case AvatarStatus::Active:
            mStateSwitch(MainMenuGui::State::Main);
            break;
        default: break;
    }
    // Read again: leaving for the main window has cleared it, and a hidden window loads no model.
    mAvatarDisplay->Display(mSelectedCharacterData);
}

void AvatarsWindow::OnCharacterPurchased(const CharacterData& iCharacterData) {
    // A hidden window ignores the broadcast, so it neither changes the active character nor loads
    // a model.
    if (!enable()) return;
    // A player's choice, saved as a selection is.
    if (mSelectedCharacterData) mCharacterManagement->SelectActiveCharacter(*mSelectedCharacterData);
    SetSelectedCharacterData(&iCharacterData);
    // Repeated because SetSelectedCharacterData returns early when the bought character is already
    // selected, as after this window's own buy button. Display then reads the new status and
    // replaces the buy button.
    mCharacterSlider->Select(&iCharacterData);
    mMonsterSlider->Select(&iCharacterData);
    mAvatarDisplay->Display(&iCharacterData);
}

void AvatarsWindow::OnEnable() {
    ResourceBarWindow::OnEnable();
    // The order matters: the rows need their icons before the layout asks for their heights, and
    // the preview needs its band before the selection below loads and fits a model.
    mCharacterSlider->LoadAvatars(CharacterData::CharacterType::Player);
    mMonsterSlider->LoadAvatars(CharacterData::CharacterType::Mutant);
    UpdateGuiPositions();
    const PlayerProfile* profile = ProfileManager::profile();
    // Only the runner is restored, not the active monster. Without a profile, an active name or a
    // catalogue entry the window opens with nothing selected, and the action button does nothing.
    if (profile && profile->activeCharacterAvatar) {
        if (const CharacterData* active = Database::Characters().GetCharacterData(*profile->activeCharacterAvatar)) SetSelectedCharacterData(active);
    }
}

void AvatarsWindow::OnDisable() {
    ResourceBarWindow::OnDisable();
    // Clearing makes the next OnEnable count as a change. With the old pointer kept, restoring the
    // same character would return early and no model would be loaded.
    SetSelectedCharacterData(nullptr);
    mAvatarDisplay->Clean();
}

}  // namespace grim
