/*
 * Shows how many monster charges the runner holds and offers buttons to buy more. The constructor
 * builds the parts that stay for the panel's life under one root; Update then copies the runner's
 * state into the circle and the lights and hands the count to UpdateBuyButton. That method
 * compares the count with the one last displayed and, on a change, replaces the buttons or shows
 * the "fully charged" text, laying the panel out again when buttons were built. The hit tests
 * merely name the button under a ray, so the purchase is left to the caller.
 */
#include "game/screens/run/PauseMonsterIndicatorGui.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/GameConfig.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBestOfferButton.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/TextElement.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"

namespace grim {

namespace {

// Local z under the root. Smaller values lie nearer the viewer, so parts at -0.1 cover the
// backplate at -0.09.
constexpr float Depth = -0.1f;
// The backplate stands a little behind the circle and the lights: at one depth, rounding in the
// owner's placing decided which was drawn on top, and the statistics window hid them.
constexpr float BackplateDepth = Depth + 0.01f;
constexpr float ButtonSize = 0.115f;
constexpr float ButtonSpacing = 0.012f;
constexpr float IconScale = 0.085f;
constexpr float PriceScale = 0.013f;
constexpr float PlaqueSize = 0.75f;
constexpr float Margin = 0.035f;
constexpr float ChargedTextWidth = 0.6f;
const Color ChargedTextColor = Color::FromBytes(109, 227, 80, 255);

// Makes the contents for both buy buttons, which differ in the first icon and the price. The
// elements are created anew per call, as a rebuilt button gets its own set.
GuiComplexButton::Elements PriceElements(IconElement::IconType iIcon, int iPrice) {
    auto icon = std::make_shared<IconElement>(iIcon);
    icon->SetScale(IconScale);
    icon->SetAllowRescale(false);
    auto price = std::make_shared<TextElement>(std::to_string(iPrice));
    price->SetScale(PriceScale);
    return {icon, std::make_shared<IconElement>(IconElement::IconType::Gem), price};
}

// Without a loaded profile the balance counts as 0, so a positive price gives the button its
// orange, unaffordable look.
int ProfileGems() {
    const PlayerProfile* profile = ProfileManager::profile();
    return profile ? profile->gems : 0;
}

}  // namespace

// No buy button is made here: mDisplayedCharges starts at -1, so the first Update with a runner
// sees a changed count and builds them. The circle has to exist before the backplate mesh, whose
// width is derived from the circle's bounds.
PauseMonsterIndicatorGui::PauseMonsterIndicatorGui(const Ref<SceneObject>& iRoot)
    : mRoot(GuiBuilders::CreateObject(iRoot, "Monster Indicator Root")) {
    mRoot->SetLayer(Layer);
    mCircleIndicator = std::make_unique<MonsterCircleIndicator>(mRoot.get());
    mCircleIndicator->SetPotionChargeReady(true);
    mCircleIndicator->SetSize(0.85f);
    mLightningIndicator = std::make_unique<MonsterLightningIndicator>(mRoot.get());

    mBackground = GuiBuilders::CreateBackplate(mRoot.get(), "Pause Backpalte", mBackgroundMesh, BackplateTextureLocation);
    // Extents are half sizes. The backplate is narrower than the panel by half the circle's width,
    // because it begins near the circle's centre and the circle covers its left end.
    const float circleHalfWidth = mCircleIndicator->bounds().extents.x;
    if (auto mesh = GuiBuilders::GenerateCentredBackplateMesh({mSize.x - circleHalfWidth, mSize.y}, "Generated Pause Backpalte Mesh")) {
        mBackgroundMesh->SetMesh(std::move(mesh));
    }

    mChargedText = GuiBuilders::CreateTextMesh(mRoot.get(), 0.01440445f, FontLocation);
    if (mChargedText) {
        mChargedText->SetText(TextManager::GetText("Pause_ChargesMax"));
        mChargedText->SetColor(ChargedTextColor);
        mChargedText->SetAlignment(TextAlignment::Center);
        mChargedText->SetAnchor(TextAnchor::MiddleCenter);
        // Kept so that each layout fits the text from its built scale and not from the result of
        // the previous fit.
        mChargedTextScale = mChargedText->transform().localScale();
        mChargedText->sceneObject().SetActive(false);
    }
    UpdateGuiPosition();
}

// The body runs before the members are destroyed, so the buttons are taken down while the root
// they hang from still exists.
PauseMonsterIndicatorGui::~PauseMonsterIndicatorGui() { DestroyButtons(); }

void PauseMonsterIndicatorGui::Update(float) {
    RoadRunner* runner = CommonObjects::runnerController();
    // With no runner registered the panel keeps what it last showed.
    if (!runner) return;
    const MonsterComponent& monster = runner->monsterComponent();
    const int charges = monster.charges();
    mCircleIndicator->SetCharges(charges);
    mLightningIndicator->SetDisplayedCharges(charges);
    mCircleIndicator->SetPotionChargeReady(monster.potionChargeReady());
    // The ring stays full while the potion's own transformation lasts.
    mCircleIndicator->SetPotionChargeProgression(monster.isInMonsterMode() && monster.transformedFromPotionCharge()
                                                     ? 1.0f
                                                     : monster.potionChargeProgression());
    UpdateBuyButton(charges);
}

// Either pointer may be null, as on the first build or above two charges. Resetting them matters
// too: the hit tests and the layout read a null pointer as a button that is not offered.
void PauseMonsterIndicatorGui::DestroyButtons() {
    if (mBuyOneCharge) mBuyOneCharge->Destroy();
    if (mBuyMaxCharges) mBuyMaxCharges->Destroy();
    mBuyOneCharge.reset();
    mBuyMaxCharges.reset();
}

// The flag and the text change together; the flag also makes HitBuyCharges answer None.
void PauseMonsterIndicatorGui::SetFullyCharged(bool iFullyCharged) {
    mFullyCharged = iFullyCharged;
    if (mChargedText) mChargedText->sceneObject().SetActive(iFullyCharged);
}

// Going from 3 charges to 2 replaces the single button with the pair; reaching 5 removes the
// buttons and shows the text. The count is stored before the early return for a full panel, so a
// full panel is not processed again on the next update.
void PauseMonsterIndicatorGui::UpdateBuyButton(int iCharges) {
    if (iCharges == mDisplayedCharges) return;
    DestroyButtons();
    mDisplayedCharges = iCharges;
    SetFullyCharged(iCharges == MaxCharges);
    if (mFullyCharged) return;

    mBuyOneCharge = GuiComplexButton::Create(
        mRoot.get(), ShopManager::CanPurchaseMonsterCharge() ? ButtonTexture::GreenWide : ButtonTexture::OrangeWide, ButtonSize,
        PriceElements(IconElement::IconType::Mutation, GameConfig::MonsterChargeGemPrice), ButtonSpacing);
    // During the tutorial's recharge step the single charge is the one offer, whatever the count.
    if (iCharges <= BuyMaxChargesLimit && ProfileManager::tutorialState() != TutorialController::TutorialState::MonsterRecharge) {
        // Read once, so the price on the label and the price that picks the colour are the same
        // number.
        const int price = ShopManager::GetMonsterFullRechargePrice();
        mBuyMaxCharges = GuiBestOfferButton::Create(mRoot.get(), ProfileGems() < price ? ButtonTexture::OrangeWide : ButtonTexture::GreenWide,
                                                    ButtonSize, PriceElements(IconElement::IconType::MutationMax, price), PlaqueSize);
    }
    // Runs after both buttons are settled, since their bounds and the presence of the second one
    // decide the layout.
    UpdateGuiPosition();
}

// HitBuyCharges picks the button first and just that one is raycast, so a tap where the two
// overlap gives one sound and one action.
PauseMonsterIndicatorGui::ButtonAction PauseMonsterIndicatorGui::RaycastBuyCharges(const Ray& iRay) const {
    const ButtonAction action = HitBuyCharges(iRay);
    // Played by the hit button's own test, as every tapped button plays its sound.
    if (action == ButtonAction::BuyMaxCharges) mBuyMaxCharges->Raycast(iRay);
    if (action == ButtonAction::BuyOneCharge) mBuyOneCharge->Raycast(iRay);
    return action;
}

PauseMonsterIndicatorGui::ButtonAction PauseMonsterIndicatorGui::HitBuyCharges(const Ray& iRay) const {
    if (mFullyCharged) return ButtonAction::None;
    if (mBuyMaxCharges && mBuyMaxCharges->Hits(iRay)) return ButtonAction::BuyMaxCharges;
    if (mBuyOneCharge && mBuyOneCharge->Hits(iRay)) return ButtonAction::BuyOneCharge;
    return ButtonAction::None;
}

void PauseMonsterIndicatorGui::UpdateGuiPosition() {
    const float circleHalfWidth = mCircleIndicator->bounds().extents.x;
    const float halfWidth = mSize.x / 2.0f;
    const float halfHeight = mSize.y / 2.0f;
    // Shifting by half of what the mesh lost in width keeps the right edge on the panel's edge.
    // With a circle half width of 0.2 the mesh is 0.74 wide and centred at 0.1, so it spans -0.27
    // to 0.47, and the circle's centre falls at -0.265.
    mBackground->transform().SetLocalPosition({circleHalfWidth / 2.0f, 0.0f, BackplateDepth});
    mCircleIndicator->SetLocalPosition({circleHalfWidth - halfWidth + 0.005f, 0.0f, Depth});
    mLightningIndicator->SetLocalPosition({0.1177f, mBuyMaxCharges ? 0.1f : 0.08f, Depth});
    if (mBuyMaxCharges && mBuyOneCharge) {
        const glm::vec3 maxHalf = mBuyMaxCharges->bounds().extents;
        const glm::vec3 oneHalf = mBuyOneCharge->bounds().extents;
        // Adding the half width turns a left edge into a centre: the button starts at -0.47 +
        // 0.035 + 0.25 = -0.185 whatever its width.
        const float maxX = maxHalf.x - halfWidth + Margin + 0.25f;
        mBuyMaxCharges->SetLocalPosition({maxX, Margin + maxHalf.y - halfHeight + 0.0245f, Depth});
        // The step is the single button's full width plus the margin, so the gap equals the margin
        // when both buttons are equally wide.
        mBuyOneCharge->SetLocalPosition({maxX + 2.0f * oneHalf.x + Margin, Margin + oneHalf.y - halfHeight, Depth});
    } else if (mBuyOneCharge) {
        mBuyOneCharge->SetLocalPosition({0.07f, Margin + mBuyOneCharge->bounds().extents.y - halfHeight, Depth});
    }
    if (mChargedText) {
        mChargedText->transform().SetLocalPosition({0.121f, -0.077f, Depth});
        // The built scale has to be restored before the fit, or repeated layouts would start from
        // an already fitted text.
        mChargedText->transform().SetLocalScale(mChargedTextScale);
        GuiBuilders::FitTextToWidth(mChargedText, ChargedTextWidth);
    }
}

glm::vec3 PauseMonsterIndicatorGui::localPosition() const { return mRoot->transform().localPosition(); }
void PauseMonsterIndicatorGui::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }
glm::vec3 PauseMonsterIndicatorGui::position() const { return mRoot->transform().position(); }
void PauseMonsterIndicatorGui::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }
// Scale is read and written relative to the parent, while position and SetPosition above work in
// world space.
glm::vec3 PauseMonsterIndicatorGui::scale() const { return mRoot->transform().localScale(); }
void PauseMonsterIndicatorGui::SetScale(const glm::vec3& iScale) { mRoot->transform().SetLocalScale(iScale); }

}  // namespace grim
