/*
 * Runs the shop screen: a list of three chest rows below the resource bar, and the path from a tap
 * on a row's button to an opened chest. A row's RaycastButton returns the row itself,
 * ProcessShopItemClick picks the chest type from the row's class, and OpenChest asks ShopManager
 * to consume the chest, then opens the reward popup or, for a refused silver or gold chest, a
 * suggestion popup. Rows are loaded in OnEnable and cleared in OnDisable, so whatever points at a
 * row or its buttons must be gone by then. Each row places its button first and fits its picture,
 * text and model into the space that is left.
 */
#include "game/shop/ShopWindow.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/framework/GameConfig.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GroupHeader.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/NotificationPopup.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/player/services/NetworkController.h"
#include "game/shop/ShopChestOpenPopup.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionPopup.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"

namespace grim {

namespace {
constexpr float ButtonSpacing = 0.012f;
// One local z for everything laid on a row, so pictures, texts, buttons and timer share a plane.
constexpr float RowDepth = -0.1f;

using PC = CastleManager::PriceConstructor;

std::shared_ptr<IconElement> Icon(IconElement::IconType iType, float iScale) {
    auto icon = std::make_shared<IconElement>(iType);
    icon->SetScale(iScale);
    return icon;
}

// The free chest opens only on the verified clock.
bool NetworkTimeVerified() { return NetworkController::isNetworkVerified() && NetworkController::networkTime().timeRecived(); }

void Show(GuiComplexButton& iButton, bool iShow) { iButton.SetEnabled(iShow); }

// Room left between the row's picture, its middle column and its buttons.
constexpr float ColumnGap = 0.02f;
// Row-local x of the picture's left edge. ChestItem::UpdateGuiPosition writes the same 0.015 out
// as a number, so the two must change together.
constexpr float PictureLeft = 0.015f;
// A narrow row shrinks its picture at most this far before the title gives way.
constexpr float MinPictureShare = 0.5f;

// The world box around every renderer under iObject; false when it draws nothing.
bool RenderedBounds(const SceneObject& iObject, Bounds& outBounds) {
    bool any = false;
    for (const Ref<Renderer>& renderer : iObject.GetComponentsInChildren<Renderer>(true)) {
        if (any) {
            outBounds.Encapsulate(renderer->bounds());
        } else {
            // The first box is copied, not merged, so whatever outBounds held before cannot
            // stretch the result.
            outBounds = renderer->bounds();
            any = true;
        }
    }
    return any;
}

// How far the drawn box of iObject reaches to the left and to the right of its origin.
glm::vec2 ReachAroundOrigin(const SceneObject& iObject) {
    Bounds drawn;
    // An object that draws nothing reaches nowhere and so claims no room in the row.
    if (!RenderedBounds(iObject, drawn)) return glm::vec2(0.0f);
    const float origin = iObject.transform().position().x;
    // An origin at 1.0 with a box from 0.7 to 1.2 gives {0.3, 0.2}. These are world lengths, and
    // the fitting uses them as row-local ones, which holds only while the row is not scaled or
    // rotated.
    return {origin - drawn.min().x, drawn.max().x - origin};
}
}  // namespace

// The rows.

ShopWindow::ChestItem::ChestItem(const Ref<SceneObject>& iRoot, float iWidth) : BackplateItem(iRoot), mWidth(iWidth) {}

// Only creates the parts. They get their places when a derived Build calls ResetSize, once its
// buttons exist.
void ShopWindow::ChestItem::Build() {
    BackplateItem::Build();
    mChestPictureGO = GuiBuilders::AssamblePlaneObject(mRoot.get(), ChestPictureSize, chestTextureLocation(), "Chest Picture",
                                                       ResourceUtils::MaterialType::Gui);
    if (mChestPictureGO) {
        mChestPictureGO->SetLayer(Layer);
        // Kept because fitting overwrites the live scale; each fit starts again from this one.
        mChestPictureScale = mChestPictureGO->transform().localScale();
    }
    mContentPictureGO = GuiBuilders::InstantiateDecoration(mRoot.get(), contentModelLocation());
    if (mContentPictureGO) mContentPictureScale = mContentPictureGO->transform().localScale();
    mUpperDescriptionTextMesh = CreateTextMesh();
    if (TextMesh* text = mUpperDescriptionTextMesh.get()) {
        // FitBetweenPictureAndButtons restores and shrinks from the same 0.01, so a change here
        // must be made there as well.
        text->transform().SetLocalScale(glm::vec3(0.01f));
        text->SetAlignment(TextAlignment::Center);
        text->SetLineSpacing(0.85f);
        text->SetAnchor(TextAnchor::MiddleCenter);
        std::string shown = "<color=white><size=48>";
        shown.append(TextManager::GetText(upperDescriptionTextKey())).append("</size></color>");
        text->SetText(shown);
    }
}

// mWidth has to be stored before the layout call, which centres the text and the content model on
// it.
void ShopWindow::ChestItem::ResetSize(float iWidth) {
    BackplateItem::ResetSize(iWidth);
    mWidth = iWidth;
    UpdateGuiPosition();
}

// Row coordinates start at the top left corner with y negative downwards, so -h / 2 is the middle
// of the row. This puts the text and the model back at the row's middle, and it must run before
// every fit: the fit starts from their current x, so without it they would stay where the last fit
// pushed them.
void ShopWindow::ChestItem::UpdateGuiPosition() {
    const float h = height();
    if (mChestPictureGO) {
        float halfWidth = 0.0f;
        if (Ref<MeshRenderer> renderer = mChestPictureGO->GetComponent<MeshRenderer>()) halfWidth = renderer->bounds().extents.x;
        mChestPictureGO->transform().SetLocalPosition({halfWidth + 0.015f, -0.015f - h / 2.0f, RowDepth});
    }
    if (mContentPictureGO) mContentPictureGO->transform().SetLocalPosition({mWidth / 2.0f + 0.015f, -0.7f * h + 0.05f, RowDepth});
    if (TextMesh* text = mUpperDescriptionTextMesh.get()) text->transform().SetLocalPosition({mWidth / 2.0f + 0.015f, -0.28f * h, RowDepth});
}

// Leaves 0.065 between the button and the row's right end, for a button centred on its origin:
// with a row 2.0 wide and a button half-width of 0.2, x is 1.735 and the button ends at 1.935.
glm::vec3 ShopWindow::ChestItem::ButtonLocalPosition(const GuiComplexButton& iButton) const {
    return {mWidth - 0.065f - iButton.bounds().extents.x, -height() / 2.0f, RowDepth};
}

// Lays out picture, gap, middle column, gap, buttons from left to right. iButtonsLeft is the
// row-local x of the buttons' left edge. The picture gives way first, down to MinPictureShare of
// its width; only then do the text and the model shrink.
void ShopWindow::ChestItem::FitBetweenPictureAndButtons(float iButtonsLeft) {
    TextMesh* text = mUpperDescriptionTextMesh.get();
    // Both go back to full scale before they are measured. Otherwise an earlier shrink would count
    // as their natural size and they could not grow back in a wider row.
    if (text) text->transform().SetLocalScale(glm::vec3(0.01f));
    if (mContentPictureGO) mContentPictureGO->transform().SetLocalScale(mContentPictureScale);
    const glm::vec2 textReach = text ? ReachAroundOrigin(text->sceneObject()) : glm::vec2(0.0f);
    const glm::vec2 contentReach = mContentPictureGO ? ReachAroundOrigin(*mContentPictureGO) : glm::vec2(0.0f);
    // Text and model stand one above the other in the same column, so the wider one decides.
    const float needed = std::max(textReach.x + textReach.y, contentReach.x + contentReach.y);

    float pictureRight = PictureLeft;
    if (mChestPictureGO) {
        Transform& picture = mChestPictureGO->transform();
        picture.SetLocalScale(mChestPictureScale);
        Bounds drawn;
        const float fullWidth = RenderedBounds(*mChestPictureGO, drawn) ? drawn.size().x : 0.0f;
        // With the buttons at 1.0 and 0.5 needed, the picture may take 1.0 - 0.04 - 0.5 - 0.015 =
        // 0.445.
        const float room = iButtonsLeft - 2.0f * ColumnGap - needed - PictureLeft;
        float width = fullWidth;
        if (fullWidth > 0.0f && room < fullWidth) {
            // A picture 0.6 wide shrinks to 0.445 when that is the room. If the room is only
            // 0.145, it stops at 0.3 and the middle column has to shrink. The test for a positive
            // fullWidth also guards the division below.
            width = std::max(room, MinPictureShare * fullWidth);
            picture.SetLocalScale(mChestPictureScale * (width / fullWidth));
        }
        const glm::vec3 at = picture.localPosition();
        // The centre moves with the new width, so the left edge stays at PictureLeft.
        picture.SetLocalPosition({PictureLeft + width / 2.0f, at.y, at.z});
        pictureRight = PictureLeft + width;
    }

    // Each keeps the row's middle where it fits there, else slides or shrinks into the free band.
    const float left = pictureRight + ColumnGap;
    // May lie left of the band's start in a very narrow row; the helper below treats such a band
    // as having no width.
    const float right = iButtonsLeft - ColumnGap;
    const auto fit = [left, right](Transform& ioTransform, const glm::vec3& iScale, glm::vec2 iReach) {
        const float width = iReach.x + iReach.y;
        // A band of 0.645 for a width of 0.8 gives a scale of about 0.81. A negative band counts
        // as zero, so the scale ends at 0 and does not turn negative and mirror the object.
        const float shrink = width > right - left && width > 0.0f ? std::max(right - left, 0.0f) / width : 1.0f;
        ioTransform.SetLocalScale(iScale * shrink);
        const glm::vec3 at = ioTransform.localPosition();
        const float lowest = left + iReach.x * shrink;
        // The origin may stand only where both ends stay inside the band: reaches of 0.3 and 0.2
        // in a band from 0.4 to 0.95 allow 0.7 to 0.75. The upper limit is raised to at least the
        // lower one because std::clamp is undefined when they cross, which rounding can cause
        // after a shrink.
        ioTransform.SetLocalPosition({std::clamp(at.x, lowest, std::max(right - iReach.y * shrink, lowest)), at.y, at.z});
    };
    if (text) fit(text->transform(), glm::vec3(0.01f), textReach);
    if (mContentPictureGO) fit(mContentPictureGO->transform(), mContentPictureScale, contentReach);
}

void ShopWindow::FreeChestItem::Build() {
    ChestItem::Build();
    mButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green, {std::make_shared<TextElement>("Free")}, ButtonSpacing);
    mWifyButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green, {Icon(IconElement::IconType::NoWiFi, 0.13f)}, ButtonSpacing);
    mTimer = std::make_unique<GuiTimer>(mRoot.get());
    mTimer->SetSupplementaryText(TextManager::GetText("Button_ChestTimerText"));
    // Applied by hand for the starting state, since Update calls it only when the state changes.
    // The buttons and the timer must all exist by now, as it uses them unchecked.
    OnStateChange();
    ResetSize(mWidth);
}

void ShopWindow::FreeChestItem::ResetSize(float iWidth) {
    ChestItem::ResetSize(iWidth);
    // Before Build has made the button there is nothing more to place.
    if (mButton) UpdateGuiPosition();
}

void ShopWindow::FreeChestItem::UpdateGuiPosition() {
    ChestItem::UpdateGuiPosition();
    if (!mButton) return;
    const glm::vec3 position = ButtonLocalPosition(*mButton);
    mButton->SetLocalPosition(position);
    // All three controls share one spot, worked out from the free button's width, because they
    // replace each other there.
    mWifyButton->SetLocalPosition(position);
    mTimer->SetLocalPosition(position);
    const float originX = mRoot->transform().position().x;
    // Takes the leftmost edge of all three controls, not just the one in use. A state change does
    // not run the layout again, so the row must already have room for the widest.
    float left = std::min(mButton->bounds().min().x, mWifyButton->bounds().min().x);
    Bounds timer;
    if (RenderedBounds(*mTimer->root(), timer)) left = std::min(left, timer.min().x);
    FitBetweenPictureAndButtons(left - originX);
}

// Only the control that belongs to the current state answers; while the chest is charging, a tap
// hits nothing.
SliderItem* ShopWindow::FreeChestItem::RaycastButton(const Ray& iRay) {
    if (mState == State::RequireConnection && mWifyButton->Raycast(iRay)) return this;
    if (mState == State::Ready && mButton->Raycast(iRay)) return this;
    return nullptr;
}

void ShopWindow::FreeChestItem::Update(float iDeltaTime) {
    ChestItem::Update(iDeltaTime);
    // Without a verified clock the row asks for a connection, whatever ShopManager would say about
    // the chest.
    State next = State::RequireConnection;
    if (NetworkTimeVerified()) next = ShopManager::freeChestAvailable() ? State::Ready : State::Charging;
    if (next != mState) {
        mState = next;
        OnStateChange();
    }
    if (mState == State::Charging) mTimer->SetDisplayedTimeSpan(ShopManager::freeChestRechargeTimeLeft());
}

// Hides everything first and then shows the one control of the current state, so no control is
// left over from the state before.
void ShopWindow::FreeChestItem::OnStateChange() {
    Show(*mButton, false);
    mTimer->SetEnabled(false);
    Show(*mWifyButton, false);
    if (mState == State::Ready) Show(*mButton, true);
    if (mState == State::Charging) mTimer->SetEnabled(true);
    if (mState == State::RequireConnection) Show(*mWifyButton, true);
}

void ShopWindow::KeyChestItem::Build() {
    ChestItem::Build();
    mButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green,
                                       {Icon(IconElement::IconType::Key, 0.1f), std::make_shared<TextElement>(std::to_string(GameConfig::KeyChestPrice))},
                                       ButtonSpacing);
    // The button exists only now, so the row is sized again to place it and fit the rest beside
    // it.
    ResetSize(mWidth);
}

void ShopWindow::KeyChestItem::ResetSize(float iWidth) {
    ChestItem::ResetSize(iWidth);
    if (!mButton) return;
    // The button must move before the fit, which reads its left edge from its bounds. Subtracting
    // the row's world x turns that edge into a row-local one.
    mButton->SetLocalPosition(ButtonLocalPosition(*mButton));
    FitBetweenPictureAndButtons(mButton->bounds().min().x - mRoot->transform().position().x);
}

SliderItem* ShopWindow::KeyChestItem::RaycastButton(const Ray& iRay) { return mButton->Raycast(iRay) ? this : nullptr; }

void ShopWindow::GemChestItem::Build() {
    ChestItem::Build();
    mButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green,
                                       {std::make_shared<IconElement>(IconElement::IconType::Gem),
                                        std::make_shared<TextElement>(std::to_string(GameConfig::GoldChestPrice))},
                                       ButtonSpacing);
    ResetSize(mWidth);
}

// Follows the same order as the key chest row: centre the contents, place the button, then fit
// around it.
void ShopWindow::GemChestItem::ResetSize(float iWidth) {
    ChestItem::ResetSize(iWidth);
    if (!mButton) return;
    mButton->SetLocalPosition(ButtonLocalPosition(*mButton));
    FitBetweenPictureAndButtons(mButton->bounds().min().x - mRoot->transform().position().x);
}

SliderItem* ShopWindow::GemChestItem::RaycastButton(const Ray& iRay) { return mButton->Raycast(iRay) ? this : nullptr; }

// The list.

void ShopWindow::ShopSlider::LoadItems() {
    // Starting from an empty list keeps a repeated load from doubling the rows.
    Clear();
    const Ref<SceneObject>& root = mRoot.get();
    // New rows take the width the list has at this moment.
    const float width = rect().width;
    mItems.push_back(SliderItem::Create<GroupHeader>(root, width, TextManager::GetText("ShopWindow_Header_Chests")));
    mItems.push_back(SliderItem::Create<FreeChestItem>(root, width));
    mItems.push_back(SliderItem::Create<KeyChestItem>(root, width));
    mItems.push_back(SliderItem::Create<GemChestItem>(root, width));
    UpdateItemsPosition();
}

// The popup's raycast check holds a plain pointer to the row, so the row must outlive the popup.
void ShopWindow::ShopSlider::StartTutorialChestInteraction(const Ref<Camera>& iPopupCamera, const std::function<void()>& iOnComplete) {
    KeyChestItem* target = FindItem<KeyChestItem>();
    if (!target) {
        Log::Error("ShopSlider: Unable to initialize tutor while there is no items!");
        // Without a key row there is nothing to tap, so the step completes at once and the
        // tutorial does not get stuck.
        if (iOnComplete) iOnComplete();
        return;
    }
    PopupManager::Open<TutorialInteractWithElementPopup>(iPopupCamera, 0.8f, "", nullptr, 0.7f, 1.0f)
        .AnimatePosition(*target, target->position() + glm::vec3(0.0f, 0.0f, -0.8f))
        .AnimateGlow(target->buttonLocalPosition() + glm::vec3(0.0f, 0.0f, 0.05f), TutorialInteractWithElementPopup::GlowType::ButtonSquareWide,
                     0.4f)
        .ReactToRaycast([target](const Ray& iRay) { return target->RaycastButton(iRay) != nullptr; }, iOnComplete);
}

// The window.

ShopWindow::ShopWindow(SceneObject& iRoot, StateSwitch iStateSwitch, MainMenuGui& iMainMenuGui)
    : ResourceBarWindow(iRoot, "Shop Window", std::move(iStateSwitch), iMainMenuGui) {
    mUpperMenuBackplate = AssamblePlaneObject(guiCamera(), mScale, "Gui/Prorotype/Menu Gui/AvatarSelectionOpaqueBackground", "Upper Menu Backplate",
                                              ResourceUtils::MaterialType::Gui);
    mMiddleMenuBackplate = AssamblePlaneObject(guiCamera(), mScale, "Gui/Prorotype/Menu Gui/AvatarSelectionTransparentBackground",
                                               "Middle Menu Backplate", ResourceUtils::MaterialType::Gui);
    mShopSlider = std::make_unique<ShopSlider>(iRoot.ref());
}

ShopWindow::~ShopWindow() = default;

void ShopWindow::UpdateGuiPositions() {
    ResourceBarWindow::UpdateGuiPositions();
    const Rect list = LayoutBelowBar(mUpperMenuBackplate, mMiddleMenuBackplate, BackgroundZDepth, SliderMaxWidth);
    mShopSlider->SetRect(list);
    // The list's upper limit for taps; OnInputClick leaves anything at or above it to the resource
    // bar.
    mResourceIndicatorHeight = list.y;
}

void ShopWindow::Update(float iDeltaTime) {
    ResourceBarWindow::Update(0.0f);
    mShopSlider->Update(iDeltaTime);
}

void ShopWindow::OnInputClick(const Ray& iRay) {
    // The bar sees every tap first. The height check then keeps rows that have scrolled up behind
    // the bar from being pressed.
    mResourceBar->OnInputRelease(iRay);
    if (iRay.origin.y >= mResourceIndicatorHeight) return;
    if (SliderItem* item = mShopSlider->OnInputClick(iRay)) ProcessShopItemClick(item);
}

void ShopWindow::OnInputBegan(const Ray& iRay) { mShopSlider->OnInputBegan(iRay); }
void ShopWindow::OnInputDrag(const Ray& iRay) { mShopSlider->OnInputDrag(iRay); }
void ShopWindow::OnInputEnded(const Ray& iRay) { mShopSlider->OnInputEnded(iRay); }

void ShopWindow::OnEnable() {
    ResourceBarWindow::OnEnable();
    // The rows must be loaded before their buttons can be registered and before the tutorial can
    // find the key chest row.
    mShopSlider->LoadItems();
    RegisterRowButtons();
    TryInitializeShopTutorial();
}

void ShopWindow::OnDisable() {
    ResourceBarWindow::OnDisable();
    // The names are removed while the buttons they were registered with still exist; Clear comes
    // after.
    RemoveRowButtons();
    mShopSlider->Clear();
}

// The report's names of the rows' buttons; the taps themselves go through OnInputClick.
void ShopWindow::RegisterRowButtons() {
    if (FreeChestItem* free = mShopSlider->FindItem<FreeChestItem>()) {
        buttons().Add("freeChest", free->button(), [] {});
        buttons().Add("noConnection", free->wifyButton(), [] {});
    }
    if (KeyChestItem* silver = mShopSlider->FindItem<KeyChestItem>()) buttons().Add("silverChest", silver->button(), [] {});
    if (GemChestItem* gold = mShopSlider->FindItem<GemChestItem>()) buttons().Add("goldChest", gold->button(), [] {});
}

void ShopWindow::RemoveRowButtons() {
    // These must match the names in RegisterRowButtons; one added there has to be removed here
    // too.
    for (const char* name : {"freeChest", "noConnection", "silverChest", "goldChest"}) buttons().Remove(name);
}

void ShopWindow::ProcessShopItemClick(SliderItem* iItem) {
    if (dynamic_cast<FreeChestItem*>(iItem)) {
        // The clock is asked again at the tap, since the row's state dates from its last Update.
        // Without a verified clock the player gets a notice and no chest is consumed.
        if (NetworkTimeVerified())
            OpenChest(ChestType::Wood, nullptr);
        else
            PopupManager::Open<NotificationPopup>(guiCamera(), TextManager::GetText("Popop_NoInternetNotification"), nullptr);
    } else if (dynamic_cast<KeyChestItem*>(iItem)) {
        OpenChest(ChestType::Silver, nullptr);
    } else if (dynamic_cast<GemChestItem*>(iItem)) {
        OpenChest(ChestType::Gold, nullptr);
    }
}

// iOnComplete is handed only to the reward popup. When the chest is refused, it is neither run nor
// passed on.
void ShopWindow::OpenChest(ChestType iType, const std::function<void()>& iOnComplete) {
    std::vector<PC> rewards;
    if (ShopManager::TryConsumeChest(iType, rewards)) {
        if (iType == ChestType::Silver) mResourceBar->Update(0.0f);
        PopupManager::Open<ShopChestOpenPopup>(guiCamera(), iType, rewards, iOnComplete);
        return;
    }
    // A refused free chest has no price to suggest, so the tap ends quietly.
    if (iType == ChestType::Wood) return;
    const bool silver = iType == ChestType::Silver;
    const PC price = silver ? PC(Resource::Keys, GameConfig::KeyChestPrice) : PC(Resource::Gems, GameConfig::GoldChestPrice);
    // The callback holds this window, which must outlive the suggestion popup.
    PopupManager::Open<SuggestionPopup>(guiCamera(), CastleManager::Price({price}),
                                        [this](const std::shared_ptr<SuggestionAction>& iAction) { ProcessSuggestedAction(iAction); },
                                        silver ? SuggestionPopup::Context::Generic : SuggestionPopup::Context::ChestGold);
}

void ShopWindow::ProcessShopSuggestion(const std::shared_ptr<SuggestionAction>& iAction, const std::function<void()>& iOnComplete) {
    // An action of another kind, or a null one, fails the cast and is ignored.
    if (auto* chest = dynamic_cast<SuggestionOpenChest*>(iAction.get())) OpenChest(chest->type, iOnComplete);
}

void ShopWindow::TryInitializeShopTutorial() {
    if (ProfileManager::tutorialState() != TutorialController::TutorialState::Shop) return;
    std::vector<PC> missing;
    // The guided tap needs a payable chest, so a player short of keys first has the missing
    // resources saved to the profile.
    if (!ShopManager::CheckCanAffordPrice(CastleManager::Price({PC(Resource::Keys, GameConfig::KeyChestPrice)}), missing,
                                          ShopManager::PriceCheck::AllValues)) {
        ProfileManager::SaveResources(missing);
        // A zero step refreshes the window after that change without advancing the list's time.
        Update(0.0f);
    }
    // Two callbacks in a row: the outer one opens the silver chest when its button is tapped, the
    // inner one runs after the rewards are collected. Until then the tutorial state stays at Shop,
    // so enabling the window again repeats this step.
    mShopSlider->StartTutorialChestInteraction(guiCamera(), [this] {
        OpenChest(ChestType::Silver, [this] {
            ProfileManager::SetTutorialState(TutorialController::TutorialState::MonsterUpgrade);
            ProfileManager::SaveActiveProfile();
            // Comes last, so the new tutorial state is already saved when the screen changes.
            mStateSwitch(MainMenuGui::State::Main);
        });
    });
}

}  // namespace grim
