/*
 * Keeps the monster page in step with the shown monster and the player's progress. Enabling shows
 * the active monster and, at the MonsterUpgrade step, opens the tutorial popup; disabling clears
 * the shown monster. The per-frame update derives the ability line's lock, the arrows, the main
 * button and the lifetime row from the current progression and tutorial state. A click on the row
 * and the tutorial tap both buy through ShopManager::TryUpgradeCharacter. The end of the tutorial
 * step credits the reward, advances, saves and then sets the main button for the new state.
 */
#include "game/screens/menu/MonsterWindow.h"

#include <string>
#include <vector>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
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

// Room the lifetime row keeps from the view's sides.
constexpr float RowMargin = 0.02f;

// An empty reference or a renderer without a material is skipped, so a line that could not be
// built is simply left out.
void SetLineTexture(const Ref<MeshRenderer>& iRenderer, const std::shared_ptr<Texture>& iTexture) {
    if (MeshRenderer* renderer = iRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetTexture(ShaderProperty::MainTex(), iTexture);
    }
}

}  // namespace

MonsterWindow::MonsterWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui,
                             CharacterManagementFacade& iCharacterManagement)
    : CharacterWindowBase(iRoot, "Mosnter Window", std::move(iStateSwitch), iMainMenuGui, iCharacterManagement, "CHOOSE_MUTATION", 1.3f,
                          true) {
    const Ref<SceneObject> cameraObject = mGuiCamera->sceneObject().ref();
    // The border lines take their parent's layer.
    cameraObject->SetLayer(Layer);
    mMutantAbilityDisplay = std::make_unique<MutantAbilityDisplay>(cameraObject, Layer);
    // The call also fills the renderer handle, through which DisplayCharacter later swaps the
    // line's texture.
    mBoarderUpperGO = OwnedSceneObject(CreateBoarders(cameraObject, mBoarderUpperRenderer));
    mBoarderLowerGO = OwnedSceneObject(CreateBoarders(cameraObject, mBoarderLowerRenderer));
    mBoostElementWide = std::make_unique<BoostElementWide>(BoostType::MonsterLifetime, cameraObject, Layer);
    SetRoster(mCharacterManagement.monstersData());
    mBorderTextureBlue = ResourceUtils::LoadTexture(BoarderTextureLocation_Blue);
    mBorderTexturePink = ResourceUtils::LoadTexture(BoarderTextureLocation_Pink);
    mBorderTextureGold = ResourceUtils::LoadTexture(BoarderTextureLocation_Gold);
    // Has to follow the creation of the lifetime row and the ability line, because it uses both
    // without a null check.
    UpdateGuiPositions();
}

MonsterWindow::~MonsterWindow() = default;

// When the plane cannot be built, the empty reference is returned and outRenderer stays as it was.
// The code that places, textures or tints the lines checks for that.
Ref<SceneObject> MonsterWindow::CreateBoarders(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer) {
    Ref<SceneObject> line =
        GuiBuilders::AssamblePlaneObject(iRoot, 1.0f, BoarderTextureLocation_Blue, "Ability Icon", ResourceUtils::MaterialType::AdditiveColor);
    if (!line) return line;
    if (iRoot) line->SetLayer(iRoot->layer());
    // The plane is turned to face the camera, so its height is the local z.
    line->transform().SetLocalScale({0.9f, 0.1f, 0.05f});
    outRenderer = line->GetComponent<MeshRenderer>();
    return line;
}

std::shared_ptr<Texture> MonsterWindow::BorderTextureFor(CharacterData::CharacterPriceType iPriceType) const {
    using Price = CharacterData::CharacterPriceType;
    switch (iPriceType) {
        case Price::Free:
        case Price::Coins: return mBorderTextureBlue;
        case Price::Gems:
        case Price::Brains: return mBorderTexturePink;
        // A price type without a case of its own ends up here too, so a newly added one gets a
        // gold line until it is listed above.
        default: return mBorderTextureGold;
    }
}

void MonsterWindow::SetBorderColor(const Color& iColor) {
    mBorderColor = iColor;
    for (const Ref<MeshRenderer>& line : {mBoarderUpperRenderer, mBoarderLowerRenderer}) {
        if (MeshRenderer* renderer = line.get()) {
            if (const std::shared_ptr<Material>& material = renderer->material()) material->SetColor("_TintColor", iColor);
        }
    }
}

// Sets what depends on the monster alone: its ability and the colour of its price class. The
// progression is left unnamed because Update looks it up itself for the lock, which can change
// while the same monster stays on show.
void MonsterWindow::DisplayCharacter(const CharacterData* iCharacterData, const ICharacterProgression*) {
    if (!iCharacterData) {
        // The lines keep their texture.
        mMutantAbilityDisplay->SetDisplayedAbility(DefaultStats::Ability::None);
        return;
    }
    mMutantAbilityDisplay->SetDisplayedAbility(iCharacterData->defaultStats().ability);
    const std::shared_ptr<Texture> texture = BorderTextureFor(iCharacterData->priceType);
    SetLineTexture(mBoarderUpperRenderer, texture);
    SetLineTexture(mBoarderLowerRenderer, texture);
}

// Also serves as a refresh: the tutorial step calls it with a delta of 0 after changing resources
// or buying the upgrade, so the window catches up without time passing.
void MonsterWindow::Update(float iDeltaTime) {
    ResourceBarWindow::Update(iDeltaTime);
    mMainButton->Update(displayedCharacterStatus(), false);
    const ICharacterProgression* progression = displayedCharacterProgression();
    // A monster without a progression counts as locked, which dims the ability line to half alpha.
    mMutantAbilityDisplay->SetLockedState(progression ? MutantAbilityDisplay::LockedState::UnLocked : MutantAbilityDisplay::LockedState::Locked);
    // Relies on the order of the TutorialState values. Up to and including MonsterUpgrade the
    // arrows stay hidden, so the player cannot browse away from the monster the step is about.
    mCharacterArrowSelector->SetDisplayArrows(ProfileManager::tutorialState() > TutorialState::MonsterUpgrade);
    // With no monster on show the row is not updated and keeps what it last displayed.
    if (mDisplayedCharacterData) mBoostElementWide->Update(mDisplayedCharacterData, progression);
    mAvatarDisplay->Update(iDeltaTime);
}

void MonsterWindow::UpdateGuiPositions() {
    UpdateCommonGuiPositions(0.75f, -0.15f, 0.5f, -0.3f);
    // The lines at -0.4 and -0.77 frame the lifetime row at -0.5 and the ability line at -0.65;
    // moving one of the four means checking the others.
    if (SceneObject* upper = mBoarderUpperGO.get().get()) upper->transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
    if (SceneObject* lower = mBoarderLowerGO.get().get()) lower->transform().SetLocalPosition({0.0f, -0.77f, 0.0f});
    mBoostElementWide->SetLocalPosition({0.0f, -0.5f, 0.0f});
    // The view's left edge is a negative x, so -2 times it is the full width. With an edge at -0.5
    // that is 1.0, less a margin of 0.02 on both sides, which leaves 0.96.
    mBoostElementWide->SetMaxWidth(-2.0f * ViewTopLeft().x - 2.0f * RowMargin);
    mMutantAbilityDisplay->SetLocalPosition({0.0f, -0.65f, 0.0f});
}

void MonsterWindow::OnInputClick(const Ray& iRay) {
    // A click the shared controls have taken must not reach the row as well, or one tap could also
    // buy an upgrade.
    if (OnCommonClick(iRay)) return;
    if (mBoostElementWide->Raycast(iRay)) OnUpgradeBoostClick(mBoostElementWide->type());
}

void MonsterWindow::OnUpgradeBoostClick(BoostType iBoostType) {
    if (!mDisplayedCharacterData) return;
    // The upgrade animations below run only after a successful purchase. On a refusal the shop has
    // this window's camera and suggestion handler to work with.
    if (!ShopManager::TryUpgradeCharacter(mDisplayedCharacterData->characterName, iBoostType, mGuiCamera, SuggestionHandler())) return;
    mAvatarDisplay->AnimateUpgrade();
    mBoostElementWide->AnimateUpgrade();
}

// Prepares and opens the forced first upgrade. It needs the monster set beforehand, credits what
// the player lacks for the price, then highlights the lifetime row and waits for a tap on it.
void MonsterWindow::InitializeMonsterUpdateTutorial() {
    const CharacterData* data = mDisplayedCharacterData;
    if (!data) return;
    Resource resource = Resource::Coins;
    const int price = ShopManager::GetCharacterUpgradePrice(data->characterName, BoostType::MonsterLifetime, resource);
    std::vector<CastleManager::PriceConstructor> shortfall;
    if (!ShopManager::CheckCanAffordPrice(CastleManager::Price({CastleManager::PriceConstructor(resource, price)}), shortfall,
                                          ShopManager::PriceCheck::AllValues)) {
        // In memory only: the upgrade's own save writes it.
        ProfileManager::SaveResources(shortfall);
        Update(0.0f);
    }
    BoostElementWide& lifetime = *mBoostElementWide;
    Highlight& popup = PopupManager::Open<Highlight>(mGuiCamera, 0.8f, TextManager::GetText("PopUp_TutorialUpgradeMutantLifetime"),
                                                     [this] { OnMonsterUpgradeTutorialEnd(); }, 1.0f, 1.2f);
    // The callbacks hold the window, the row and the popup by pointer or reference, so the window
    // and its row must outlive the popup. The row floats 0.2 up and 0.6 towards negative z from
    // its present position.
    popup.AnimatePosition(lifetime, lifetime.position() + TutorialFloatOffset)
        .AnimateGlow({0.32f, 0.0f, 0.0f}, Highlight::GlowType::Cloud, 0.6f)
        .ReactToRaycast([&lifetime](const Ray& iRay) { return lifetime.Raycast(iRay); },
                        [this, &popup] {
                            // The monster is looked up at the moment of the tap, not when the
                            // popup opened; with none on show an empty name goes to the shop.
                            const std::string name = mDisplayedCharacterData ? mDisplayedCharacterData->characterName : std::string();
                            // A failed purchase is logged and the popup still shuts down, so the
                            // player is not held in the step.
                            if (!ShopManager::TryUpgradeCharacter(name, BoostType::MonsterLifetime, mGuiCamera, SuggestionHandler())) {
                                Log::Error(TutorialUpgradeError);
                            }
                            Update(0.0f);
                            popup.Shutdown();
                        });
}

void MonsterWindow::OnMonsterUpgradeTutorialEnd() {
    // Credited before the save below, so the reward reaches the file even when the game ends under
    // the reward popup, whose close credits nothing.
    ProfileManager::SaveResources({CastleManager::PriceConstructor(Resource::Gems, TutorialGemReward)});
    PopupManager::Open<GemRewardPopup>(mGuiCamera, TutorialGemReward, nullptr);
    // Advancing before the save puts the gems and the new tutorial state into the same write.
    // Saved the other way round, the file would hold the reward with the old step.
    AdvanceTutorialState();
    ProfileManager::SaveActiveProfile();
    // Read after the advance, since the button depends on the new state: MonsterUpgrade itself
    // fails the comparison below and would leave it disabled.
    const TutorialState state = ProfileManager::tutorialState();
    mMainButton->SetGlowEnable(state == TutorialState::Completed);
    mMainButton->SetEnable(state > TutorialState::MonsterUpgrade);
}

void MonsterWindow::OnEnable() {
    ResourceBarWindow::OnEnable();
    // Must come before the tutorial call, which returns without opening its popup when no monster
    // is on show.
    SetDisplayedCharacterData(mCharacterManagement.activeMonster());
    const TutorialState state = ProfileManager::tutorialState();
    if (state == TutorialState::MonsterUpgrade) InitializeMonsterUpdateTutorial();
    mMainButton->SetEnable(state > TutorialState::MonsterUpgrade);
}

void MonsterWindow::OnDisable() {
    ResourceBarWindow::OnDisable();
    // OnEnable picks the monster afresh, so the window comes back on the active monster and not on
    // the one last browsed.
    SetDisplayedCharacterData(nullptr);
}

void MonsterWindow::AddRebuiltButtons(GuiButtonSet& ioButtons) const {
    // The row is asked for its button on each call and no pointer is kept here; without a button
    // nothing is added.
    if (GuiComplexButton* button = mBoostElementWide->button()) {
        ioButtons.Add(std::string("boost").append(BoostTypeName(mBoostElementWide->type())), *button, nullptr);
    }
}

}  // namespace grim::CharacterWindowUI
