/*
 * Shows the runner's monster charges by polling on each screen update. Build makes the parts and
 * lays them out; updates then touch only two text lines, the count through a remembered value and
 * the recharge line directly. Taps are tested against the buttons here, and buying is left to the
 * opener's callback. Without a root, updates, taps and this popup's own layout are skipped.
 */
#include "game/shop/MonsterChargesPopup.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/NumberFormat.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TimeManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

namespace {
// The game keeps no end time for a charge's recharge, so the wait reads as the shortest span.
constexpr TimeSpan RemainingRechargeTime(1);

// Half the rendered size, or zero for a missing object or renderer. Zero makes the layout put the
// object's centre, not its edge, on the corner.
glm::vec3 RenderedExtents(const Ref<SceneObject>& iObject) {
    const Ref<MeshRenderer> renderer = iObject ? iObject->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().extents : glm::vec3(0.0f);
}
}  // namespace

MonsterChargesPopup::MonsterChargesPopup(Ref<Camera> iGuiCamera, std::function<void()> iOnBuyChargesPress)
    : GuiPopup(std::move(iGuiCamera)), mOnBuyChargesPress(std::move(iOnBuyChargesPress)) {}

MonsterChargesPopup::~MonsterChargesPopup() = default;

void MonsterChargesPopup::Build() {
    CreateBackground();
    if (!mRoot) return;
    CreateCloseButton();
    mMonsterPicture = AssamblePlaneObject(0.55f, MonsterPictureLocation, {});
    mBuyBtn = LoadButton(0.15f, BuyButtonTextureLocation);
    // Named for the app's report; OnInputClick answers the taps.
    buttons().Add("buy", *mBuyBtn, [] {});
    CreateGemIcon();

    mGemPrice = CreateText(TextAnchor::MiddleCenter, 0.01487595f);
    if (TextMesh* price = mGemPrice.get()) price->SetText(std::to_string(GameConfig::MonsterChargeGemPrice));
    // Anchored at its top, so the two lines hang down from the point the layout sets near the
    // upper edge.
    mHeaderText = CreateText(TextAnchor::UpperCenter, 0.01349906f);
    if (TextMesh* header = mHeaderText.get()) header->SetText("Release Your Inner\nMonster");
    mChargesText = CreateText(TextAnchor::MiddleCenter, 0.02205726f);
    if (TextMesh* charges = mChargesText.get()) charges->SetText("");
    mChargesTimeText = CreateText(TextAnchor::MiddleCenter, 0.01079238f);
    // Comes last because the layout uses the buttons, the picture and the gem icon without null
    // checks.
    UpdateGuiPositions();
}

void MonsterChargesPopup::CreateGemIcon() {
    mGemIcon = GuiBuilders::AssamblePlaneObject(mRoot.get(), mScale * 0.1f, GemIconTextureLocation, "Stats Indicator GemIcon",
                                                ResourceUtils::MaterialType::Gui);
}

// The result may be null, so callers test it before use; the text itself is left for them to set.
Ref<TextMesh> MonsterChargesPopup::CreateText(TextAnchor iAnchor, float iScale) {
    Ref<TextMesh> text = CreateTextMesh(FontLocation);
    if (TextMesh* mesh = text.get()) {
        mesh->SetAnchor(iAnchor);
        mesh->transform().SetLocalScale(glm::vec3(iScale));
    }
    return text;
}

void MonsterChargesPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    if (!mRoot) return;
    const glm::vec2 view = ViewSize();
    const float w = view.x;
    // The popup takes 45% of the view's height: a view 2 high gives h = 0.9, with edges at y 0.45
    // and -0.45.
    const float h = 0.45f * view.y;
    if (mBackplate) mBackplate->transform().SetPosition(glm::vec3(w / 2.0f, h / 2.0f, 0.0f) + glm::vec3(0.0f, 0.0f, -0.5f));
    SetBackplateSize({w, h});

    const glm::vec3 closeExtents = mCloseButton->bounds().extents;
    mCloseButton->SetPosition(glm::vec3(w / 2.0f, h / 2.0f, -0.6f) - glm::vec3(closeExtents.x, closeExtents.y, 0.0f) +
                              glm::vec3(-0.02f, -0.03f, 0.0f) * mScale);
    // Adding the half size moves the picture's centre in from the lower left corner, so its edges
    // meet the popup's. With h = 0.9 and a half height of 0.2, y is -0.45 + 0.2 = -0.25.
    const glm::vec3 pictureExtents = RenderedExtents(mMonsterPicture);
    mMonsterPicture->transform().SetPosition(glm::vec3(-w / 2.0f, -h / 2.0f, -0.55f) + glm::vec3(pictureExtents.x, pictureExtents.y, 0.0f));
    if (TextMesh* header = mHeaderText.get()) header->transform().SetPosition({0.0f, h / 2.0f - 0.05f * mScale, -0.6f});

    mBuyBtn->SetPosition({0.0f, -h / 2.0f, -0.6f});
    // The icon and the price are offset from the button, so it has to be placed first; both sit
    // 0.01 in front of it.
    const glm::vec3 buy = mBuyBtn->position();
    mGemIcon->transform().SetPosition(buy + glm::vec3(-0.0647f, 0.0f, -0.01f));
    if (TextMesh* price = mGemPrice.get()) price->transform().SetPosition(buy + glm::vec3(0.051f, 0.0f, -0.01f));
    if (TextMesh* charges = mChargesText.get()) charges->transform().SetPosition({0.0f, -0.143f, -0.6f});
    if (TextMesh* time = mChargesTimeText.get()) time->transform().SetPosition({0.0f, 0.055f, -0.6f});
}

void MonsterChargesPopup::UpdateScreen(float) {
    if (!mRoot) return;
    UpdateChargesDisplay();
    UpdateChargesTimeDisplay();
}

void MonsterChargesPopup::UpdateChargesDisplay() {
    // With no runner the count stays as it is, which is blank if none has been shown yet.
    if (RoadRunner* runner = CommonObjects::runnerController()) SetChargesDisplay(runner->monsterComponent().charges());
}

void MonsterChargesPopup::UpdateChargesTimeDisplay() {
    TextMesh* time = mChargesTimeText.get();
    if (!time) return;
    if (!TimeManager::monsterRechargeInProcess()) {
        time->SetText("Fully Recharged");
        return;
    }
    std::string wait = "Wait ";
    wait.append(NumberFormat::ZeroPadded(RemainingRechargeTime.Minutes(), 2));
    wait.append(":");
    wait.append(NumberFormat::ZeroPadded(RemainingRechargeTime.Seconds(), 2));
    time->SetText(wait);
}

void MonsterChargesPopup::SetChargesDisplay(int iCharges) {
    if (iCharges == mDisplayedCharges) return;
    // Recorded before the text is checked, so the count is remembered even when its text mesh is
    // missing.
    mDisplayedCharges = iCharges;
    std::string text = std::to_string(iCharges);
    text.append("/");
    text.append(std::to_string(MonsterComponent::MaxCharges));
    if (TextMesh* charges = mChargesText.get()) charges->SetText(text);
}

void MonsterChargesPopup::OnInputClick(const Ray& iRay) {
    if (!mRoot) return;
    // Both hits are taken before either acts: closing destroys the buy button.
    const bool closeHit = mCloseButton->Raycast(iRay);
    const bool buyHit = mBuyBtn->Raycast(iRay);
    if (closeHit) Disable();
    // A tap on both closes the popup first and still runs the callback, so the callback can't rely
    // on the popup being open.
    if (buyHit && mOnBuyChargesPress) mOnBuyChargesPress();
}

}  // namespace grim
