/*
 * Keeps one character of a roster on show and brings the stage, the name, the main button and the
 * derived window's own widgets into step with it. Browsing and purchases both go through
 * SetDisplayedCharacterData, which stores the pointer first and then refreshes the parts in a set
 * order. The derived window has to call SetRoster after construction; until then the roster is
 * empty and browsing does nothing. Progression and status are asked of the management facade at
 * each use and not kept here, so a tap on the main button acts on the status of that moment.
 */
#include "game/screens/menu/CharacterWindowBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/tutorial/TutorialController.h"

namespace grim::CharacterWindowUI {

namespace {

// The comparison is strict and goes by the enumeration's order: during the MonsterUpgrade step
// itself browsing is still blocked, and a step inserted into the enumeration shifts this limit.
bool BrowsingAllowed() { return ProfileManager::tutorialState() > TutorialController::TutorialState::MonsterUpgrade; }

// Covers the camera's whole view, a little beyond, at the back of its depth.
void LayoutBackplate(const Ref<SceneObject>& iBackplate, const glm::vec3& iOriginalSize, const Camera& iCamera) {
    SceneObject* backplate = iBackplate.get();
    if (!backplate) return;
    // A flat template has no extent along one axis; it is not stretched by it.
    const float width = iOriginalSize.x > 0.0f ? iOriginalSize.x : 1.0f;
    const float height = iOriginalSize.y > 0.0f ? iOriginalSize.y : 1.0f;
    // Just in front of the far plane, so that the plane stays behind the other parts and is not
    // clipped away.
    backplate->transform().SetLocalPosition({0.0f, 0.0f, iCamera.farClipPlane - 0.01f});
    // Dividing by the measured size makes the result independent of the template. With a measured
    // size of 2 by 2 and an aspect of 0.5, the scale is 0.50025 by 1.0005, which gives a picture
    // 1.0005 wide and 2.001 high: a view two units high, with a sliver to spare.
    backplate->transform().SetLocalScale(glm::vec3(iCamera.aspect() / width, 1.0f / height, -1.0f) * 2.001f);
}

}  // namespace

CharacterWindowBase::CharacterWindowBase(SceneObject& iRoot, const std::string& iCameraName, StateSwitch iStateSwitch,
                                         MainMenuGui& iMainMenuGui, CharacterManagementFacade& iCharacterManagement,
                                         const std::string& iHeaderTextKey, float iBackplateScale, bool iMutantMode)
    : ResourceBarWindow(iRoot, iCameraName, std::move(iStateSwitch), iMainMenuGui), mCharacterManagement(iCharacterManagement) {
    const Ref<SceneObject> cameraObject = mGuiCamera->sceneObject().ref();
    mMenuHeader = std::make_unique<MenuHeaderBar>(cameraObject, 1.0f, TextManager::GetText(iHeaderTextKey), Layer);
    // The size is measured here, before the first layout scales the object, because
    // LayoutBackplate divides by the unscaled size each time.
    mBackpalteGO = OwnedSceneObject(CreateBackplate(cameraObject, mBackpalteOriginalSize));
    mAvatarDisplay = std::make_unique<AvatarDisplay>(mGuiCamera, iBackplateScale, iMutantMode);
    // The button gets a getter instead of the pointer, since the shown character changes long
    // after this. The getter holds this window, so the button must not outlive it.
    mMainButton = std::make_unique<MainInteractionButton>(cameraObject, [this] { return mDisplayedCharacterData; });
    mCharacterArrowSelector = std::make_unique<CharacterArrowSelector>(cameraObject, mGuiCamera, Layer);
    // The report's names; OnInputClick answers the taps in its own order.
    buttons().Add("previous", mCharacterArrowSelector->previousButton(), nullptr);
    buttons().Add("next", mCharacterArrowSelector->nextButton(), nullptr);
}

CharacterWindowBase::~CharacterWindowBase() = default;

// Copies the list but not the characters: the pointers are not owned and must stay valid as long
// as the window uses them.
void CharacterWindowBase::SetRoster(const std::vector<CharacterData*>& iRoster) {
    mCharacterDataArray = iRoster;
    // Without a game context there is no subscription, and the window is then not told of
    // purchases.
    if (GameContext::Exists()) {
        mCharacterPurchased = ShopManager::CharacterPurchased().Add([this](const CharacterData& iData) { OnCharacterPurchased(iData); });
    }
}

Ref<SceneObject> CharacterWindowBase::CreateBackplate(const Ref<SceneObject>& iRoot, glm::vec3& outSize) {
    Ref<SceneObject> backplate = GuiBuilders::InstantiateDecoration(iRoot, BackgroundLocation);
    // One unit per axis stands in when the template or its renderer is missing, so the layout
    // still has a usable divisor.
    outSize = glm::vec3(1.0f);
    if (!backplate) return backplate;
    if (const Ref<MeshRenderer> renderer = backplate->GetComponentInChildren<MeshRenderer>()) outSize = renderer->bounds().size();
    return backplate;
}

ICharacterProgression* CharacterWindowBase::displayedCharacterProgression() const {
    return mDisplayedCharacterData ? mCharacterManagement.GetCharacterProgression(*mDisplayedCharacterData) : nullptr;
}

CharacterWindowBase::CharacterStatus CharacterWindowBase::displayedCharacterStatus() const {
    return mDisplayedCharacterData ? mCharacterManagement.GetCharacterStatus(*mDisplayedCharacterData) : CharacterStatus::None;
}

void CharacterWindowBase::SetDisplayedCharacterData(const CharacterData* iCharacterData) {
    // Compares pointers, not contents. A caller that wants the same character shown again has to
    // pass null in between, as OnCharacterPurchased does.
    if (iCharacterData == mDisplayedCharacterData) return;
    // Stored before the refresh, because the progression, the status and the main button's getter
    // all read this member.
    mDisplayedCharacterData = iCharacterData;
    const ICharacterProgression* progression = displayedCharacterProgression();
    if (iCharacterData) {
        // A missing progression means the player does not own the character, and the stage is told
        // so by the second argument.
        mAvatarDisplay->Display(iCharacterData, progression == nullptr);
    } else {
        mAvatarDisplay->Reset();
    }
    DisplayCharacter(iCharacterData, progression);
    mCharacterArrowSelector->DisplayCharacterName(iCharacterData ? iCharacterData->shopName() : std::string());
    mMainButton->Update(displayedCharacterStatus(), true);
    AfterDisplayChange();
    SoundSystem::PlayAudioClipGroup(SwitchSoundGroup, 1.0f);
}

void CharacterWindowBase::DisplayNextCharacter() {
    if (!BrowsingAllowed() || mCharacterDataArray.empty()) return;
    // Nothing on show is logged as an error, yet the window recovers by showing the first
    // character.
    if (!mDisplayedCharacterData) {
        Log::Error(BrowseError);
        SetDisplayedCharacterData(mCharacterDataArray.front());
        return;
    }
    const auto found = std::find(mCharacterDataArray.begin(), mCharacterDataArray.end(), mDisplayedCharacterData);
    // In a roster of A, B, C the step from C finds its successor at the end and wraps to A. The
    // missing case is tested first, as found + 1 must not be formed from the end iterator.
    const bool wraps = found == mCharacterDataArray.end() || found + 1 == mCharacterDataArray.end();
    SetDisplayedCharacterData(wraps ? mCharacterDataArray.front() : *(found + 1));
}

void CharacterWindowBase::DisplayPreviousCharacter() {
    if (!BrowsingAllowed() || mCharacterDataArray.empty()) return;
    if (!mDisplayedCharacterData) {
        Log::Error(BrowseError);
        SetDisplayedCharacterData(mCharacterDataArray.front());
        return;
    }
    const auto found = std::find(mCharacterDataArray.begin(), mCharacterDataArray.end(), mDisplayedCharacterData);
    // From A, or from a character not in the roster, this goes to the last one, so found - 1 is
    // formed only when something stands before it.
    const bool wraps = found == mCharacterDataArray.end() || found == mCharacterDataArray.begin();
    SetDisplayedCharacterData(wraps ? mCharacterDataArray.back() : *(found - 1));
}

void CharacterWindowBase::OnInterpretedAction(const Touch& iTouch, InterpretedAction iInterpretedAction) {
    ResourceBarWindow::OnInterpretedAction(iTouch, iInterpretedAction);
    if (iInterpretedAction == InterpretedAction::TurnRight) {
        DisplayPreviousCharacter();
    } else if (iInterpretedAction == InterpretedAction::TurnLeft) {
        DisplayNextCharacter();
    }
}

bool CharacterWindowBase::OnCommonClick(const Ray& iRay) {
    // The bar's answer does not end the click: the arrows and the main button are tested after it
    // in any case.
    mResourceBar->OnInputRelease(iRay);
    switch (mCharacterArrowSelector->Raycast(iRay)) {
        case CharacterArrowSelector::ArrowRaycast::Left: DisplayPreviousCharacter(); return true;
        case CharacterArrowSelector::ArrowRaycast::Right: DisplayNextCharacter(); return true;
        case CharacterArrowSelector::ArrowRaycast::None: break;
    }
    if (!mMainButton->Raycast(iRay)) return false;
    OnMainButtonClick();
    return true;
}

void CharacterWindowBase::OnMainButtonClick() {
    if (!mDisplayedCharacterData) return;
    // Bound to the character itself and not read through the member again, because a purchase sets
    // the member to null and back while TryPurchaseCharacter is still running.
    const CharacterData& data = *mDisplayedCharacterData;
    switch (displayedCharacterStatus()) {
        case CharacterStatus::AvailableForPurchase:
            // A purchase shows the character afresh through CharacterPurchased before it returns.
            if (ShopManager::TryPurchaseCharacter(data, mGuiCamera, SuggestionHandler())) {
                mCharacterManagement.SelectActiveCharacter(data);
                SoundSystem::PlayAudioClipGroup(UnlockSoundGroup, 1.0f);
            }
            return;
        case CharacterStatus::Purchased: mCharacterManagement.SelectActiveCharacter(data); return;
        case CharacterStatus::Active: mStateSwitch(MainMenuGui::State::Main); return;
        case CharacterStatus::RequireEventUnlock:
        case CharacterStatus::None: return;
    }
}

void CharacterWindowBase::OnCharacterPurchased(const CharacterData& iCharacterData) {
    if (!enable()) return;
    // The bought character is usually the one on show, and setting it again would return early and
    // keep the look of an unowned character. Passing null first forces the full refresh.
    SetDisplayedCharacterData(nullptr);
    SetDisplayedCharacterData(&iCharacterData);
}

// The handler captures this window, so it must not be called once the window is destroyed.
std::function<void(const std::shared_ptr<SuggestionAction>&)> CharacterWindowBase::SuggestionHandler() {
    return [this](const std::shared_ptr<SuggestionAction>& iAction) { ProcessSuggestedAction(iAction); };
}

// Steps by number, which relies on the tutorial states being consecutive and in order. There is no
// stop at the last state, so the caller must know that a next one exists.
void CharacterWindowBase::AdvanceTutorialState() {
    ProfileManager::SetTutorialState(static_cast<TutorialController::TutorialState>(static_cast<int>(ProfileManager::tutorialState()) + 1));
}

glm::vec3 CharacterWindowBase::ViewTopLeft() const { return mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}); }

void CharacterWindowBase::UpdateCommonGuiPositions(float iUpperYBound, float iLowerYBound, float iViewportXPosition, float iArrowsY) {
    // The base goes first: it places the resource bar, whose lower icon edge positions the header
    // below.
    ResourceBarWindow::UpdateGuiPositions();
    if (!mGuiCamera) return;
    LayoutBackplate(mBackpalteGO.get(), mBackpalteOriginalSize, *mGuiCamera);
    const glm::vec3 topLeft = ViewTopLeft();
    // The left edge has a negative x, so a corner at -0.5 gives a header 1.0 wide, the whole view.
    mMenuHeader->ResetSize(-2.0f * topLeft.x);
    mMenuHeader->SetPosition({0.0f, mResourceBar->iconBoundY() - 0.005f, -0.3f});
    mAvatarDisplay->UpdateGuiPositions(iUpperYBound, iLowerYBound, iViewportXPosition, true);
    // A stage whose card would reach under the header moves down, whole, until the card's box
    // touches the header's lower edge (the card's picture keeps a rim inside its box).
    if (MeshRenderer* card = mAvatarDisplay->backplate().backplateRenderer().get()) {
        // Needs the header already sized and placed. With the card's top at 0.80 and the header's
        // lower edge at 0.75, under is 0.05, and both bounds move down by it, so the band keeps
        // its height.
        const float under = card->bounds().max().y - mMenuHeader->bounds().min().y;
        if (under > 0.0f) mAvatarDisplay->UpdateGuiPositions(iUpperYBound - under, iLowerYBound - under, iViewportXPosition, true);
    }
    mCharacterArrowSelector->UpdateGuiPositions(iArrowsY);
    // Bottom right; the button hangs to the left of this point.
    mMainButton->SetLocalPosition({-0.042f - topLeft.x, 0.11f - topLeft.y, -0.3f});
}

void CharacterWindowBase::WriteReport(JsonWriter& ioWriter) const {
    ioWriter.Key("avatarWindow").BeginObject();
    ioWriter.Key("displayed");
    if (mDisplayedCharacterData) {
        ioWriter.Value(mDisplayedCharacterData->characterName);
    } else {
        ioWriter.Null();
    }
    ioWriter.Key("status").Value(CharacterManagementFacade::CharacterStatusName(displayedCharacterStatus()));
    ioWriter.EndObject();
}

// Empty by default, so a window without rebuilt buttons of its own need not override it.
void CharacterWindowBase::AddRebuiltButtons(GuiButtonSet&) const {}

void CharacterWindowBase::WriteButtonCentres(JsonWriter& ioWriter) const {
    if (!mGuiCamera) {
        ResourceBarWindow::WriteButtonCentres(ioWriter);
        return;
    }
    // The rebuilt buttons join a copy of the fixed ones, as they stand now.
    GuiButtonSet live = buttons();
    // Fetched at the time of the report, since the button may have been rebuilt, or be absent,
    // since the window was created.
    if (GuiComplexButton* button = mMainButton->button()) live.Add("mainButton", *button, nullptr);
    AddRebuiltButtons(live);
    live.WriteCentres(ioWriter, *mGuiCamera);
}

}  // namespace grim::CharacterWindowUI
