#include "game/screens/menu/CharacterWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameContext.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/gui/PopupManager.h"
#include "game/player/CastleManager.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/shop/GemRewardPopup.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"

namespace grim::CharacterWindowUI {

namespace {

using TutorialState = TutorialController::TutorialState;
using Highlight = TutorialInteractWithElementPopup;

TutorialState NextState(TutorialState iState) { return static_cast<TutorialState>(static_cast<int>(iState) + 1); }

}  // namespace

CharacterWindow::CharacterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui,
                                 CharacterManagementFacade& iCharacterManagement)
    : ResourceBarWindow(iRoot, "Avatars Window", std::move(iStateSwitch), iMainMenuGui), mCharacterManagement(iCharacterManagement) {
    const Ref<SceneObject> cameraObject = mGuiCamera->sceneObject().ref();
    mMenuHeader = std::make_unique<MenuHeaderBar>(cameraObject, 1.0f, TextManager::GetText("CHOOSE_ZOMBIE"), Layer);
    mBackpalteGO = OwnedSceneObject(CreateBackplate(cameraObject, mBackpalteOriginalSize));
    mAvatarDisplay = std::make_unique<AvatarDisplay>(mGuiCamera, 1.0f, false);
    mMainButton = std::make_unique<MainInteractionButton>(cameraObject, [this] { return mDisplayedCharacterData; });
    mScoreMultiplyButton = std::make_unique<ScoreMultiplyButton>(cameraObject);
    mCharacterArrowSelector = std::make_unique<CharacterArrowSelector>(cameraObject, mGuiCamera, Layer);
    mCharacterAbilityDisplay = std::make_unique<CharacterAbilityDisplay>(cameraObject, Layer);
    InitializeBoostElements(cameraObject, Layer);
    mCharacterDataArray = mCharacterManagement.charactersData();
    if (GameContext::Exists()) {
        mCharacterPurchased = ShopManager::CharacterPurchased().Add([this](const CharacterData& iData) { OnCharacterPurchased(iData); });
    }
    // The report's names; OnInputClick answers the taps in its own order.
    buttons().Add("previous", mCharacterArrowSelector->previousButton(), nullptr);
    buttons().Add("next", mCharacterArrowSelector->nextButton(), nullptr);
    UpdateGuiPositions();
}

CharacterWindow::~CharacterWindow() = default;

Ref<SceneObject> CharacterWindow::CreateBackplate(const Ref<SceneObject>& iRoot, glm::vec3& outSize) {
    Ref<SceneObject> backplate = GuiBuilders::InstantiateDecoration(iRoot, BackgroundLocation);
    outSize = glm::vec3(1.0f);
    if (!backplate) return backplate;
    if (const Ref<MeshRenderer> renderer = backplate->GetComponentInChildren<MeshRenderer>()) outSize = renderer->bounds().size();
    return backplate;
}

void CharacterWindow::LayoutBackplate(const Ref<SceneObject>& iBackplate, const glm::vec3& iOriginalSize, const Camera& iCamera) {
    SceneObject* backplate = iBackplate.get();
    if (!backplate) return;
    // A flat template has no extent along one axis; it is not stretched by it.
    const float width = iOriginalSize.x > 0.0f ? iOriginalSize.x : 1.0f;
    const float height = iOriginalSize.y > 0.0f ? iOriginalSize.y : 1.0f;
    backplate->transform().SetLocalPosition({0.0f, 0.0f, iCamera.farClipPlane - 0.01f});
    backplate->transform().SetLocalScale(glm::vec3(iCamera.aspect() / width, 1.0f / height, -1.0f) * 2.001f);
}

std::unique_ptr<TextMeshShadow> CharacterWindow::CreatePriceText(const Ref<SceneObject>& iRoot) {
    auto text = std::make_unique<TextMeshShadow>();
    text->SetLayer(Layer);
    text->SetParent(iRoot);
    text->SetAnchor(TextAnchor::LowerCenter);
    text->SetLocalScale(glm::vec3(0.02f));
    return text;
}

std::unique_ptr<TextMeshShadow> CharacterWindow::CreateAbilityText(const Ref<SceneObject>& iRoot) {
    auto text = std::make_unique<TextMeshShadow>();
    text->SetLayer(Layer);
    text->SetParent(iRoot);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetLocalScale(glm::vec3(0.017f));
    return text;
}

CharacterAbilityDisplay::Mode CharacterWindow::AbilityModeFor(CharacterData::CharacterPriceType iPriceType) {
    using Price = CharacterData::CharacterPriceType;
    switch (iPriceType) {
        case Price::Free:
        case Price::Coins: return CharacterAbilityDisplay::Mode::Blue;
        case Price::Gems:
        case Price::Brains: return CharacterAbilityDisplay::Mode::Purple;
        default: return CharacterAbilityDisplay::Mode::Gold;
    }
}

void CharacterWindow::InitializeBoostElements(const Ref<SceneObject>& iRoot, int iLayer) {
    for (size_t i = 0; i < BoostTypes.size(); ++i) mBoostElements[i] = std::make_unique<BoostElement>(BoostTypes[i], iRoot, iLayer);
}

BoostElement* CharacterWindow::boostElement(BoostType iType) const {
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) {
        if (element->type() == iType) return element.get();
    }
    return nullptr;
}

ICharacterProgression* CharacterWindow::displayedCharacterProgression() const {
    return mDisplayedCharacterData ? mCharacterManagement.GetCharacterProgression(*mDisplayedCharacterData) : nullptr;
}

CharacterWindow::CharacterStatus CharacterWindow::displayedCharacterStatus() const {
    return mDisplayedCharacterData ? mCharacterManagement.GetCharacterStatus(*mDisplayedCharacterData) : CharacterStatus::None;
}

void CharacterWindow::SetDisplayedCharacterData(const CharacterData* iCharacterData) {
    if (iCharacterData == mDisplayedCharacterData) return;
    mDisplayedCharacterData = iCharacterData;
    const ICharacterProgression* progression = displayedCharacterProgression();
    std::string name;
    if (iCharacterData) {
        mAvatarDisplay->Display(iCharacterData, progression == nullptr);
        mCharacterAbilityDisplay->SetDisplayedAbility(iCharacterData->defaultStats().ability);
        mCharacterAbilityDisplay->SetMode(AbilityModeFor(iCharacterData->priceType));
        name = iCharacterData->shopName();
    } else {
        mAvatarDisplay->Reset();
        mCharacterAbilityDisplay->SetDisplayedAbility(DefaultStats::Ability::None);
    }
    mCharacterArrowSelector->DisplayCharacterName(name);
    mMainButton->Update(displayedCharacterStatus(), true);
    mScoreMultiplyButton->Update(iCharacterData, progression, ProfileManager::scoreMultiplier());
    SoundSystem::PlayAudioClipGroup(SwitchSoundGroup, 1.0f);
}

void CharacterWindow::Update(float iDeltaTime) {
    ResourceBarWindow::Update(iDeltaTime);
    mMainButton->Update(displayedCharacterStatus(), false);
    UpdateBoostElements();
    const ICharacterProgression* progression = displayedCharacterProgression();
    mCharacterAbilityDisplay->SetLockedState(progression ? CharacterAbilityDisplay::LockedState::UnLocked
                                                         : CharacterAbilityDisplay::LockedState::Locked);
    mAvatarDisplay->Update(iDeltaTime);
    mScoreMultiplyButton->Update(mDisplayedCharacterData, progression, ProfileManager::scoreMultiplier());
    const bool pastMonsterUpgrade = ProfileManager::tutorialState() > TutorialState::MonsterUpgrade;
    mScoreMultiplyButton->SetEnable(progression && pastMonsterUpgrade);
    mCharacterArrowSelector->SetDisplayArrows(pastMonsterUpgrade);
}

void CharacterWindow::UpdateBoostElements() {
    if (!mDisplayedCharacterData) return;
    const ICharacterProgression* progression = displayedCharacterProgression();
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) element->Update(mDisplayedCharacterData, progression);
}

void CharacterWindow::UpdateGuiPositions() {
    ResourceBarWindow::UpdateGuiPositions();
    if (!mGuiCamera) return;
    const Camera& camera = *mGuiCamera;
    LayoutBackplate(mBackpalteGO.get(), mBackpalteOriginalSize, camera);
    mAvatarDisplay->UpdateGuiPositions(0.55f, -0.45f, 0.3f, true);
    mCharacterArrowSelector->UpdateGuiPositions(-0.63f);
    const glm::vec3 topLeft = camera.ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const float left = topLeft.x;
    const float top = topLeft.y;
    mMenuHeader->ResetSize(-2.0f * left);
    mMenuHeader->SetPosition({0.0f, mResourceBar->iconBoundY() - 0.005f, -0.3f});
    for (size_t i = 0; i < mBoostElements.size(); ++i) {
        mBoostElements[i]->SetLocalPosition({-0.41f - left, 0.6f - 0.3f * static_cast<float>(i), 0.0f});
    }
    // Bottom right; the button hangs to the left of this point.
    mMainButton->SetLocalPosition({-0.042f - left, 0.11f - top, -0.3f});
    mScoreMultiplyButton->SetLocalPosition({left + 0.042f, 0.11f - top, -0.3f});
    mCharacterAbilityDisplay->SetLocalPosition({mAvatarDisplay->avatarPosition().x + 0.02f, top - 0.45f, 0.0f});
}

void CharacterWindow::DisplayNextCharacter() {
    if (ProfileManager::tutorialState() <= TutorialState::MonsterUpgrade || mCharacterDataArray.empty()) return;
    if (!mDisplayedCharacterData) {
        Log::Error(BrowseError);
        SetDisplayedCharacterData(mCharacterDataArray.front());
        return;
    }
    const auto found = std::find(mCharacterDataArray.begin(), mCharacterDataArray.end(), mDisplayedCharacterData);
    // From a character missing from the roster, the first.
    const size_t next = found == mCharacterDataArray.end() ? 0 : static_cast<size_t>(found - mCharacterDataArray.begin()) + 1;
    SetDisplayedCharacterData(mCharacterDataArray[next < mCharacterDataArray.size() ? next : 0]);
}

void CharacterWindow::DisplayPreviousCharacter() {
    if (ProfileManager::tutorialState() <= TutorialState::MonsterUpgrade || mCharacterDataArray.empty()) return;
    if (!mDisplayedCharacterData) {
        Log::Error(BrowseError);
        SetDisplayedCharacterData(mCharacterDataArray.front());
        return;
    }
    const auto found = std::find(mCharacterDataArray.begin(), mCharacterDataArray.end(), mDisplayedCharacterData);
    // From the first, or from a character missing from the roster, the last.
    const bool wraps = found == mCharacterDataArray.end() || found == mCharacterDataArray.begin();
    SetDisplayedCharacterData(wraps ? mCharacterDataArray.back() : *(found - 1));
}

void CharacterWindow::OnInterpretedAction(const Touch& iTouch, InterpretedAction iInterpretedAction) {
    ResourceBarWindow::OnInterpretedAction(iTouch, iInterpretedAction);
    if (iInterpretedAction == InterpretedAction::TurnRight) {
        DisplayPreviousCharacter();
    } else if (iInterpretedAction == InterpretedAction::TurnLeft) {
        DisplayNextCharacter();
    }
}

void CharacterWindow::OnInputClick(const Ray& iRay) {
    mResourceBar->OnInputRelease(iRay);
    switch (mCharacterArrowSelector->Raycast(iRay)) {
        case CharacterArrowSelector::ArrowRaycast::Left: DisplayPreviousCharacter(); return;
        case CharacterArrowSelector::ArrowRaycast::Right: DisplayNextCharacter(); return;
        case CharacterArrowSelector::ArrowRaycast::None: break;
    }
    if (mMainButton->Raycast(iRay)) {
        OnMainButtonClick();
        return;
    }
    if (GuiComplexButton* multiplier = mScoreMultiplyButton->button(); multiplier && multiplier->Raycast(iRay)) {
        OnUpgradeBoostClick(BoostType::ScoreMultiplier);
        return;
    }
    // Every row is asked, a hit or not.
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) {
        if (GuiComplexButton* button = element->button(); button && button->Raycast(iRay)) OnUpgradeBoostClick(element->type());
    }
}

void CharacterWindow::OnMainButtonClick() {
    if (!mDisplayedCharacterData) return;
    const CharacterData& data = *mDisplayedCharacterData;
    switch (displayedCharacterStatus()) {
        case CharacterStatus::AvailableForPurchase:
            // A purchase refreshes the window through CharacterPurchased before it returns.
            if (ShopManager::TryPurchaseCharacter(data, mGuiCamera, [this](const std::shared_ptr<SuggestionAction>& iAction) {
                    ProcessSuggestedAction(iAction);
                })) {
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

void CharacterWindow::OnUpgradeBoostClick(BoostType iBoostType) {
    if (!mDisplayedCharacterData) return;
    if (!ShopManager::TryUpgradeCharacter(mDisplayedCharacterData->characterName, iBoostType, mGuiCamera,
                                          [this](const std::shared_ptr<SuggestionAction>& iAction) { ProcessSuggestedAction(iAction); })) {
        return;
    }
    mAvatarDisplay->AnimateUpgrade();
    if (BoostElement* element = boostElement(iBoostType)) element->AnimateUpgrade();
}

void CharacterWindow::OnCharacterPurchased(const CharacterData& iCharacterData) {
    if (!enable()) return;
    SetDisplayedCharacterData(nullptr);
    SetDisplayedCharacterData(&iCharacterData);
}

void CharacterWindow::InitializeCharacterUpdateTutorial() {
    const CharacterData* data = mDisplayedCharacterData;
    BoostElement* magnet = boostElement(BoostType::Magnet);
    if (!data || !magnet) return;
    Resource resource = Resource::Coins;
    const int price = ShopManager::GetCharacterUpgradePrice(data->characterName, BoostType::Magnet, resource);
    std::vector<CastleManager::PriceConstructor> shortfall;
    if (!ShopManager::CheckCanAffordPrice(CastleManager::Price({CastleManager::PriceConstructor(resource, price)}), shortfall,
                                          ShopManager::PriceCheck::AllValues)) {
        // In memory only: the upgrade's own save writes it.
        ProfileManager::SaveResources(shortfall);
        Update(0.0f);
    }
    Highlight& popup = PopupManager::Open<Highlight>(mGuiCamera, 0.8f, TextManager::GetText("PopUp_TutorialUpgradeMagnetBoost"),
                                                     [this] {
                                                         // Credited before the save below, so the reward reaches the file even
                                                         // when the game ends under the reward popup, whose close credits nothing.
                                                         ProfileManager::SaveResources({CastleManager::PriceConstructor(Resource::Gems, TutorialGemReward)});
                                                         PopupManager::Open<GemRewardPopup>(mGuiCamera, TutorialGemReward, nullptr);
                                                         ProfileManager::SetTutorialState(NextState(ProfileManager::tutorialState()));
                                                         ProfileManager::SaveActiveProfile();
                                                         const TutorialState state = ProfileManager::tutorialState();
                                                         mMainButton->SetGlowEnable(state == TutorialState::MonsterRecharge);
                                                         mMainButton->SetEnable(state > TutorialState::CharacterUpgrade);
                                                     },
                                                     1.0f, 1.2f);
    popup.AnimatePosition(*magnet, TutorialMagnetPosition)
        .AnimateScale(*magnet, 1.4f)
        .AnimateGlow({0.25f, -0.05f, 0.0f}, Highlight::GlowType::Cloud, 1.0f)
        // The window is not updated under a popup.
        .AddUpdateble([this, magnet](float) {
            if (const ICharacterProgression* progression = displayedCharacterProgression()) magnet->Update(mDisplayedCharacterData, progression);
        })
        .ReactToRaycast([magnet](const Ray& iRay) { return magnet->Raycast(iRay); },
                        [this, magnet, &popup] {
                            const std::string name = mDisplayedCharacterData ? mDisplayedCharacterData->characterName : std::string();
                            if (!ShopManager::TryUpgradeCharacter(name, BoostType::Magnet, mGuiCamera,
                                                                  [this](const std::shared_ptr<SuggestionAction>& iAction) {
                                                                      ProcessSuggestedAction(iAction);
                                                                  })) {
                                Log::Error(TutorialUpgradeError);
                            }
                            Update(0.0f);
                            magnet->AnimateUpgrade();
                            popup.Shutdown();
                        });
}

void CharacterWindow::InitializeCharacterPurchaseTutorial() {
    Highlight& popup = PopupManager::Open<Highlight>(mGuiCamera, 0.9f, TextManager::GetText("PopUp_TutorialCharacterPurchase"),
                                                     [] {
                                                         ProfileManager::SetTutorialState(NextState(ProfileManager::tutorialState()));
                                                         ProfileManager::SaveActiveProfile();
                                                     },
                                                     0.8f, 1.2f);
    CharacterArrowSelector& selector = *mCharacterArrowSelector;
    const Highlight::Action browse = [this, &popup] {
        popup.Shutdown();
        // The next one, whichever the direction.
        DisplayNextCharacter();
        Update(0.0f);
    };
    popup.AnimatePosition(selector, selector.position() + glm::vec3(0.0f, 0.3f, -0.5f))
        .ReactInterpretedAction(InterpretedAction::TurnRight, browse)
        .ReactInterpretedAction(InterpretedAction::TurnLeft, browse)
        .ReactToRaycast([&selector](const Ray& iRay) { return selector.Raycast(iRay) != CharacterArrowSelector::ArrowRaycast::None; },
                        browse);
}

void CharacterWindow::OnEnable() {
    ResourceBarWindow::OnEnable();
    SetDisplayedCharacterData(mCharacterManagement.activeCharacter());
    const TutorialState state = ProfileManager::tutorialState();
    if (state == TutorialState::CharacterUpgrade) InitializeCharacterUpdateTutorial();
    if (state == TutorialState::CharacterPurchase) InitializeCharacterPurchaseTutorial();
    mMainButton->SetGlowEnable(state == TutorialState::MonsterRecharge);
    mMainButton->SetEnable(state > TutorialState::CharacterUpgrade);
}

void CharacterWindow::OnDisable() {
    ResourceBarWindow::OnDisable();
    // Also plays the switch sound: once at every hiding.
    SetDisplayedCharacterData(nullptr);
}

void CharacterWindow::WriteReport(JsonWriter& ioWriter) const {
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

void CharacterWindow::WriteButtonCentres(JsonWriter& ioWriter) const {
    if (!mGuiCamera) {
        ResourceBarWindow::WriteButtonCentres(ioWriter);
        return;
    }
    // The rebuilt buttons join a copy of the fixed ones, as they stand now.
    GuiButtonSet live = buttons();
    if (GuiComplexButton* button = mMainButton->button()) live.Add("mainButton", *button, nullptr);
    if (GuiComplexButton* button = mScoreMultiplyButton->button()) live.Add("scoreMultiplier", *button, nullptr);
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) {
        if (GuiComplexButton* button = element->button()) live.Add(std::string("boost").append(BoostTypeName(element->type())), *button, nullptr);
    }
    live.WriteCentres(ioWriter, *mGuiCamera);
}

}  // namespace grim::CharacterWindowUI
