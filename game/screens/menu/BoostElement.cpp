/*
 * Builds one upgrade row and keeps it current by polling: each Update call reads the level,
 * ownership and price again, and the setters return early when nothing differs, so the button is
 * rebuilt only on a real change. Placement is gathered in UpdatePositions, which runs whenever the
 * lock or the button changes. The flash has its own state: AnimateUpgrade starts it, and later
 * Update calls advance it and switch the glow off. The static helpers take what they need as
 * arguments, and BoostElementWide calls them as well, so a change to one can alter both layouts.
 */
#include "game/screens/menu/BoostElement.h"

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/ShopManager.h"

namespace grim::CharacterWindowUI {

namespace {

constexpr float IconScale = 0.16f;
constexpr float ButtonSize = 0.11f;
const Color AffordableColor = Color::FromBytes(255, 255, 255, 255);
// A deep red: the orange backplate of a value the player cannot afford leaves a lighter red unreadable.
const Color UnaffordableColor = Color::FromBytes(110, 0, 0, 255);

// Does nothing when the renderer or its material is missing, so callers need not check first; a
// row whose glow could not be created relies on this.
void SetAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (MeshRenderer* renderer = iRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
    }
}

std::shared_ptr<TextElement> Text(const std::string& iText, float iScale, const Color& iColor = AffordableColor) {
    auto text = std::make_shared<TextElement>(iText);
    text->SetScale(iScale);
    text->SetColor(iColor);
    return text;
}

}  // namespace

// Built on the first call and shared by all flashes afterwards.
const AnimationCurve& BoostElement::animationCurve() {
    static const AnimationCurve sCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    return sCurve;
}

// The lock starts as true and the icon opaque, so the first layout is the unlocked one. There is
// no button yet, which makes UpdatePositions stop before it places the glow; the glow gets its
// place once a button is set.
BoostElement::BoostElement(BoostType iType, const Ref<SceneObject>& iRoot, int iLayer) : mType(iType) {
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Boost Element");
    root->SetLayer(iLayer);
    mRoot = OwnedSceneObject(root);
    mIcon = CreateBoostIcon(iType, root, iLayer, mIconRenderer);
    mPillBar = std::make_unique<PillBar>(root, 10, 0.275f);
    mPressGlowGO = CreatePressGlow(root, mPressGlowRenderer);
    UpdatePositions();
}

Ref<SceneObject> BoostElement::CreateBoostIcon(BoostType iType, const Ref<SceneObject>& iRoot, int iLayer, Ref<MeshRenderer>& outRenderer) {
    Ref<SceneObject> icon = ResourceUtils::AssemblePlaneGOFromTexture(GetTypeIcon(iType), ResourceUtils::MaterialType::GuiAlpha, "Boost Icon");
    icon->SetLayer(iLayer);
    icon->transform().SetLocalScale(glm::vec3(IconScale));
    if (iRoot) icon->transform().SetParent(&iRoot->transform(), false);
    outRenderer = icon->GetComponent<MeshRenderer>();
    SetAlpha(outRenderer, 1.0f);
    return icon;
}

std::shared_ptr<Texture> BoostElement::GetTypeIcon(BoostType iType) {
    const char* name = nullptr;
    switch (iType) {
        case BoostType::Magnet: name = "Magnet_Detail_Icon"; break;
        case BoostType::Shield: name = "Shield_Detail_Icon"; break;
        case BoostType::PotionEnchanter: name = "Lightning_Detail_Icon"; break;
        case BoostType::ScoreMultiplier: name = "RewardIcon_Multiplier"; break;
        case BoostType::MonsterLifetime: name = "MonsterTime_Detail_Icon"; break;
        case BoostType::ScoreBoost: name = "ScoreBoost_Detail_Icon"; break;
        default: return nullptr;
    }
    std::string location(IconFolder);
    location.append(name);
    return ResourceUtils::LoadTexture(location);
}

// When the decoration cannot be created, outRenderer is left as the caller passed it and a null
// reference is returned.
Ref<SceneObject> BoostElement::CreatePressGlow(const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer) {
    Ref<SceneObject> glow = GuiBuilders::InstantiateDecoration(iRoot, PressGlowLocation);
    if (!glow) return glow;
    // Multiplies the scale the decoration came with, so its own proportions survive.
    glow->transform().SetLocalScale(glow->transform().localScale() * 1.5f);
    outRenderer = glow->GetComponent<MeshRenderer>();
    // The renderer may sit on the decoration's root or on a child; the root is tried first.
    if (!outRenderer) outRenderer = glow->GetComponentInChildren<MeshRenderer>();
    SetAlpha(outRenderer, 0.0f);
    return glow;
}

// A progression takes precedence over the character's data, even when its value is 0. The starting
// stats are read only for a character without a progression, so the row can still show a level
// before it is owned.
int BoostElement::ExtractValue(const CharacterData* iData, const ICharacterProgression* iProgression, BoostType iType) {
    if (iProgression) {
        switch (iType) {
            case BoostType::Magnet: return iProgression->Magnet();
            case BoostType::Shield: return iProgression->Shield();
            case BoostType::PotionEnchanter: return iProgression->PotionEnchanter();
            case BoostType::ScoreMultiplier: return iProgression->ScoreMultiplier();
            case BoostType::MonsterLifetime: return iProgression->MonsterLifetime();
            case BoostType::ScoreBoost: return iProgression->ScoreBoost();
            default: return 0;
        }
    }
    if (!iData) return 0;
    const DefaultStats& stats = iData->defaultStats();
    switch (iType) {
        case BoostType::Magnet: return stats.magnet;
        case BoostType::Shield: return stats.shield;
        case BoostType::PotionEnchanter: return stats.potionEnchanter;
        case BoostType::ScoreMultiplier: return stats.scoreMultiplier;
        case BoostType::MonsterLifetime: return stats.lifeTime;
        case BoostType::ScoreBoost: return stats.scoreBoost;
        default: return 0;
    }
}

IconElement::IconType BoostElement::ResourceIcon(BoostType iType) {
    switch (iType) {
        case BoostType::Magnet: return IconElement::IconType::BoostMagnet;
        case BoostType::Shield: return IconElement::IconType::BoostShield;
        case BoostType::PotionEnchanter: return IconElement::IconType::BoostLightning;
        case BoostType::MonsterLifetime: return IconElement::IconType::Eye;
        // ScoreMultiplier and ScoreBoost both end here and share one resource icon.
        default: return IconElement::IconType::BoostBoost;
    }
}

std::unique_ptr<GuiComplexButton> BoostElement::BuildButton(const Ref<SceneObject>& iRoot, BoostType iType,
                                                            const ButtonParameters& iParameters) {
    // Tested before the maximum, so a character without a button never shows MAX either.
    if (!iParameters.canDisplayButton) return nullptr;
    // The maxed button carries neither price nor upgrade sound.
    if (iParameters.reachedMaxLevel) {
        return GuiComplexButton::Create(iRoot, ButtonTexture::GreenWide, ButtonSize, {Text(TextManager::GetText("Button_MAX"), 0.011f)},
                                        0.003f);
    }
    // Reads as amount, slash, price, resource icon: an amount of 40 and a price of 120 give
    // "40/120". Only the amount changes colour, together with the backplate chosen below.
    const GuiComplexButton::Elements elements = {
        Text(std::to_string(iParameters.currentValue), 0.01f, iParameters.canUpgrade ? AffordableColor : UnaffordableColor),
        Text("/", 0.01f), Text(std::to_string(iParameters.price), 0.01f), std::make_shared<IconElement>(ResourceIcon(iType))};
    std::unique_ptr<GuiComplexButton> button = GuiComplexButton::Create(
        iRoot, iParameters.canUpgrade ? ButtonTexture::GreenWide : ButtonTexture::OrangeWide, ButtonSize, elements, 0.005f);
    button->SetSoundClipOnRaycast(UpgradeSoundGroup);
    return button;
}

BoostElement::ButtonParameters BoostElement::ParametersFor(const CharacterData* iData, const ICharacterProgression* iProgression,
                                                          BoostType iType, int iLevel,
                                                          std::vector<CastleManager::PriceConstructor>& ioShortfall) {
    // Equal to default-constructed ButtonParameters, so a new row that has no progression to show
    // finds no difference in SetButtonParameters and builds nothing.
    if (!iProgression || !iData) return ButtonParameters(0, 0, false, false, false);
    Resource resource = Resource::Coins;
    // The price lookup must come before the amount: it is handed resource, and the same variable
    // then selects which of the player's resources is counted. Coins is just the starting value.
    const int price = ShopManager::GetCharacterUpgradePrice(iData->characterName, iType, resource);
    const int amount = ShopManager::GetPlayerResource(resource);
    // The verdict comes from the shop, not from comparing the price and amount above.
    const bool canUpgrade = ShopManager::CheckCanUpgradeCharacter(iData->characterName, iType, ioShortfall);
    // Level 9 can still be upgraded; level 10 fills the row's ten pills and counts as the maximum.
    return ButtonParameters(price, amount, canUpgrade, true, iLevel > 9);
}

// The curve's 0 to 1 is squeezed into an alpha of 0.5 to 1, so the glow pulses without fading out.
// With a duration of 0.4, a time of 0.2 gives progress 0.5, curve 1 and alpha 1; at 0.4 the curve
// is back at 0 and alpha at 0.5. The glow is therefore still visible when this returns false, and
// the caller has to deactivate it.
bool BoostElement::AdvanceFlash(float& ioTime, float iDeltaTime, const Ref<MeshRenderer>& iGlowRenderer) {
    ioTime += iDeltaTime;
    const float progress = ioTime / UpgradeAnimationDuration;
    SetAlpha(iGlowRenderer, (animationCurve().Evaluate(progress) + 1.0f) * 0.5f);
    return progress < 1.0f;
}

void BoostElement::Update(const CharacterData* iData, const ICharacterProgression* iProgression) {
    const int value = ExtractValue(iData, iProgression, mType);
    mPillBar->SetDisplayedValue(value);
    SetUnLocked(iProgression != nullptr);
    SetButtonParameters(ParametersFor(iData, iProgression, mType, value, mInsufficientResources));
    // The first operand keeps the time from advancing while no flash is running.
    if (mUpgradeAnimation && !AdvanceFlash(mUpgradeAnimationTime, Engine::Current().time().deltaTime(), mPressGlowRenderer)) {
        mUpgradeAnimation = false;
        if (mPressGlowGO) mPressGlowGO->SetActive(false);
    }
}

void BoostElement::SetButtonParameters(const ButtonParameters& iParameters) {
    // Update comes through here on each refresh, so this comparison is what spares the row a new
    // button every time. A change of the player's amount alone is enough to rebuild it, since the
    // amount is part of the label.
    if (iParameters == mButtonParameters) return;
    mButtonParameters = iParameters;
    SetButton(BuildButton(mRoot.get(), mType, iParameters));
    if (mButton) mButton->SetScale(glm::vec3(1.0f));
}

void BoostElement::SetButton(std::unique_ptr<GuiComplexButton> iButton) {
    if (iButton == mButton) return;
    // The old button is told to destroy itself before the assignment drops the last pointer to it.
    if (mButton) mButton->Destroy();
    mButton = std::move(iButton);
    // A new button has no place in the row until this runs.
    UpdatePositions();
}

void BoostElement::SetUnLocked(bool iUnLocked) {
    if (iUnLocked == mUnLocked) return;
    mUnLocked = iUnLocked;
    UpdatePositions();
    // A locked icon is drawn at half alpha; the full value matches what CreateBoostIcon sets.
    SetAlpha(mIconRenderer, iUnLocked ? 1.0f : 0.5f);
    mPillBar->SetUnLocked(iUnLocked);
}

// The bar is placed first because the button hangs 0.12 below it and the glow follows the button.
// Unlocked, the bar's y of 0.02 puts the button at -0.1.
void BoostElement::UpdatePositions() {
    if (mUnLocked) {
        mIcon->transform().SetLocalPosition(glm::vec3(0.0f));
        mPillBar->SetLocalPosition({0.23f, 0.02f, 0.0f});
    } else {
        // The icon moves above the bar.
        mIcon->transform().SetLocalPosition({0.23f, 0.025f, 0.0f});
        mPillBar->SetLocalPosition({0.23f, -0.1f, 0.0f});
    }
    if (!mButton) return;
    mButton->SetLocalPosition(mPillBar->localPosition() + glm::vec3(0.0f, -0.12f, 0.0f));
    // The offset in z keeps the glow off the button's own plane.
    if (mPressGlowGO) mPressGlowGO->transform().SetLocalPosition(mButton->localPosition() + glm::vec3(0.0f, 0.0f, 0.01f));
}

bool BoostElement::Raycast(const Ray& iRay) const { return mButton && mButton->Raycast(iRay); }

// Calling this during a flash restarts it from the beginning. The alpha is first written by the
// next Update.
void BoostElement::AnimateUpgrade() {
    mUpgradeAnimation = true;
    mUpgradeAnimationTime = 0.0f;
    if (mPressGlowGO) mPressGlowGO->SetActive(true);
}

glm::vec3 BoostElement::position() const { return mRoot->transform().position(); }
void BoostElement::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }
glm::vec3 BoostElement::localPosition() const { return mRoot->transform().localPosition(); }
void BoostElement::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }
glm::vec3 BoostElement::scale() const { return mRoot->transform().localScale(); }
void BoostElement::SetScale(const glm::vec3& iScale) { mRoot->transform().SetLocalScale(iScale); }

// The caller owns the returned text; the row keeps no reference to it.
std::unique_ptr<TextMeshShadow> BoostElement::CreateText(const Ref<SceneObject>& iRoot, int iLayer) {
    auto text = std::make_unique<TextMeshShadow>();
    text->SetLayer(iLayer);
    text->SetParent(iRoot);
    text->SetLocalScale(glm::vec3(0.02f));
    return text;
}

}  // namespace grim::CharacterWindowUI
