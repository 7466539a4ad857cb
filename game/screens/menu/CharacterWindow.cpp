/*
 * Ties the displayed character to the parts that show it: the ability line, the boost rows and the
 * score multiplier. Update passes the character and its progression to them on each call, so an
 * upgrade shows up without being reported; a null progression means the character is not owned. An
 * upgrade click goes from OnInputClick through OnUpgradeBoostClick to ShopManager, which decides
 * whether it happens. OnEnable picks the active character and starts the tutorial step that is
 * due, whose popup calls back into this window.
 */
#include "game/screens/menu/CharacterWindow.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/framework/TextManager.h"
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

}  // namespace

// The parts are attached to the camera's object and not to iRoot, so the camera must exist here.
// The layout comes last because UpdateGuiPositions dereferences the parts built above it.
CharacterWindow::CharacterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui,
                                 CharacterManagementFacade& iCharacterManagement)
    : CharacterWindowBase(iRoot, "Avatars Window", std::move(iStateSwitch), iMainMenuGui, iCharacterManagement, "CHOOSE_ZOMBIE", 1.0f,
                          false) {
    const Ref<SceneObject> cameraObject = mGuiCamera->sceneObject().ref();
    mScoreMultiplyButton = std::make_unique<ScoreMultiplyButton>(cameraObject);
    mCharacterAbilityDisplay = std::make_unique<CharacterAbilityDisplay>(cameraObject, Layer);
    InitializeBoostElements(cameraObject, Layer);
    SetRoster(mCharacterManagement.charactersData());
    UpdateGuiPositions();
}

CharacterWindow::~CharacterWindow() = default;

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

// Each result is a mode that SetMode accepts; a price type without a case of its own gets Gold.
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

// Row i holds BoostTypes[i], and UpdateGuiPositions turns the same index into a height. The loops
// over mBoostElements rely on each slot being filled here.
void CharacterWindow::InitializeBoostElements(const Ref<SceneObject>& iRoot, int iLayer) {
    for (size_t i = 0; i < BoostTypes.size(); ++i) mBoostElements[i] = std::make_unique<BoostElement>(BoostTypes[i], iRoot, iLayer);
}

// ScoreMultiplier has no row, so it yields null and callers have to check.
BoostElement* CharacterWindow::boostElement(BoostType iType) const {
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) {
        if (element->type() == iType) return element.get();
    }
    return nullptr;
}

// Leaves the lock state alone, since Update derives it from the progression. Without a character,
// None hides the line, so its mode need not be touched.
void CharacterWindow::DisplayCharacter(const CharacterData* iCharacterData, const ICharacterProgression*) {
    if (!iCharacterData) {
        mCharacterAbilityDisplay->SetDisplayedAbility(DefaultStats::Ability::None);
        return;
    }
    mCharacterAbilityDisplay->SetDisplayedAbility(iCharacterData->defaultStats().ability);
    mCharacterAbilityDisplay->SetMode(AbilityModeFor(iCharacterData->priceType));
}

// Brings the multiplier in line with the new character at once, without waiting for the next
// Update.
void CharacterWindow::AfterDisplayChange() {
    mScoreMultiplyButton->Update(mDisplayedCharacterData, displayedCharacterProgression(), ProfileManager::scoreMultiplier());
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
    // Tutorial states are compared by their order in the enum, so moving one there changes when
    // the arrows and the multiplier appear.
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
    UpdateCommonGuiPositions(0.55f, -0.45f, 0.3f, -0.63f);
    if (!mGuiCamera) return;
    const glm::vec3 topLeft = ViewTopLeft();
    // Rows are placed from the right edge, taking the view as symmetric: with the left edge at
    // -0.6, x is 0.19, which is 0.41 short of 0.6. The heights run 0.6, 0.3, 0.0 and -0.3.
    for (size_t i = 0; i < mBoostElements.size(); ++i) {
        mBoostElements[i]->SetLocalPosition({-0.41f - topLeft.x, 0.6f - 0.3f * static_cast<float>(i), 0.0f});
    }
    // Subtracting topLeft.y measures from the bottom edge of a symmetric view: with the top at 1
    // the button sits at -0.89.
    mScoreMultiplyButton->SetLocalPosition({topLeft.x + 0.042f, 0.11f - topLeft.y, -0.3f});
    mCharacterAbilityDisplay->SetLocalPosition({mAvatarDisplay->avatarPosition().x + 0.02f, topLeft.y - 0.45f, 0.0f});
    // The ability line sits at the height of the top boost row: it stops short of the column, whose
    // icons reach furthest left when the character is owned (icon at the row's origin).
    const BoostElement& top = *mBoostElements.front();
    // Has to follow the placing of the rows and the line, since world positions are compared. The
    // icon's half width is taken off the row's origin, so the limit does not depend on where the
    // icon is at the moment. With the origin at 0.19 and a half width of 0.1, the line must end by
    // 0.19 - 0.1 - 0.02 = 0.07.
    float columnLeft = top.root()->transform().position().x;
    if (const Ref<MeshRenderer> icon = top.icon()->GetComponent<MeshRenderer>()) columnLeft -= icon->bounds().extents.x;
    mCharacterAbilityDisplay->FitLeftOf(columnLeft - AbilityLineGap);
}

void CharacterWindow::OnInputClick(const Ray& iRay) {
    if (OnCommonClick(iRay)) return;
    if (GuiComplexButton* multiplier = mScoreMultiplyButton->button(); multiplier && multiplier->Raycast(iRay)) {
        OnUpgradeBoostClick(BoostType::ScoreMultiplier);
        return;
    }
    // Every row is asked, a hit or not.
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) {
        if (GuiComplexButton* button = element->button(); button && button->Raycast(iRay)) OnUpgradeBoostClick(element->type());
    }
}

// Nothing is animated when the shop refuses the upgrade. For ScoreMultiplier only the avatar is,
// as no row belongs to it.
void CharacterWindow::OnUpgradeBoostClick(BoostType iBoostType) {
    if (!mDisplayedCharacterData) return;
    if (!ShopManager::TryUpgradeCharacter(mDisplayedCharacterData->characterName, iBoostType, mGuiCamera, SuggestionHandler())) return;
    mAvatarDisplay->AnimateUpgrade();
    if (BoostElement* element = boostElement(iBoostType)) element->AnimateUpgrade();
}

// Makes sure the magnet upgrade can be paid for, then has the player buy it through a popup.
// Without a character or a magnet row it returns before opening one, and the tutorial state stays
// where it is. The callbacks hold plain pointers to this window and the row, so both must outlive
// the popup.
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
        // Refreshes the window now, as no regular update comes once the popup is open.
        Update(0.0f);
    }
    Highlight& popup = PopupManager::Open<Highlight>(mGuiCamera, 0.8f, TextManager::GetText("PopUp_TutorialUpgradeMagnetBoost"),
                                                     [this] { OnCharacterUpgradeTutorialEnd(); }, 1.0f, 1.2f);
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
                            // A failed upgrade is logged, yet the popup still closes, so the
                            // player is not held in this step.
                            if (!ShopManager::TryUpgradeCharacter(name, BoostType::Magnet, mGuiCamera, SuggestionHandler())) {
                                Log::Error(TutorialUpgradeError);
                            }
                            Update(0.0f);
                            magnet->AnimateUpgrade();
                            popup.Shutdown();
                        });
}

void CharacterWindow::OnCharacterUpgradeTutorialEnd() {
    // Credited before the save below, so the reward reaches the file even when the game ends under
    // the reward popup, whose close credits nothing.
    ProfileManager::SaveResources({CastleManager::PriceConstructor(Resource::Gems, TutorialGemReward)});
    PopupManager::Open<GemRewardPopup>(mGuiCamera, TutorialGemReward, nullptr);
    // Advanced before the save and read after it: one save covers both the reward and the new
    // step, and the main button is set for the new step by the same two rules as in OnEnable.
    AdvanceTutorialState();
    ProfileManager::SaveActiveProfile();
    const TutorialState state = ProfileManager::tutorialState();
    mMainButton->SetGlowEnable(state == TutorialState::MonsterRecharge);
    mMainButton->SetEnable(state > TutorialState::CharacterUpgrade);
}

void CharacterWindow::InitializeCharacterPurchaseTutorial() {
    Highlight& popup = PopupManager::Open<Highlight>(mGuiCamera, 0.9f, TextManager::GetText("PopUp_TutorialCharacterPurchase"),
                                                     [] {
                                                         AdvanceTutorialState();
                                                         ProfileManager::SaveActiveProfile();
                                                     },
                                                     0.8f, 1.2f);
    CharacterArrowSelector& selector = *mCharacterArrowSelector;
    // Shared by both turn directions and both arrows. The capture refers to the popup object
    // itself and not to the local name, so the action stays valid after this function returns.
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

// The character is set before a tutorial starts, because the upgrade step reads
// mDisplayedCharacterData and gives up on null. The state is a single value, so at most one of the
// two steps opens.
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

// Parts whose button() is null are left out, so the set's contents can differ from call to call.
void CharacterWindow::AddRebuiltButtons(GuiButtonSet& ioButtons) const {
    if (GuiComplexButton* button = mScoreMultiplyButton->button()) ioButtons.Add("scoreMultiplier", *button, nullptr);
    for (const std::unique_ptr<BoostElement>& element : mBoostElements) {
        if (GuiComplexButton* button = element->button()) {
            ioButtons.Add(std::string("boost").append(BoostTypeName(element->type())), *button, nullptr);
        }
    }
}

}  // namespace grim::CharacterWindowUI
