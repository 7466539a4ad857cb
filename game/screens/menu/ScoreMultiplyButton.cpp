/*
 * Shows the score multiplier with a button for its next level, and keeps both in step with the
 * character's progression. The constructor builds the label and the badge; the button appears with
 * the first Update that has both data and progression. Update compares level and affordability
 * with the values last displayed and calls RebuildButton on a difference, which ends in
 * UpdateGuiPosition because a new button may have another width. The setters remember their last
 * value too, so calling Update every frame touches the scene only on a change.
 */
#include "game/screens/menu/ScoreMultiplyButton.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/Transform.h"
#include "game/framework/GameConfig.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/screens/menu/CharacterWindowUI.h"

namespace grim::CharacterWindowUI {

namespace {

constexpr float TextScale = 0.014f;
constexpr float ButtonSize = 0.14f;
constexpr float ButtonSpacing = 0.005f;
constexpr float PlaqueSize = 0.09f;
// The badge's text at the size it has on the plaque in its own space.
constexpr float PlusOneTextScale = 0.15f * PlaqueSize;
// The small negative z sets the text apart from the plaque, which stays at the badge's own origin.
constexpr glm::vec3 PlusOneTextPosition{0.0f, 0.01f * PlaqueSize, -0.005f};
constexpr glm::vec3 PlusOneOffset{0.17f, 0.065f, -0.05f};

std::shared_ptr<TextElement> Text(const std::string& iText) {
    auto text = std::make_shared<TextElement>(iText);
    text->SetScale(TextScale);
    return text;
}

}  // namespace

ScoreMultiplyButton::ScoreMultiplyButton(const Ref<SceneObject>& iRoot) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Score Multiplier Button");
    // The layer is copied from the parent here, while the label and the badge text get the GUI
    // layer explicitly.
    if (iRoot) root->SetLayer(iRoot->layer());
    mRoot = OwnedSceneObject(root);

    mMultiplier = std::make_unique<GuiScoreMultiplier>(FontLocation);
    mMultiplier->SetLayer(GuiSpace::Layer);
    mMultiplier->SetParent(root);
    mMultiplier->SetLocalScale(glm::vec3(0.014f));
    // Scales the label's own current offset, so this belongs in one-time setup: a second call
    // would shrink it to 0.49 of the start value.
    mMultiplier->SetBackTextOffset(mMultiplier->backTextOffset() * 0.7f);
    mMultiplier->SetColor(GuiScoreMultiplier::MenuColor);
    mMultiplier->SetColorBack(GuiScoreMultiplier::MenuColorBack);
    mMultiplier->SetAnchor(TextAnchor::MiddleCenter);
    mMultiplier->SetAngle(15.0f);

    mPlusOneIcon = InitializeBestOfferObjects(root);
}

ScoreMultiplyButton::~ScoreMultiplyButton() = default;

// Keeps the plaque and the text as members but not the badge object itself; the caller has to
// store the result, since placing and hiding the badge go through mPlusOneIcon.
Ref<SceneObject> ScoreMultiplyButton::InitializeBestOfferObjects(const Ref<SceneObject>& iRoot) {
    Ref<SceneObject> icon = GuiBuilders::CreateObject(iRoot, "IconPlusOne");
    mPlusOnePlaque = GuiBuilders::AssamblePlaneObject(icon, PlaqueSize, BestOfferBackplateLocation, "BestValue Backplate",
                                                      ResourceUtils::MaterialType::Gui);
    mPlusOneText = std::make_unique<TextMeshShadow>();
    mPlusOneText->SetLayer(GuiSpace::Layer);
    mPlusOneText->SetParent(icon);
    mPlusOneText->SetLocalScale(glm::vec3(PlusOneTextScale));
    mPlusOneText->SetAlignment(TextAlignment::Center);
    mPlusOneText->SetAnchor(TextAnchor::MiddleCenter);
    mPlusOneText->SetColor(Color::FromBytes(255, 255, 255, 255));
    mPlusOneText->SetText("+1");
    mPlusOneText->SetLocalPosition(PlusOneTextPosition);
    return icon;
}

void ScoreMultiplyButton::Update(const CharacterData* iData, const ICharacterProgression* iProgression, int iGlobalMultiplier) {
    SetEnable(iProgression != nullptr);
    // With progression but no character data the control stays visible and keeps its last content.
    if (!iProgression || !iData) return;
    const int level = iProgression->ScoreMultiplier();
    const bool can = ShopManager::CheckCanUpgradeCharacter(iData->characterName, BoostType::ScoreMultiplier, mInsufficientResources);
    // The displayed level starts at -1, so the first real level differs and builds the button.
    // Later, going from level 3 to 4, or gaining enough to afford level 3, triggers one rebuild.
    if (level != mDisplayedMultiLevel || can != mDisplayedAsAvailable) {
        RebuildButton(level, can, level == MaxLevel);
        mDisplayedMultiLevel = level;
        mDisplayedAsAvailable = can;
    }
    SetGlobalMultiplier(iGlobalMultiplier);
    SetPlusIconEnabled(level != MaxLevel);
}

// Replaces the button as a whole, since its texture and its elements depend on the state. It does
// not record what it displays: Update does that, so after a direct call Update still compares with
// the older values.
void ScoreMultiplyButton::RebuildButton(int iLevel, bool iCanAfford, bool iIsMax) {
    // The old button's objects are destroyed before the pointer is dropped and the new button is
    // made under the same root.
    if (mButton) mButton->Destroy();
    mButton.reset();
    GuiComplexButton::Elements elements;
    if (iIsMax) {
        elements = {Text(TextManager::GetText("Button_MAX"))};
    } else {
        // The price is looked up by the current level, and only below the maximum, so no price is
        // requested for MaxLevel.
        elements = {Text(std::to_string(GameConfig::GetScoreMultiplierPrice(iLevel))),
                    std::make_shared<IconElement>(IconElement::IconType::Potion)};
    }
    // Green covers two cases, affordable and maxed out; orange is left for a level the player
    // cannot pay for yet.
    mButton = GuiComplexButton::Create(mRoot.get(), iIsMax || iCanAfford ? ButtonTexture::GreenWide : ButtonTexture::OrangeWide, ButtonSize,
                                       elements, ButtonSpacing);
    UpdateGuiPosition();
}

void ScoreMultiplyButton::UpdateGuiPosition() {
    mMultiplier->SetLocalPosition({0.05f, 0.0f, 0.0f});
    if (!mButton) return;
    // Adding the half width keeps the left edge at x = 0.15 for any label: a half width of 0.12
    // puts the centre at 0.27 and the badge at x = 0.44.
    mButton->SetLocalPosition({mButton->bounds().extents.x + 0.15f, 0.0f, 0.0f});
    if (mPlusOneIcon) mPlusOneIcon->transform().SetLocalPosition(mButton->localPosition() + PlusOneOffset);
}

void ScoreMultiplyButton::SetGlobalMultiplier(int iValue) {
    // The given value only detects a change. It starts at -1, so the first multiplier of 0 or more
    // writes the label.
    if (iValue == mGlobalMultiplier) return;
    mGlobalMultiplier = iValue;
    mMultiplier->SetText(std::string("x").append(std::to_string(ProfileManager::scoreMultiplier())));
}

void ScoreMultiplyButton::SetEnable(bool iEnable) {
    if (iEnable == mEnabled) return;
    mEnabled = iEnable;
    mRoot->SetActive(iEnable);
}

void ScoreMultiplyButton::SetPlusIconEnabled(bool iEnable) {
    // The flag starts true, matching a badge that is created visible; the scene object is touched
    // only when the state flips, as at the maximum level.
    if (iEnable == mPlusIconEnabled) return;
    mPlusIconEnabled = iEnable;
    if (mPlusOneIcon) mPlusOneIcon->SetActive(iEnable);
}

glm::vec3 ScoreMultiplyButton::localPosition() const { return mRoot->transform().localPosition(); }
void ScoreMultiplyButton::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

bool ScoreMultiplyButton::Raycast(const Ray& iRay) const { return mButton && mButton->Raycast(iRay); }

}  // namespace grim::CharacterWindowUI
