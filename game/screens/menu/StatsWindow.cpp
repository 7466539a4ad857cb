/*
 * Builds a scrolling list of stocks, monster charges and challenges, and turns clicks on the
 * charge panel into purchases. Opening the window loads the items and closing it clears them, so
 * resources and challenges are read afresh each time, while the charge panel also updates every
 * frame. The layout gives the slider its area and stores the band's lower edge, which OnInputClick
 * uses to separate bar from list. A click then passes through the slider to MonsterChargeDisplay,
 * and ProcessOptionClick picks the purchase.
 */
#include "game/screens/menu/StatsWindow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiButtonSet.h"
#include "game/framework/states/CommonObjects.h"
#include "game/player/ChallengeController.h"
#include "game/player/ShopManager.h"

namespace grim {

namespace {
constexpr float IconGap = 0.03f;
constexpr float IconDepth = -0.11f;
// The order here is the order on screen: the first four fill the upper row from the left, the last
// two the lower one.
constexpr Resource ShownResources[] = {Resource::Magnet, Resource::PotionEnchanter, Resource::Shield,
                                       Resource::ScoreBoost, Resource::Eye,            Resource::Brain};
}  // namespace

// The items.

StatsWindow::ResourcesDisplay::ResourcesDisplay(const Ref<SceneObject>& iRoot, float iWidth) : SliderItem(iRoot), mWidth(iWidth) {
    for (Resource resource : ShownResources) {
        auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), resource, -1, GuiPriceIcon::DefaultScale, false);
        // The stock is read once, at construction; a later change shows when LoadItems builds the
        // item again.
        icon->SetDisplayedUnformatedValue(ShopManager::GerAvailableResourceValue(resource));
        mIcons.push_back(std::move(icon));
    }
    UpdateGuiPositions();
}

void StatsWindow::ResourcesDisplay::UpdateGuiPositions() {
    if (mIcons.empty()) return;
    // Enabling and scaling come before the measurement below, so the spacing is worked out from
    // the enlarged icons.
    for (const auto& icon : mIcons) {
        icon->SetEnable(true);
        icon->SetScale(glm::vec3(RewardSummeryIconScaleMultiplier));
    }
    const glm::vec3 size = mIcons.front()->bounds().size();
    const float s = size.x;
    // Half an icon plus 0.015 on either side of the middle leaves 0.03 between the rows, the same
    // as IconGap.
    const float halfRow = size.y / 2.0f + 0.015f;
    const size_t count = mIcons.size();
    // The upper row takes one more than half.
    const size_t upper = std::min(count, (count + 1) / 2 + 1);
    // Six icons split into 4 and 2, five into 4 and 1. Up to three all fit in the upper row and
    // leave 0 here.
    const size_t lower = count - upper;
    auto place = [&](size_t iFirst, size_t iCount, float iY) {
        const float rowWidth = static_cast<float>(iCount) * s + static_cast<float>(iCount - 1) * IconGap;
        for (size_t k = 0; k < iCount; ++k) {
            // Positions are icon centres, measured from the item's left edge. With width 1, icons
            // 0.1 wide and four in the row, the row is 0.49 wide and the centres are 0.305, 0.435,
            // 0.565 and 0.695.
            const float x = mWidth / 2.0f - rowWidth / 2.0f + s / 2.0f + (s + IconGap) * static_cast<float>(k);
            mIcons[iFirst + k]->SetLocalPosition({x, iY, IconDepth});
        }
    };
    const float middle = -Height / 2.0f;
    // A single row sits on the item's middle line instead of above it, and place is not called
    // with a count of 0, for which iCount - 1 would wrap around.
    if (lower == 0) {
        place(0, upper, middle);
        return;
    }
    place(0, upper, middle + halfRow);
    place(upper, lower, middle - halfRow);
}

StatsWindow::MonsterChargeDisplay::MonsterChargeDisplay(const Ref<SceneObject>& iRoot, float iWidth)
    : SliderItem(iRoot), mWidth(iWidth), mMonsterIndicator(std::make_unique<PauseMonsterIndicatorGui>(mRoot.get())) {
    // The item's origin is at its top, so y comes to 0.06 - 0.225 = -0.165.
    mMonsterIndicator->SetLocalPosition({mWidth / 2.0f - 0.03f, 0.06f - Height / 2.0f, -0.1f});
}

void StatsWindow::MonsterChargeDisplay::Update(float iDeltaTime) {
    SliderItem::Update(iDeltaTime);
    mMonsterIndicator->Update(iDeltaTime);
}

PauseMonsterIndicatorGui::ButtonAction StatsWindow::MonsterChargeDisplay::RaycastChargeBuyButtons(const Ray& iRay) const {
    return mMonsterIndicator->RaycastBuyCharges(iRay);
}

SliderItem* StatsWindow::MonsterChargeDisplay::RaycastButton(const Ray& iRay) {
    // Silent: the window's click handler tests the buttons again, and that test plays the sound.
    return mMonsterIndicator->HitBuyCharges(iRay) != PauseMonsterIndicatorGui::ButtonAction::None ? this : nullptr;
}

StatsWindow::ChallangesDisplay::ChallangesDisplay(const Ref<SceneObject>& iRoot, float iWidth) : SliderItem(iRoot), mWidth(iWidth) {
    const ChallengeController* controller = CommonObjects::challengeController();
    // Without a controller or an active list the item stays empty but still takes its full height
    // in the list.
    if (!controller) return;
    const ChallengeController::Challenges& active = controller->activeChallenges();
    if (!active) return;
    for (const std::shared_ptr<Challenge>& challenge : *active) {
        if (!challenge) continue;
        auto row = std::make_unique<GuiChallengeDisplay>(mRoot.get(), *challenge, true, false);
        // The row number is the count of rows made so far, not the position in the source list, so
        // a skipped null leaves no gap: rows lie at -0.18, -0.44 and -0.70.
        row->SetLocalPosition({mWidth / 2.0f, -0.18f - 0.26f * static_cast<float>(mChallenges.size()), 0.0f});
        // This vector is declared before the rows, so on destruction the rows go first and their
        // challenges after them.
        mShownChallenges.push_back(challenge);
        mChallenges.push_back(std::move(row));
    }
}

void StatsWindow::ChallangesDisplay::Update(float iDeltaTime) {
    SliderItem::Update(iDeltaTime);
    mChallangeAnimationTime += iDeltaTime;
    for (size_t i = 0; i < mChallenges.size(); ++i) {
        // A row gets no update until its delay has passed: the third starts after 0.7 s. The
        // comparison is strict, so even the first row waits for a frame with time above zero.
        if (static_cast<float>(i) * RowDelay < mChallangeAnimationTime) mChallenges[i]->Update(iDeltaTime);
    }
}

// The list.

void StatsWindow::StatsSlider::LoadItems() {
    // Clearing first lets the list be loaded repeatedly without doubling its items.
    Clear();
    const Ref<SceneObject>& root = mRoot.get();
    // The width is fixed into the items now, and the three display items ignore ResetSize, so a
    // rect set later does not move their contents until the next load.
    const float width = rect().width;
    mItems.push_back(SliderItem::Create<GroupHeader>(root, width, TextManager::GetText("Stats_GroupHeader_Resources")));
    mItems.push_back(SliderItem::Create<ResourcesDisplay>(root, width));
    mItems.push_back(SliderItem::Create<MonsterChargeDisplay>(root, width));
    mItems.push_back(SliderItem::Create<GroupHeader>(root, width, TextManager::GetText("Stats_GroupHeader_Challenges")));
    mItems.push_back(SliderItem::Create<ChallangesDisplay>(root, width));
    // Runs last, when all items are present to be placed.
    UpdateItemsPosition();
}

// The window.

StatsWindow::StatsWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : ResourceBarWindow(iRoot, "Stats Window", std::move(iStateSwitch), iMainMenuGui), mRoot(iRoot.ref()) {
    // Both planes are made at unit size because LayoutBelowBar stretches them to the screen
    // through their scale.
    mUpperMenuBackplate = AssamblePlaneObject(guiCamera(), 1.0f, BackgroundTextureLocation, "Upper Menu Backplate", ResourceUtils::MaterialType::Gui);
    mMiddleMenuBackplate = AssamblePlaneObject(guiCamera(), 1.0f, BackgroundTextureLocation, "Middle Menu Backplate", ResourceUtils::MaterialType::Gui);
    mSlider = std::make_unique<StatsSlider>(mRoot);
}

StatsWindow::~StatsWindow() = default;

void StatsWindow::UpdateGuiPositions() {
    // The bar is laid out first because LayoutBelowBar measures its icons.
    ResourceBarWindow::UpdateGuiPositions();
    const Rect list = LayoutBelowBar(mUpperMenuBackplate, mMiddleMenuBackplate, BackgroundZDepth, SliderMaxWidth);
    mSlider->SetRect(list);
    mResourceIndicatorHeight = list.y;
}

void StatsWindow::Update(float iDeltaTime) {
    ResourceBarWindow::Update(0.0f);
    mSlider->Update(iDeltaTime);
}

void StatsWindow::OnInputClick(const Ray& iRay) {
    // The bar sees every click, even one below the band; the height test then keeps list items
    // scrolled under the band from being hit.
    mResourceBar->OnInputRelease(iRay);
    if (iRay.origin.y >= mResourceIndicatorHeight) return;
    if (SliderItem* item = mSlider->OnInputClick(iRay)) ProcessOptionClick(item, iRay);
}

void StatsWindow::OnInputBegan(const Ray& iRay) { mSlider->OnInputBegan(iRay); }

void StatsWindow::OnInputDrag(const Ray& iRay) { mSlider->OnInputDrag(iRay); }

void StatsWindow::OnInputEnded(const Ray& iRay) { mSlider->OnInputEnded(iRay); }

void StatsWindow::ProcessOptionClick(SliderItem* iItem, const Ray& iRay) {
    auto* charges = dynamic_cast<MonsterChargeDisplay*>(iItem);
    if (!charges) return;
    // The slider reports only the item, so the ray is tested again to learn which of the two
    // buttons was meant.
    switch (charges->RaycastChargeBuyButtons(iRay)) {
        case PauseMonsterIndicatorGui::ButtonAction::BuyOneCharge: ShopManager::TryPurchaseMonsterCharge(guiCamera()); return;
        case PauseMonsterIndicatorGui::ButtonAction::BuyMaxCharges: ShopManager::TryPurchaseMaxMonsterCharges(guiCamera()); return;
        case PauseMonsterIndicatorGui::ButtonAction::None: return;
    }
}

void StatsWindow::ResetSlider() {
    mSlider->Clear();
    mSlider->LoadItems();
}

void StatsWindow::OnEnable() {
    mEnabled = true;
    ResourceBarWindow::OnEnable();
    // Loads on each opening, which is what brings the counts and challenges up to date.
    mSlider->LoadItems();
}

void StatsWindow::OnDisable() {
    mEnabled = false;
    ResourceBarWindow::OnDisable();
    // The items hang under the menu root: hiding the camera would leave them drawn.
    mSlider->Clear();
}

void StatsWindow::WriteButtonCentres(JsonWriter& ioWriter) const {
    // Pixel positions need a camera; without one the base class writes the report instead.
    if (!guiCamera()) {
        ResourceBarWindow::WriteButtonCentres(ioWriter);
        return;
    }
    std::vector<GuiButtonSet::Centre> centres = buttons().PixelCentres(*guiCamera());
    // The panel's buttons are not in the window's button set, so they are looked up in the list.
    // While the window is closed the list is empty and only the set's own buttons are written.
    if (const MonsterChargeDisplay* charges = mSlider->FindItem<MonsterChargeDisplay>()) {
        const PauseMonsterIndicatorGui& panel = charges->monsterIndicator();
        if (const GuiComplexButton* buyOne = panel.buyOneCharge()) GuiButtonSet::AppendCentre(centres, "buyOne", buyOne->button(), *guiCamera());
        if (const GuiComplexButton* buyMax = panel.buyMaxCharges()) GuiButtonSet::AppendCentre(centres, "buyMax", buyMax->button(), *guiCamera());
    }
    GuiButtonSet::WriteCentres(ioWriter, centres);
}

}  // namespace grim
