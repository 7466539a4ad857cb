/*
 * Builds and lays out the popup that shows what a price lacks and offers ways to get it. Build
 * asks SuggestionStrategy for a strategy, makes the header that suits its type and turns each
 * suggested action into a row, whose tap closes the popup and hands the action to the caller's
 * handler. UpdateGuiPositions places the parts from scratch on each call, then centres the whole.
 * The row subclasses keep the base row's button or replace it and add their own widgets, and
 * UpdateScreen lets rows follow changing state while the popup is open.
 */
#include "game/shop/SuggestionPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiDepth.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/Resource.h"
#include "game/player/ShopManager.h"
#include "game/player/services/NetworkController.h"
#include "game/shop/SuggestionAction.h"
#include "game/shop/SuggestionDebugResourceDisplay.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/shop/SuggestionRewardAction.h"

namespace grim {

namespace {
using Row = SuggestionPopup::SuggestingActionElement;

constexpr float RowButtonSize = 0.12f;
constexpr float RowButtonSpacing = 0.012f;
constexpr float RowTextScale = 0.0123f;
constexpr float RowIconScale = 0.11f;
// Row parts stand a little in front of the row's root.
constexpr float RowDepth = -0.1f;
constexpr float DescriptionScale = 0.014f;
// The room a row's description keeps free before its button.
constexpr float DescriptionGap = 0.02f;

// The text joins its parent before it is scaled, so iScale is relative to that parent. It is put
// on the popup's layer here, so callers need not do it.
std::unique_ptr<TextMeshShadow> CreateText(const Ref<SceneObject>& iParent, const std::string& iFont, const glm::vec3& iScale,
                                           TextAnchor iAnchor) {
    auto text = std::make_unique<TextMeshShadow>(iFont);
    text->SetParent(iParent);
    text->SetLayer(GuiPopup::Layer);
    text->SetLocalScale(iScale);
    text->SetAnchor(iAnchor);
    return text;
}

std::shared_ptr<TextElement> ButtonText(const std::string& iText) {
    auto element = std::make_shared<TextElement>(iText);
    element->SetScale(RowTextScale);
    return element;
}

std::shared_ptr<IconElement> ButtonIcon(IconElement::IconType iType) {
    auto element = std::make_shared<IconElement>(iType);
    element->SetScale(RowIconScale);
    return element;
}

// Width and Height give 0 for a missing text, so sums over optional header texts need no null
// checks.
float Width(const TextMeshShadow* iText) { return iText ? iText->bounds().size().x : 0.0f; }
float Height(const TextMeshShadow* iText) { return iText ? iText->bounds().size().y : 0.0f; }
}  // namespace

// ---- Rows ----

Row::SuggestingActionElement(const Ref<SceneObject>& iRoot, std::shared_ptr<SuggestionAction> iAction) : mAction(std::move(iAction)) {
    // The root owns the row's place in the scene: the parts below are its children and move with
    // it when SetPosition is called.
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(iRoot, "Suggesting Action Root"));
    const Ref<SceneObject>& root = mRoot.get();
    mDescriptionText = CreateText(root, {}, glm::vec3(DescriptionScale), TextAnchor::MiddleLeft);
    mDescriptionText->SetAlignment(TextAlignment::Left);
    // A null action is allowed here and gives a row with an empty description and an empty button
    // label.
    mDescriptionText->SetText(mAction ? mAction->text : std::string());
    const bool run = mAction && mAction->kind() == SuggestionAction::Kind::GoRun;
    mComplexButton = GuiComplexButton::Create(root, run ? ButtonTexture::Blue : ButtonTexture::Green, RowButtonSize,
                                              {ButtonText(mAction ? mAction->actionText : std::string())}, RowButtonSpacing);
    mSeparator = GuiBuilders::AssamblePlaneObject(root, 1.0f, SeparatorTextureLocation, "Suggestion Separator", ResourceUtils::MaterialType::Gui);
    mSeparator->transform().SetLocalScale({0.8f, 0.015f, 0.01f});
    // Hidden until Build knows whether another row follows this one.
    mSeparator->SetActive(false);
}

Row::~SuggestingActionElement() = default;

// The kind alone decides the row class, as the static casts check nothing at run time. A null
// action counts as Other and gets the plain row, so the chest, reward and debug constructors,
// which read their action at once, are not reached with null from here.
std::unique_ptr<Row> Row::Create(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionAction>& iAction) {
    using Kind = SuggestionAction::Kind;
    const Kind kind = iAction ? iAction->kind() : Kind::Other;
    switch (kind) {
        case Kind::DebugResource:
            return std::make_unique<SuggestingActionDebugResource>(iRoot, std::static_pointer_cast<SuggestionDebugResourceDisplay>(iAction));
        case Kind::OpenChest: return std::make_unique<SuggestingActionChest>(iRoot, std::static_pointer_cast<SuggestionOpenChest>(iAction));
        case Kind::WatchRV: return std::make_unique<SuggestingActionWatchRV>(iRoot, std::static_pointer_cast<SuggestionRewardAction>(iAction));
        case Kind::LikeSocial:
            return std::make_unique<SuggestingActionLikeSocial>(iRoot, std::static_pointer_cast<SuggestionRewardAction>(iAction));
        case Kind::RateGame: return std::make_unique<SuggestingActionRateGame>(iRoot, std::static_pointer_cast<SuggestionRewardAction>(iAction));
        case Kind::GoRun:
        case Kind::Other: break;
    }
    return std::make_unique<Row>(iRoot, iAction);
}

// Places the parts in the row's local space, with x running from -iWidth / 2 to iWidth / 2: the
// description starts at the left edge and the button ends at the right one. Parts that a subclass
// has dropped are skipped.
void Row::UpdateGuiPosition(float iWidth) {
    if (mDescriptionText) mDescriptionText->SetLocalPosition({-iWidth / 2.0f, 0.0024f, RowDepth});
    if (mComplexButton) mComplexButton->SetLocalPosition({iWidth / 2.0f - mComplexButton->bounds().extents.x, 0.0f, RowDepth});
    // On a narrow screen a long description shrinks to the room left of the button.
    if (mDescriptionText && mComplexButton) {
        // Back to full size before measuring; otherwise a second layout would measure the already
        // shrunk text and it could not grow again on a wider screen.
        mDescriptionText->SetLocalScale(glm::vec3(DescriptionScale));
        // Measured in world units, as the bounds are.
        const float scale = mRoot ? std::fabs(mRoot->transform().lossyScale().x) : 1.0f;
        const float room = (iWidth - DescriptionGap) * scale - mComplexButton->bounds().size().x;
        const float width = mDescriptionText->bounds().size().x;
        // With iWidth 0.84, a root scale of 1 and a button 0.2 wide, room is 0.84 - 0.02 - 0.2 =
        // 0.62; a description 0.775 wide then shrinks to 0.8 of its size, a scale of 0.0112.
        // Without positive room it stays at full size, since the factor would be zero or negative.
        if (width > room && room > 0.0f) mDescriptionText->SetLocalScale(glm::vec3(DescriptionScale * room / width));
    }
    // Half a height below the root is the row's lower edge, where the next row begins.
    if (mSeparator) mSeparator->transform().SetLocalPosition({-0.1603f, -height() / 2.0f, RowDepth});
}

glm::vec3 Row::position() const { return mRoot ? mRoot->transform().position() : glm::vec3(0.0f); }

// Moves the whole row in world space, while UpdateGuiPosition sets the parts' local positions; the
// popup calls both in each layout.
void Row::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

bool Row::Raycast(const Ray& iRay) const { return mComplexButton && mComplexButton->Raycast(iRay); }

bool Row::enableSeparator() const { return mSeparator && mSeparator->activeSelf(); }

void Row::SetEnableSeparator(bool iEnable) {
    if (mSeparator) mSeparator->SetActive(iEnable);
}

// Destroys the old button, so a pointer or reference taken from button() earlier is no longer
// valid. The reward rows call this in their constructor, before Build registers the button for
// taps. The new button has no place in the row until the next UpdateGuiPosition.
void Row::ReplaceButton(const GuiComplexButton::Elements& iElements) {
    if (mComplexButton) mComplexButton->Destroy();
    mComplexButton = GuiComplexButton::Create(mRoot.get(), ButtonTexture::Green, RowButtonSize, iElements, RowButtonSpacing);
}

// The chest row.

const char* SuggestionPopup::SuggestingActionChest::ChestTextureLocation(ChestType iType) {
    // These are the pictures of the shop's own chest rows, the silver chest using the iron one; a
    // change there has to be repeated here.
    switch (iType) {
        case ChestType::Wood: return "Gui/Prorotype/Shop Gui/Chest_Wood";
        case ChestType::Silver: return "Gui/Prorotype/Shop Gui/Chest_Iron";
        case ChestType::Gold: return "Gui/Prorotype/Shop Gui/Chest_Gold";
    }
    return "";
}

const char* SuggestionPopup::SuggestingActionChest::UpperTextKey(ChestType iType) {
    switch (iType) {
        case ChestType::Wood: return "ShopWindow_ChestWood_UpperText";
        case ChestType::Silver: return "ShopWindow_ChestSilver_UpperText";
        case ChestType::Gold: return "ShopWindow_ChestGold_UpperText";
    }
    return "";
}

SuggestionPopup::SuggestingActionChest::SuggestingActionChest(const Ref<SceneObject>& iRoot, const std::shared_ptr<SuggestionOpenChest>& iAction)
    : SuggestingActionElement(iRoot, iAction), mSuggestionAction(iAction), mIsFreeChest(iAction->type == ChestType::Wood) {
    // The action must not be null, as its type has already been read in the initializer list. Just
    // the wood chest counts as free and gets a timer.
    const Ref<SceneObject>& root = mRoot.get();
    mInAppPicture = GuiBuilders::AssamblePlaneObject(root, 0.225f, ChestTextureLocation(iAction->type), "Chest Picture",
                                                     ResourceUtils::MaterialType::Gui);
    // The chest's own upper text takes the description's place.
    mDescriptionText.reset();
    mChestText = GuiBuilders::CreateTextMesh(root, 0.012f, FontLocation);
    if (TextMesh* text = mChestText.get()) {
        text->SetAlignment(TextAlignment::Center);
        text->SetLineSpacing(0.85f);
        text->SetAnchor(TextAnchor::MiddleCenter);
        std::string shown = "<size=48>";
        shown.append(TextManager::GetText(UpperTextKey(iAction->type))).append("</size>");
        text->SetText(shown);
    }
    if (mIsFreeChest) {
        mFreeChestTimer = std::make_unique<GuiTimer>(root);
        mFreeChestTimer->SetSupplementaryText(TextManager::GetText("Button_ChestTimerText"));
    }
    // Sets the button and timer to the current charge before the first frame. A virtual call in a
    // constructor goes no further down than the class being constructed, so this runs the chest
    // row's own Update.
    Update(0.0f);
}

// Shows either the button or the timer of the free chest, never both, and swaps them when the
// chest finishes charging while the popup is open. The early return also protects the silver and
// gold rows, whose timer is null.
void SuggestionPopup::SuggestingActionChest::Update(float) {
    if (!mIsFreeChest) return;
    if (ShopManager::freeChestAvailable()) {
        mFreeChestTimer->SetEnabled(false);
        mComplexButton->SetEnabled(true);
        return;
    }
    mComplexButton->SetEnabled(false);
    mFreeChestTimer->SetEnabled(true);
    mFreeChestTimer->SetDisplayedTimeSpan(ShopManager::freeChestRechargeTimeLeft());
}

void SuggestionPopup::SuggestingActionChest::UpdateGuiPosition(float iWidth) {
    // The base goes first because the timer is placed at the button's position, which the base
    // sets; in the other order the timer would lag one layout behind.
    SuggestingActionElement::UpdateGuiPosition(iWidth);
    if (mInAppPicture) mInAppPicture->transform().SetLocalPosition({0.1f - iWidth / 2.0f, 0.0f, RowDepth});
    if (TextMesh* text = mChestText.get()) text->transform().SetLocalPosition({-0.015f, 0.005f, -0.07f});
    if (mFreeChestTimer) mFreeChestTimer->SetLocalPosition(mComplexButton->localPosition());
}

// The reward rows.

SuggestionPopup::SuggestingActionReward::SuggestingActionReward(const Ref<SceneObject>& iRoot,
                                                                const std::shared_ptr<SuggestionRewardAction>& iAction,
                                                                const GuiComplexButton::Elements& iOnlineElements)
    : SuggestingActionElement(iRoot, iAction), mSuggestionAction(iAction) {
    // The button made by the base is replaced here, and a second time when the network is not
    // verified, so that the last one made is the one Build registers. The network is checked while
    // the row is being constructed.
    ReplaceButton(iOnlineElements);
    // Offline the row still answers a tap: the action then shows the no-connection notice.
    if (!NetworkController::isNetworkVerified()) ReplaceButton({ButtonIcon(IconElement::IconType::NoWiFi)});
    const Ref<SceneObject>& root = mRoot.get();
    const CastleManager::PriceConstructor& reward = iAction->reward;
    mResourceIcon = std::make_unique<GuiPriceElement>(root, reward.resourceType, 0, false);
    mResourceIcon->SetScale(2.15f);
    mUpperDescriptionTextMesh = CreateText(root, {}, glm::vec3(0.01076973f, 0.01148812f, 0.01148812f) * 0.9f, TextAnchor::LowerCenter);
    mUpperDescriptionTextMesh->SetAlignment(TextAlignment::Center);
    // The text key is put together from the resource's name, so a resource used as a reward needs
    // a text under "Resource_" followed by that name.
    std::string key = "Resource_";
    key.append(ResourceName(reward.resourceType));
    mUpperDescriptionTextMesh->SetText(TextManager::GetText(key));
    mValueText = CreateText(root, HeaderFontLocation, glm::vec3(0.0115f), TextAnchor::UpperCenter);
    mValueText->SetAlignment(TextAlignment::Center);
    mValueText->SetColor(Color::FromBytes(232, 224, 2, 255));
    mValueText->SetText(std::string("x").append(std::to_string(reward.value)));
}

void SuggestionPopup::SuggestingActionReward::UpdateGuiPosition(float iWidth) {
    // The base also places the description and the replaced button; the reward's own parts follow.
    // They are used without null checks because the constructor makes all three.
    SuggestingActionElement::UpdateGuiPosition(iWidth);
    mResourceIcon->SetLocalPosition({0.04f - iWidth / 2.0f, 0.01f, RowDepth});
    mUpperDescriptionTextMesh->SetLocalPosition({-0.015f, 0.018f, RowDepth});
    mValueText->SetLocalPosition({-0.015f, 0.028f, -0.07f});
}

SuggestionPopup::SuggestingActionWatchRV::SuggestingActionWatchRV(const Ref<SceneObject>& iRoot,
                                                                  const std::shared_ptr<SuggestionRewardAction>& iAction)
    : SuggestingActionReward(iRoot, iAction, {ButtonText(TextManager::GetText("Button_WATCH")), ButtonIcon(IconElement::IconType::Movie)}) {}

SuggestionPopup::SuggestingActionLikeSocial::SuggestingActionLikeSocial(const Ref<SceneObject>& iRoot,
                                                                        const std::shared_ptr<SuggestionRewardAction>& iAction)
    : SuggestingActionReward(iRoot, iAction, {ButtonIcon(IconElement::IconType::SocialLike)}) {}

SuggestionPopup::SuggestingActionRateGame::SuggestingActionRateGame(const Ref<SceneObject>& iRoot,
                                                                    const std::shared_ptr<SuggestionRewardAction>& iAction)
    : SuggestingActionReward(iRoot, iAction, {ButtonIcon(IconElement::IconType::GameRate)}) {}

// The debug row.

SuggestionPopup::SuggestingActionDebugResource::SuggestingActionDebugResource(const Ref<SceneObject>& iRoot,
                                                                              const std::shared_ptr<SuggestionDebugResourceDisplay>& iAction)
    : SuggestingActionElement(iRoot, iAction) {
    // The action must not be null: its entry supplies both the resource and the required amount.
    const Ref<SceneObject>& root = mRoot.get();
    const CastleManager::PriceConstructor& entry = iAction->mResource;
    auto text = [&root](const std::string& iText, const Color& iColor) {
        std::unique_ptr<TextMeshShadow> made = CreateText(root, {}, glm::vec3(0.011f), TextAnchor::MiddleLeft);
        made->SetColor(iColor);
        made->SetText(iText);
        return made;
    };
    mCurrentResText = text(std::string("Avalible:\n").append(std::to_string(ShopManager::GerAvailableResourceValue(entry.resourceType))), Color::FromBytes(200, 255, 200));
    mRequiedResText = text(std::string("Insufficient:\n").append(std::to_string(entry.value)), Color::FromBytes(255, 200, 200));
    mLastSessionResText = text("Last Run:\nNone", Color::FromBytes(200, 200, 255));
    mIcon = std::make_unique<GuiPriceIcon>(root, entry.resourceType, entry.value, 0.12f, false);
    mIcon->SetDisplayedAsUnavailable(true);
    mComplexButton->SetEnabled(false);
}

void SuggestionPopup::SuggestingActionDebugResource::UpdateGuiPosition(float iWidth) {
    SuggestingActionElement::UpdateGuiPosition(iWidth);
    const float iconWidth = mIcon->bounds().size().x;
    mIcon->SetLocalPosition({-iWidth / 2.0f + iconWidth / 2.0f, 0.0024f, RowDepth});
    // right is the right edge of what has been placed so far. With iWidth 0.84 and an icon 0.12
    // wide it starts at -0.42 + 0.12 = -0.3, so the first text begins at -0.23; if that text is
    // 0.1 wide, right becomes -0.13 and the second begins at -0.06.
    float right = -iWidth / 2.0f + iconWidth;
    for (TextMeshShadow* text : {mCurrentResText.get(), mRequiedResText.get(), mLastSessionResText.get()}) {
        text->SetLocalPosition({right + 0.07f, 0.0024f, RowDepth});
        right += 0.07f + Width(text);
    }
}

// ---- The popup ----

SuggestionPopup::SuggestionPopup(Ref<Camera> iGuiCamera, const CastleManager::Price& iPrice, ProcessActionHandler iActionHandler,
                                 Context iContext)
    : GuiPopup(std::move(iGuiCamera)), mPrice(iPrice), mActionHandler(std::move(iActionHandler)), mContext(iContext) {}

SuggestionPopup::~SuggestionPopup() = default;

std::unique_ptr<TextMeshShadow> SuggestionPopup::CreateHeaderText(float iScale, TextAnchor iAnchor) {
    return CreateText(mRoot.get(), HeaderFontLocation, glm::vec3(iScale), iAnchor);
}

// Creates the parts in order of dependence: the strategy decides the header and the rows, and the
// layout at the end needs the bounds of all of them. Without a strategy the popup logs an error
// and disables itself; without a root it keeps the strategy but makes no header or rows.
void SuggestionPopup::Build() {
    CreateBackground();
    if (mRoot) CreateCloseButton();
    mStrategy = SuggestionStrategy::CreateStrategy(mPrice, mContext);
    if (!mStrategy) {
        Log::Error("Unable to create suggestion");
        Disable();
        return;
    }
    mActiveSuggestionType = mStrategy->type;
    if (!mRoot) return;
    mHeaderText = CreateHeaderText(0.013f, TextAnchor::MiddleCenter);
    mHeaderText->SetText(mStrategy->description);
    if (mActiveSuggestionType == SuggestionStrategy::StrategyType::Resources) {
        ConstructResourceHeader();
    } else {
        ConstructCoinsHeader();
    }
    const SuggestionStrategy::Actions& actions = mStrategy->suggestionActions;
    for (size_t i = 0; i < actions.size(); ++i) {
        std::unique_ptr<SuggestingActionElement> row = SuggestingActionElement::Create(mRoot.get(), actions[i]);
        row->SetEnableSeparator(i + 1 < actions.size());
        // The action is captured by value, so the shared pointer keeps it alive for the handler.
        // The handler is copied at the tap for the same reason: the second callback uses nothing
        // of the popup, which may be gone when it runs. An empty handler just closes the popup.
        buttons().Add(std::string("row").append(std::to_string(i)), *row->button(), [this, action = actions[i]] {
            GuiBuilders::CloseThenRun([this] { Disable(); }, [handler = mActionHandler, action] {
                if (handler) handler(action);
            });
        });
        // Moving the pointer leaves the row and its button where they are in memory, so the button
        // registered above stays valid.
        mSuggestingActionElements.push_back(std::move(row));
    }
    SoundSystem::PlayAudioClipGroup(OpenSoundGroup, 1.0f);
    UpdateGuiPositions();
}

// Makes the one-line header used for strategies other than Resources: the icons, one amount and
// the label. LayoutCoinsHeader relies on the texts made here.
void SuggestionPopup::ConstructCoinsHeader() {
    mRequiredText = CreateHeaderText(0.01f, TextAnchor::LowerLeft);
    mRequiredText->SetAlignment(TextAlignment::Left);
    mRequiredText->SetText(TextManager::GetText("Popup_Suggestion_Header_Required"));
    mValueText = CreateHeaderText(0.014f, TextAnchor::LowerLeft);
    mValueText->SetAlignment(TextAlignment::Center);
    mValueText->SetColor(Color::FromBytes(251, 212, 76, 255));
    // Gems stand for any type that is neither Coins nor Keys.
    Resource currency = Resource::Gems;
    if (mActiveSuggestionType == SuggestionStrategy::StrategyType::Coins) currency = Resource::Coins;
    if (mActiveSuggestionType == SuggestionStrategy::StrategyType::Keys) currency = Resource::Keys;
    const auto& missing = mStrategy->priceResources;
    const auto first = std::find_if(missing.begin(), missing.end(), [currency](const auto& iEntry) { return iEntry.resourceType == currency; });
    // The amount comes from the strategy's entry for that currency, not from mPrice; without such
    // an entry the text stays blank.
    mValueText->SetText(first != missing.end() ? std::to_string(first->value) : std::string());
    for (const CastleManager::PriceConstructor& entry : missing) {
        auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), entry.resourceType, 0, 0.08f, false);
        icon->SetDisplayedAsUnavailable(true);
        mPriceIcons.push_back(std::move(icon));
    }
}

// Adds one icon and one text per entry in the same pass, so that both lists have equal length and
// LayoutResourceHeader can pair them by index.
void SuggestionPopup::ConstructResourceHeader() {
    const std::vector<CastleManager::PriceConstructor> price = mPrice.DeconstructToArray();
    for (const CastleManager::PriceConstructor& entry : mStrategy->priceResources) {
        auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), entry.resourceType, 0, 0.175f, false);
        icon->SetDisplayedAsUnavailable(true);
        mPriceIcons.push_back(std::move(icon));
        const auto needed = std::find_if(price.begin(), price.end(), [&entry](const auto& iPart) { return iPart.resourceType == entry.resourceType; });
        std::unique_ptr<TextMeshShadow> text = CreateHeaderText(0.012f, TextAnchor::MiddleCenter);
        text->SetColor(Color::FromBytes(210, 29, 31, 255));
        std::string shown = std::to_string(ShopManager::GerAvailableResourceValue(entry.resourceType));
        // Shows what the player holds against the full price: with 120 held and a price of 300 it
        // reads "120/300". A resource that is absent from the price shows 0 as needed.
        shown.append("/").append(std::to_string(needed != price.end() ? needed->value : 0));
        text->SetText(shown);
        mResourceValues.push_back(std::move(text));
    }
}

float SuggestionPopup::LayoutCoinsHeader(float iCursor) {
    const float s = mScale;
    const float y1 = iCursor - 0.085f * s;
    const float line = y1 - 0.1f;
    float iconsWidth = 0.0f;
    for (const auto& icon : mPriceIcons) iconsWidth += icon->bounds().size().x;
    const float valueWidth = Width(mValueText.get());
    // The 0.06 covers the two gaps of 0.03 around the amount. With icons 0.08, amount 0.1 and
    // label 0.16 wide, total is 0.4: the icons start at -0.2, the amount at -0.095 and the label
    // at 0.035.
    const float total = iconsWidth + valueWidth + Width(mRequiredText.get()) + 0.06f;
    float x = -total / 2.0f - 0.005f;
    for (const auto& icon : mPriceIcons) {
        const Bounds bounds = icon->bounds();
        // Adding half the icon's height makes icons of different heights stand on the same line.
        icon->SetPosition({x + bounds.extents.x + 0.005f, line + bounds.extents.y + 0.006f, GuiDepth::Widget});
        x += bounds.size().x;
    }
    const float valueX = -total / 2.0f - 0.005f + iconsWidth + 0.03f;
    mValueText->SetPosition({valueX, line - 0.005f, GuiDepth::Widget});
    mRequiredText->SetPosition({valueX + valueWidth + 0.03f, line, GuiDepth::Widget});
    return -0.2f * s - 0.085f * s - 0.025f;
}

// Puts each icon above the line and its amount below it, and returns an absolute height like
// LayoutCoinsHeader: -0.5 with mScale 1, where the line is at -0.4.
float SuggestionPopup::LayoutResourceHeader(float iCursor) {
    const float s = mScale;
    const float line = iCursor - 0.2f * s - 0.1f;
    const float count = static_cast<float>(mPriceIcons.size());
    for (size_t i = 0; i < mPriceIcons.size(); ++i) {
        // Columns are 0.3 apart and centred as a group, with a shift of 0.005: three entries stand
        // at -0.295, 0.005 and 0.305, a single one at 0.005.
        const float x = 0.3f * static_cast<float>(i) - 0.15f * (count - 1.0f) + 0.005f;
        mPriceIcons[i]->SetPosition({x, line + mPriceIcons[i]->bounds().extents.y + 0.006f, GuiDepth::Widget});
        TextMeshShadow& text = *mResourceValues[i];
        // The text is anchored at its middle, so lowering it by half its height puts its top on
        // the line.
        text.SetPosition({x, line - Height(&text) / 2.0f, GuiDepth::Widget});
    }
    return -0.5f * s;
}

void SuggestionPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    // Stops after the base's layout when Build got no strategy or root, and after Destroy, which
    // resets the header text.
    if (!mRoot || !mStrategy || !mHeaderText) return;
    const float s = mScale;
    const float width = ViewSize().x;
    // Laid out downwards from 0 first, then everything is lifted by half the content's height.
    float cursor = -0.1f * s;
    mHeaderText->SetPosition({0.0f, cursor, GuiDepth::Widget});
    cursor = mActiveSuggestionType == SuggestionStrategy::StrategyType::Resources ? LayoutResourceHeader(cursor) : LayoutCoinsHeader(cursor);
    if (!mSuggestingActionElements.empty()) cursor -= 0.08f * s;
    for (const auto& row : mSuggestingActionElements) {
        // Leaves a margin of 0.08 on either side of the rows.
        row->UpdateGuiPosition(width - 0.16f);
        // A row's root is at its middle, so half its height is taken before placing it and half
        // after. With mScale 1, a resource header and two rows 0.2 high, the centres are at -0.68
        // and -0.88 and the cursor ends at -1.005 after the bottom margin.
        cursor -= row->height() / 2.0f * s;
        row->SetPosition({0.0f, cursor, GuiDepth::Widget});
        cursor -= row->height() / 2.0f * s;
    }
    cursor -= 0.025f * s;
    const float height = -cursor;
    mContentSize = {width, height};

    // Lifting by half the height centres the content on the origin: at a height of 1.005 the
    // header moves from -0.1 to 0.4025. The lift is added to current positions, so a part must be
    // placed above in the same call, or it would climb with each layout. Its z is 0, which keeps
    // the depths.
    const glm::vec3 lift(0.0f, height / 2.0f, 0.0f);
    if (mCloseButton) {
        const glm::vec3 half = mCloseButton->bounds().extents;
        mCloseButton->SetPosition(glm::vec3(width / 2.0f - half.x - 0.02f * s, -half.y - 0.03f * s, GuiDepth::Widget) + lift);
    }
    mHeaderText->SetPosition(mHeaderText->position() + lift);
    // Both are null under a resource header, which has its amounts in mResourceValues instead.
    for (TextMeshShadow* text : {mRequiredText.get(), mValueText.get()}) {
        if (text) text->SetPosition(text->position() + lift);
    }
    for (const auto& text : mResourceValues) text->SetPosition(text->position() + lift);
    for (const auto& icon : mPriceIcons) icon->SetPosition(icon->position() + lift);
    for (const auto& row : mSuggestingActionElements) row->SetPosition(row->position() + lift);

    // This point is the upper right corner of the content, which now spans half its size to each
    // side of the origin.
    if (mBackplate) mBackplate->transform().SetPosition({width / 2.0f, height / 2.0f, GuiDepth::Backplate});
    SetBackplateSize(mContentSize);
}

void SuggestionPopup::UpdateScreen(float iDeltaTime) {
    // Lets the free chest's row count down its timer and bring its button back once charged.
    for (const auto& row : mSuggestingActionElements) row->Update(iDeltaTime);
}

void SuggestionPopup::Destroy() {
    // The rows' buttons leave the button set with the base's objects.
    GuiPopup::Destroy();
    mSuggestingActionElements.clear();
    mPriceIcons.clear();
    mResourceValues.clear();
    mHeaderText.reset();
    mRequiredText.reset();
    mValueText.reset();
}

}  // namespace grim
