/*
 * Builds the widgets once in the constructor, then only fills, shows and repositions them.
 * SetActiveSessionStats has to come before the screen is enabled, because OnEnable copies score
 * and distance at that moment, while coins and gems are polled in UpdateScreen. Touches pass
 * through GuiScreen to OnInputClick, which turns a ray into one of the callbacks given at
 * construction, a sound switch or a purchase through ShopManager. During the monster recharge step
 * of the tutorial, OnEnable also opens a popup that makes the player buy charges before going on.
 */
#include "game/screens/run/PauseGui.h"

#include <cstdlib>
#include <string>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/GameConfig.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextElement.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/ShopManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"

namespace grim {

namespace {

// Smaller z lies nearer the viewer: the dimmer stands at 0.1, the backplate at 0, labels and
// buttons at -0.05 and the corner counters at -0.1.
constexpr float TextDepth = -0.05f;
constexpr float CounterDepth = -0.1f;
constexpr const char* HiResFont = "Gui/Font/GOTHICB HiRes";
// The upper edge of the backplate after it has been placed.
constexpr float BackplateY = 0.045f;
// Free space kept beside the backplate. With its half width of 0.515 the layout needs 0.545 on
// each side before it has to shrink.
constexpr float NarrowMargin = 0.03f;
// The distance's purple, light enough to be read on the dark blue panel.
constexpr Color DistanceColor = Color::FromBytes(200, 160, 255, 255);

// Both bottom buttons are made here with the same size arguments. UpdateGuiPositions takes the
// height of their row from the menu button alone, so sizes that differ would break the shared
// line.
std::unique_ptr<GuiComplexButton> LabelButton(const Ref<SceneObject>& iRoot, ButtonTexture iTexture, const char* iTextKey) {
    auto label = std::make_shared<TextElement>(TextManager::GetText(iTextKey));
    label->SetScale(0.0115f);
    return GuiComplexButton::Create(iRoot, iTexture, 0.137f, GuiComplexButton::Elements{label}, 0.012f);
}

// Half the rendered extents, or zero for a missing object or renderer, so the layout sums still
// work and merely treat the item as having no size.
glm::vec3 HalfSize(const Ref<SceneObject>& iObject) {
    SceneObject* object = iObject.get();
    const Ref<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().extents : glm::vec3(0.0f);
}

void SetActive(const Ref<SceneObject>& iObject, bool iActive) {
    if (iObject) iObject->SetActive(iActive);
}

// OnEnable asks this twice: to open the purchase popup and to lock the exit button.
bool InMonsterRechargeStep() { return ProfileManager::tutorialState() == TutorialController::TutorialState::MonsterRecharge; }

// Once the highlight has gone: the HUD shows these when the run resumes.
void RebroadcastAfterRecharge() {
    TutorialController* tutorial = CommonObjects::tutorialController();
    if (!tutorial) return;
    using Overlays = TutorialOverlayGui;
    // The cleaner goes first, so that the message and the gesture sent after it are not cleared
    // along with the old overlays.
    tutorial->RebroadcastOverlay(std::make_shared<Overlays::OverlayCleaner>(0.0f));
    tutorial->RebroadcastOverlay(std::make_shared<Overlays::OverlayMessage>(TextManager::GetText("Tutorial_MutantRechargeAfterPause"), 0.0f));
    tutorial->RebroadcastOverlay(std::make_shared<Overlays::OverlayGesture>(Overlays::OverlayGesture::GestureType::MonsterBtnTap, 0.0f));
}

}  // namespace

PauseGui::PauseGui(RoadRunner*, RunSuperState&, std::function<void()> iContinue, std::function<void()> iExitToMenu,
                   std::function<void()> iDebugMode)
    : GuiScreen(InputMapClickPositionTolerance, false),
      mSwitchStateToRun(std::move(iContinue)),
      mSwitchStateToMainMenu(std::move(iExitToMenu)),
      mSwitchToDebugMode(std::move(iDebugMode)) {
    // The far plane stands a little behind the others' (1).
    CreateRig("Pause Gui", GuiCameraRig::Settings{.farClipPlane = 1.1f}, "Pause Root");
    // Leaving here keeps mRoot empty. OnEnable, ShowEnabled, UpdateScreen and UpdateGuiPositions
    // test mRoot before they touch a widget, so keep that test in any new method called from
    // outside.
    if (!CanBuild()) return;
    mRoot = screenRoot();
    mRoot->SetLayer(Layer);

    mMaskedBackgroundGO =
        GuiBuilders::AssamblePlaneObject(mRoot, 1.0f, GuiBuilders::DimmerTextureLocation, "Masked Background", ResourceUtils::MaterialType::Gui);
    mMaskedBackgroundGO->transform().SetPosition({0.0f, 0.0f, 0.1f});
    mBackgroundGO = GuiBuilders::CreateBackplate(mRoot, "Pause Backpalte", mBackgroundMesh);
    // If no mesh can be generated, the backplate keeps the one CreateBackplate gave it.
    if (auto mesh = GuiBuilders::GenerateCentredBackplateMesh(BackplateSize, "Generated Pause Backpalte Mesh")) {
        mBackgroundMesh->SetMesh(std::move(mesh));
    }

    mPausedText = CreateText(0.022f, HiResFont, Color::FromBytes(251, 212, 78, 255), TextAlignment::Center, TextAnchor::UpperCenter);
    if (mPausedText) mPausedText->SetText(TextManager::GetText("Pause_Header"));
    mScoreText = CreateText(0.023f, HiResFont, Color::FromBytes(255, 255, 255, 255), TextAlignment::Center, TextAnchor::MiddleCenter);
    mTutorialText =
        CreateText(0.01361737f, HiResFont, Color::FromBytes(255, 255, 255, 255), TextAlignment::Center, TextAnchor::MiddleCenter);
    if (mTutorialText) {
        mTutorialText->transform().SetLocalPosition({0.0f, 0.209f, -0.214f});
        mTutorialText->SetText(TextManager::GetText("Pause_InTutorial"));
    }
    mScoreHeaderText = CreateText(0.014f, {}, Color::FromBytes(166, 255, 71, 255), TextAlignment::Right, TextAnchor::MiddleRight);
    if (mScoreHeaderText) mScoreHeaderText->SetText(TextManager::GetText("Pause_NewScore"));
    mDistanceText = CreateText(0.0238f, {}, DistanceColor, TextAlignment::Center, TextAnchor::MiddleCenter);
    // Needed for the size tag that FormatDistance puts around the M; without it the tag would show
    // as plain text.
    if (mDistanceText) mDistanceText->SetRichText(true);
    mDistanceIcon =
        GuiBuilders::AssamblePlaneObject(mRoot, 0.11f, "Gui/Prorotype/Icons/Icon_Distance", "Pause Distance Icon", ResourceUtils::MaterialType::Gui);

    // Coins are shown with the potion icon.
    mCoinIconGO = GuiBuilders::AssamblePlaneObject(mRoot, 0.07f, "Gui/Prorotype/Icons/Icon_Potion", "Stats Indicator PotionIcon",
                                                   ResourceUtils::MaterialType::Gui);
    mCoinCounterTM = CreateText(GuiBuilders::DefaultTextScale, {}, Color::FromBytes(255, 255, 255, 255), TextAlignment::Left,
                                TextAnchor::LowerLeft);
    if (mCoinCounterTM) mCoinCounterTM->sceneObject().SetName("Stats Indicator CoinCountTM");
    mGemIconGO = GuiBuilders::AssamblePlaneObject(mRoot, 0.07f, "Gui/Prorotype/Icons/Icon_Gem", "Stats Indicator PotionIcon",
                                                  ResourceUtils::MaterialType::Gui);
    mGemCounterTM = CreateText(GuiBuilders::DefaultTextScale, {}, Color::FromBytes(255, 255, 255, 255), TextAlignment::Right,
                               TextAnchor::LowerRight);
    if (mGemCounterTM) mGemCounterTM->sceneObject().SetName("Stats Indicator CoinCountTM");

    // The decoration may be missing, so later uses test for it. It is placed behind the continue
    // button by the layout and is shown only once the recharge tutorial has been completed.
    mContinueGlowRaysGO = GuiBuilders::InstantiateDecoration(mRoot, GlowRaysLocation);
    if (mContinueGlowRaysGO) {
        mContinueGlowRaysGO->transform().SetLocalPosition(glm::vec3(0.0f));
        mContinueGlowRaysGO->transform().SetLocalScale({2.142154f, 0.5619634f, 1.311072f});
        if (Ref<MeshRenderer> renderer = mContinueGlowRaysGO->GetComponent<MeshRenderer>()) {
            if (renderer->material()) renderer->material()->SetFloat(ShaderProperty::Alpha(), 1.0f);
        }
    }

    // In other builds the button stays null, which is why showing, layout and tapping test it
    // first.
    if (ApplicationUtils::isDebugBuild()) {
        mDebugModeButton = GuiBuilders::LoadButton(mRoot, Scale * 0.125f, DebugButtonTextureLocation);
        buttons().Add("debug", *mDebugModeButton, [this] {
            if (mSwitchToDebugMode) mSwitchToDebugMode();
        });
    }
    mSoundButtons = std::make_unique<GuiSoundButtons>(mRoot);
    mExitToMenuButton = LabelButton(mRoot, ButtonTexture::Pink, "Button_MENU");
    mContinueButton = LabelButton(mRoot, ButtonTexture::OrangeSuperWide, "Button_CONTINUE");
    mMonsterIndicator = std::make_unique<PauseMonsterIndicatorGui>(mRoot);
    mMonsterIndicator->SetLocalPosition({-0.015f, -0.2323f, -0.1f});

    buttons().Add("continue", *mContinueButton, [this] { PressContinueButton(); });
    buttons().Add("menu", *mExitToMenuButton, [this] { PressExitButton(); });
    // The two sound switches are listed by name with empty actions; a real tap reaches them
    // through the Raycast call in OnInputClick.
    buttons().Add("music", mSoundButtons->musicSwitchButton(), [] {});
    buttons().Add("sound", mSoundButtons->soundSwitchButton(), [] {});
    UpdateGuiPositions();
}

PauseGui::~PauseGui() = default;

// Returns an empty reference if the text mesh could not be made. Callers check for that, and so
// must code that uses these fields later.
Ref<TextMesh> PauseGui::CreateText(float iScale, const std::string& iFont, const Color& iColor, TextAlignment iAlignment,
                                   TextAnchor iAnchor) {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(mRoot, iScale, iFont);
    if (!text) return text;
    text->SetColor(iColor);
    text->SetAlignment(iAlignment);
    text->SetAnchor(iAnchor);
    return text;
}

// Changing the statistics while the screen is showing updates the coins at the next UpdateScreen,
// but score and distance only at the next OnEnable.
void PauseGui::SetActiveSessionStats(std::shared_ptr<SessionStats> iSessionStats) { mActiveSessionStats = std::move(iSessionStats); }

void PauseGui::ProcessInput(const Touch& iTouch) { GuiScreen::ProcessInput(iTouch, InterpretedAction::None); }

std::string PauseGui::FormatScore(int iScore) {
    const std::string digits = std::to_string(iScore);
    // A minus sign is copied first and left out of the grouping, so -123 does not get a blank
    // between the sign and the first digit.
    const size_t first = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::string text = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        // A blank goes before a digit when the digits left, itself included, are a multiple of
        // three. For 1234567 that is at index 1 (six left) and index 4 (three left), giving "1 234
        // 567".
        if (i > first && (digits.size() - i) % 3 == 0) text.push_back(' ');
        text.push_back(digits[i]);
    }
    return text;
}

std::string PauseGui::FormatDistance(int iDistance) {
    std::string text = std::to_string(iDistance);
    text.append(" <size=22>M</size> ");
    return text;
}

void PauseGui::SetDisplayedScore(int iScore) {
    // The text is rebuilt only when the value changes. The stored value starts at -1, so a first
    // score of 0 is still written; distance, coins and gems work the same way.
    if (iScore == mDisplayedScore) return;
    mDisplayedScore = iScore;
    if (mScoreText) mScoreText->SetText(FormatScore(iScore));
}

void PauseGui::SetDisplayedDistance(int iDistance) {
    if (iDistance == mDisplayedDistance) return;
    mDisplayedDistance = iDistance;
    if (mDistanceText) mDistanceText->SetText(FormatDistance(iDistance));
}

void PauseGui::SetCoinDisplay(int iCoins) {
    if (iCoins == mLastDisplayedCoins) return;
    mLastDisplayedCoins = iCoins;
    if (mCoinCounterTM) mCoinCounterTM->SetText(std::to_string(iCoins));
}

void PauseGui::SetGemDisplay(int iGems) {
    if (iGems == mLastDisplayedGem) return;
    mLastDisplayedGem = iGems;
    if (mGemCounterTM) mGemCounterTM->SetText(std::to_string(iGems));
}

// Requires the GUI camera to exist; it is used here without a test.
Ray PauseGui::GetGuiRay(const glm::vec2& iScreenPoint) const { return mGuiCamera->ScreenPointToRay(glm::vec3(iScreenPoint, 0.0f)); }

void PauseGui::PressContinueButton() {
    // Ignored while the screen is disabled, so a late or scripted press cannot resume the run a
    // second time.
    if (enable() && mSwitchStateToRun) mSwitchStateToRun();
}

void PauseGui::PressExitButton() {
    if (!enable() || !mSwitchStateToMainMenu) return;
    // The callback holds this screen's pointer, so the screen has to outlive the popup. Nothing
    // changes state until the player confirms.
    PopupManager::Open<ConfirmationPopup>(mGuiCamera, TextManager::GetText("Popup_Pause_ExitToMenu"), [this] {
        if (mSwitchStateToMainMenu) mSwitchStateToMainMenu();
    });
}

void PauseGui::OnEnable() {
    if (!mRoot) return;
    // Without statistics the last shown score and distance stay. The distance is cut to whole
    // units, so 123.9 shows as 123.
    if (mActiveSessionStats) {
        SetDisplayedScore(mActiveSessionStats->totalScore());
        SetDisplayedDistance(static_cast<int>(mActiveSessionStats->distance));
    }
    const TutorialController* tutorial = CommonObjects::tutorialController();
    const bool inTutorial = tutorial && tutorial->enabled();
    // The tutorial text takes the place of the score, its header and the distance row, so exactly
    // one of the two groups is visible.
    SetActive(mTutorialText ? mTutorialText->sceneObject().ref() : Ref<SceneObject>(), inTutorial);
    SetActive(mDistanceIcon, !inTutorial);
    for (const Ref<TextMesh>* text : {&mScoreHeaderText, &mScoreText, &mDistanceText}) {
        if (*text) (*text)->sceneObject().SetActive(!inTutorial);
    }
    // Clears the glow left from an earlier pause in which the recharge tutorial was completed.
    SetActive(mContinueGlowRaysGO, false);
    mSoundButtons->UpdateState();
    // Refreshes the counters and the charge panel before the screen appears. The layout comes
    // after the texts are set because it measures the width of the distance text to centre its
    // row.
    Update(0.0f);
    UpdateGuiPositions();
    ShowEnabled(true);
    if (InMonsterRechargeStep()) InitializeMonsterRechargeTutorial();
    // The recharge step must not be left through the menu, so the exit button is disabled for it
    // and enabled again on any other pause.
    mExitToMenuButton->SetEnabled(!InMonsterRechargeStep());
}

void PauseGui::OnDisable() { ShowEnabled(false); }

void PauseGui::ShowEnabled(bool iEnable) {
    if (!mRoot) return;
    SetActive(mBackgroundGO, iEnable);
    mSoundButtons->SetEnabled(iEnable);
    if (mDebugModeButton) mDebugModeButton->SetEnabled(iEnable);
}

void PauseGui::UpdateScreen(float iDeltaTime) {
    if (!mRoot) return;
    // Coins are those of the current run, while gems come from the player's profile, so a gem
    // purchase made here shows up at the next update.
    if (mActiveSessionStats) SetCoinDisplay(mActiveSessionStats->coins);
    if (const PlayerProfile* profile = ProfileManager::profile()) SetGemDisplay(profile->gems);
    mMonsterIndicator->Update(iDeltaTime);
    // Must follow the panel's update, which can replace its buttons; otherwise the list would keep
    // names bound to old ones.
    SyncPanelButtons();
}

void PauseGui::SyncPanelButtons() {
    GuiComplexButton* buyOne = mMonsterIndicator->buyOneCharge();
    // A changed pointer means that the panel rebuilt or dropped its button. The old entry is
    // removed first, and a null button simply leaves the name unlisted. The remembered pointers
    // serve for comparison only and must not be dereferenced, as their button may be gone.
    if (buyOne != mListedBuyOne) {
        buttons().Remove("buyOne");
        if (buyOne) buttons().Add("buyOne", *buyOne, [] {});
        mListedBuyOne = buyOne;
    }
    GuiComplexButton* buyMax = mMonsterIndicator->buyMaxCharges();
    if (buyMax != mListedBuyMax) {
        buttons().Remove("buyMax");
        if (buyMax) buttons().Add("buyMax", *buyMax, [] {});
        mListedBuyMax = buyMax;
    }
}

void PauseGui::OnInputClick(const Ray& iRay) {
    // Every test runs whatever the earlier ones found; only a sound switch ends the tap.
    if (mContinueButton->Raycast(iRay)) PressContinueButton();
    // PressExitButton only opens the confirmation, so the tests after it still run on a live
    // screen.
    if (mExitToMenuButton->Raycast(iRay) && mSwitchStateToMainMenu) PressExitButton();
    if (mDebugModeButton && mDebugModeButton->Raycast(iRay) && mSwitchToDebugMode) mSwitchToDebugMode();
    if (mSoundButtons->Raycast(iRay)) return;
    Buy(mMonsterIndicator->RaycastBuyCharges(iRay));
}

// Receives None when the ray hit neither purchase button, and then does nothing. The purchase
// result is not needed here, since the counters and the panel are polled on the next update.
void PauseGui::Buy(PauseMonsterIndicatorGui::ButtonAction iAction) {
    switch (iAction) {
        case PauseMonsterIndicatorGui::ButtonAction::BuyOneCharge: ShopManager::TryPurchaseMonsterCharge(mGuiCamera); return;
        case PauseMonsterIndicatorGui::ButtonAction::BuyMaxCharges: ShopManager::TryPurchaseMaxMonsterCharges(mGuiCamera); return;
        case PauseMonsterIndicatorGui::ButtonAction::None: return;
    }
}

void PauseGui::UpdateGuiPositions() {
    if (!mRoot || !mGuiCamera) return;
    // The shrink for narrow screens at the end is applied to this same root. Resetting it first
    // keeps repeated layouts from shrinking the screen further each time and lets all positions
    // below be computed at full size.
    mRoot->transform().SetLocalScale(glm::vec3(1.0f));
    const glm::vec3 topLeft = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const glm::vec3 topRight = mGuiCamera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const glm::vec2 half = BackplateSize * 0.5f;
    // Read before the backplate moves: the first layout, made at construction, finds it lower.
    const float top = mBackgroundGO->transform().position().y + half.y;
    const float left = -half.x;
    // Once the backplate has been placed, later layouts find 0.045 + 0.56 = 0.605 here, which puts
    // the score at 0.245 and the distance row at 0.075.
    mLastLayoutTop = top;

    // The plane spans x and z, so the view's height goes into z. The corner coordinates are half
    // the view, hence the doubling, and 1% extra hides the edges.
    mMaskedBackgroundGO->transform().SetLocalScale(glm::vec3(topRight.x, 1.0f, topRight.y) * 2.0f * 1.01f);
    mBackgroundGO->transform().SetPosition({0.0f, BackplateY, 0.0f});
    const glm::vec2 lowerLeft(-half.x, BackplateY - half.y);

    const Bounds menu = mExitToMenuButton->bounds();
    // The buttons hang 0.01 below the backplate's lower edge at -0.515. The menu button is flush
    // with the left edge of the backplate and the continue button with the right one.
    const float buttonsY = lowerLeft.y - menu.extents.y - 0.01f;
    mExitToMenuButton->SetPosition({lowerLeft.x + menu.extents.x, buttonsY, TextDepth});
    mContinueButton->SetPosition({-lowerLeft.x - mContinueButton->bounds().extents.x, buttonsY, TextDepth});
    if (mContinueGlowRaysGO) mContinueGlowRaysGO->transform().SetLocalPosition(mContinueButton->localPosition());

    if (mPausedText) mPausedText->transform().SetPosition({0.0f, top - 0.03f, TextDepth});
    if (mScoreText) mScoreText->transform().SetPosition({0.0f, top - 0.36f, TextDepth});
    if (mScoreHeaderText) mScoreHeaderText->transform().SetPosition({0.35f, top - 0.27f, TextDepth});

    const float distanceY = top - 0.53f;
    const float iconWidth = HalfSize(mDistanceIcon).x * 2.0f;
    const float textWidth = GuiBuilders::RenderedSize(mDistanceText).x;
    // Centres icon, gap and text as one row. With an icon 0.11 wide and a text 0.29 wide the row
    // is 0.41 long: it starts at -0.205, the icon's centre is at -0.15 and the text's at 0.06.
    const float start = -(iconWidth + 0.01f + textWidth) / 2.0f;
    mDistanceIcon->transform().SetPosition({start + iconWidth / 2.0f, distanceY + 0.01f, TextDepth});
    if (mDistanceText) mDistanceText->transform().SetPosition({start + iconWidth + 0.01f + textWidth / 2.0f, distanceY, TextDepth});

    mSoundButtons->SetMusicButtonPosition({left + 0.03f, top - 0.12f, TextDepth});
    mSoundButtons->SetSoundButtonPosition({left + 0.03f, top - 0.26f, TextDepth});
    if (mDebugModeButton) mDebugModeButton->SetPosition({left + 0.03f, top - 0.40f, TextDepth});

    const float narrowEdge = half.x + NarrowMargin;
    if (topRight.x < narrowEdge) {
        // On a view with a half width of 0.436 the scale is 0.436 / 0.545 = 0.8, which brings the
        // backplate and its margin exactly inside. The dimmer is a child of the root and shrinks
        // too, so it is enlarged threefold to go on covering the view.
        mRoot->transform().SetLocalScale(mRoot->transform().localScale() * (topRight.x / narrowEdge));
        mMaskedBackgroundGO->transform().SetLocalScale(mMaskedBackgroundGO->transform().localScale() * 3.0f);
    }

    // The counters are placed after the shrink, as they belong to the corners of the view:
    // positions set before it would be pulled towards the centre.
    const glm::vec3 coinHalf = HalfSize(mCoinIconGO);
    mCoinIconGO->transform().SetPosition({topLeft.x + coinHalf.x + 0.02f, topLeft.y - 0.077f, CounterDepth});
    if (mCoinCounterTM) {
        // The icon's left edge is 0.02 from the border and the text starts 0.015 after the icon,
        // slightly below its lower edge. The gem counter mirrors this on the right, where its text
        // grows leftwards.
        mCoinCounterTM->transform().SetPosition(
            {topLeft.x + coinHalf.x * 2.0f + 0.035f, mCoinIconGO->transform().position().y - coinHalf.y - 0.004f, CounterDepth});
    }
    const glm::vec3 gemHalf = HalfSize(mGemIconGO);
    mGemIconGO->transform().SetPosition({topRight.x - gemHalf.x - 0.02f, topRight.y - 0.077f, CounterDepth});
    if (mGemCounterTM) {
        mGemCounterTM->transform().SetPosition(
            {topRight.x - gemHalf.x * 2.0f - 0.035f, mGemIconGO->transform().position().y - gemHalf.y - 0.004f, CounterDepth});
    }
}

void PauseGui::InitializeMonsterRechargeTutorial() {
    CastleManager::Price price;
    // The price covers all five charges even if the player already owns some, so it is enough for
    // the worst case of starting with none.
    price.gems = GameConfig::MonsterChargeGemPrice * TutorialCharges;
    std::vector<CastleManager::PriceConstructor> missing;
    if (!ShopManager::CheckCanAffordPrice(price, missing, ShopManager::PriceCheck::AllValues)) {
        // Whatever the player lacks for that price is passed on to the profile, so that the forced
        // purchases can be paid for; the update then shows the new gem count behind the popup.
        ProfileManager::SaveResources(missing);
        Update(0.0f);
    }
    RoadRunner* runner = CommonObjects::runnerController();
    // With enough charges there is nothing left to buy and the popup's closing condition would
    // already be met, so it is not opened.
    if (runner && runner->monsterComponent().charges() >= TutorialCharges) {
        Log::Error("Pause Gui: Max Monster charges while trying to start monster charge tutorial in pause. This should not happen.");
        return;
    }
    TutorialInteractWithElementPopup& popup = PopupManager::Open<TutorialInteractWithElementPopup>(
        mGuiCamera, 0.8f, TextManager::GetText("PopUp_TutorialPauseMonsterCharge"), [] { RebroadcastAfterRecharge(); }, 1.0f, 1.2f);
    // The purchase callback outlives this method, so it captures a pointer to the popup by value
    // and can close it later.
    TutorialInteractWithElementPopup* shown = &popup;
    popup.AnimatePosition(*mMonsterIndicator, TutorialPanelPosition)
        .ReactToRaycast(
            [this](const Ray& iRay) {
                // Only the single-charge button counts as the expected tap; a hit on the other
                // purchase button is not accepted during this step.
                return mMonsterIndicator->RaycastBuyCharges(iRay) == PauseMonsterIndicatorGui::ButtonAction::BuyOneCharge;
            },
            [this, shown] {
                // Runs once for each accepted tap. A failed purchase closes the popup, so the
                // player is not held in a step that cannot be finished.
                if (!ShopManager::TryPurchaseMonsterCharge(mGuiCamera)) {
                    Log::Error("Pause Gui: Unable to purchase monster charge during tutorial. This should not happen.");
                    shown->Shutdown();
                }
                // The popup holds the game: the screen is not updated behind it.
                Update(0.0f);
                RoadRunner* player = CommonObjects::runnerController();
                // The popup stays until the target is reached. If a purchase adds one charge, a
                // player starting with 3 taps twice: 4 keeps it open, 5 closes it and lights up
                // the continue button.
                if (player && player->monsterComponent().charges() >= TutorialCharges) {
                    shown->Shutdown();
                    SetActive(mContinueGlowRaysGO, true);
                }
            });
}

}  // namespace grim
