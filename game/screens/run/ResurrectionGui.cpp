/*
 * Presents a timed offer to resurrect the runner for gems, with a free token or by watching a
 * rewarded video. Start stores the terms and enables the screen; OnEnable resets the clocks,
 * brings buttons and texts in line with the terms and starts the appearance animation.
 * UpdateScreen plays that animation first and runs the countdown afterwards, refreshing the
 * buttons as video availability changes. Presses, the back button and the end of the countdown
 * leave through callback lists such as ResurrectRunner and ReturnToMenu, so the resurrection
 * itself and the closing are up to their handlers.
 */
#include "game/screens/run/ResurrectionGui.h"

#include <algorithm>
#include <string>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/InputDeviceBackButton.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/IconElement.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextElement.h"
#include "game/framework/states/CommonObjects.h"
#include "game/player/Challenge.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/AdController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialInteractWithElementPopup.h"

namespace grim {

namespace {

constexpr const char* HiResFont = "Gui/Font/GOTHICB HiRes";
constexpr float TextDepth = -0.1f;
// Slightly nearer the viewer than the texts at -0.1; the backplate lies behind both at 0.1.
constexpr float ButtonDepth = -0.12f;
constexpr float ButtonSize = 0.136f;
constexpr float ButtonSpacing = 0.012f;
// Applied to the header and subheader when no charge reward is shown and the lower part of the
// backplate is empty.
constexpr float GrownHeaderScale = 1.3f;
// A challenge has to exceed this completion to be shown; one at exactly 0.01 is left out.
constexpr float ChallengeMinimumCompletion = 0.01f;

// Built once: clip names beyond the short-string room would allocate at every offer.
const std::string SpawnSound = "GUI_ResurrectionSpawn";
const std::string ChallengeRowSound = "menu-progress-woosh1";

// The scale multiplies the text's own starting scale, whereas CreatePlainText hands its scale to
// the builder as it is.
std::unique_ptr<TextMeshShadow> CreateShadowText(const Ref<SceneObject>& iParent, const std::string& iFont, const char* iKey,
                                                 TextAnchor iAnchor, float iScale) {
    auto text = std::make_unique<TextMeshShadow>(iFont);
    text->SetParent(iParent);
    text->SetLayer(ResurrectionGui::Layer);
    text->SetText(TextManager::GetText(iKey));
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(iAnchor);
    text->SetLocalPosition(glm::vec3(0.0f));
    text->SetLocalScale(text->localScale() * iScale);
    return text;
}

// Returns a null reference when the text mesh could not be created, which is why the users of
// mSubHeader and mGetText test them first.
Ref<TextMesh> CreatePlainText(const Ref<SceneObject>& iParent, const char* iKey, TextAnchor iAnchor, float iScale, const Color& iColor) {
    Ref<TextMesh> text = GuiBuilders::CreateTextMesh(iParent, iScale, HiResFont);
    if (!text) return text;
    text->SetText(TextManager::GetText(iKey));
    text->SetAlignment(TextAlignment::Center);
    text->SetAnchor(iAnchor);
    text->SetColor(iColor);
    return text;
}

// Gives the layout something to compute with in any case: a missing renderer yields zero-sized
// bounds at the object's position, and a missing object yields zero-sized bounds at the origin.
Bounds RendererBounds(const Ref<SceneObject>& iObject) {
    SceneObject* object = iObject.get();
    const Ref<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds() : Bounds(object ? object->transform().position() : glm::vec3(0.0f), glm::vec3(0.0f));
}

// Changes alpha alone, so the text keeps the colour it was created with.
void SetTextAlpha(const Ref<TextMesh>& iText, float iAlpha) {
    if (!iText) return;
    Color color = iText->color();
    color.a = iAlpha;
    iText->SetColor(color);
}

void SetMaterialAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (iRenderer && iRenderer->material()) iRenderer->material()->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

bool InResurrectionStep() { return ProfileManager::tutorialState() == TutorialController::TutorialState::Resurrection; }

}  // namespace

// When the rig cannot be built the constructor stops early and mRoot stays null. OnEnable,
// UpdateScreen and UpdateGuiPositions test mRoot for that reason, as the members created below
// would be null too.
ResurrectionGui::ResurrectionGui() : GuiScreen(InputMapClickPositionTolerance, false) {
    CreateRig("Resurrection Gui", GuiCameraRig::Settings{}, "Gui Resurrection Root");
    if (!CanBuild()) return;
    mRoot = screenRoot();
    mAnimationBackgroundScaleX = CurveConfig::LoadCurveConfig("Gui/Prorotype/Resurrection Gui/Animation_BackplateScaleX");
    mAnimationBackgroundScaleY = CurveConfig::LoadCurveConfig("Gui/Prorotype/Resurrection Gui/Animation_BackplateScaleY");
    mAnimationObjectsAlpha = CurveConfig::LoadCurveConfig("Gui/Prorotype/Resurrection Gui/Animation_ObjectsAlpha");
    mAnimationButtonAlpha = CurveConfig::LoadCurveConfig("Gui/Prorotype/Resurrection Gui/Animation_ButtonAlpha");

    mBackplate = GuiBuilders::AssamblePlaneObject(mRoot, mScale * BackplateScale, "Gui/Prorotype/Resurrection Gui/Gui Resurrection Backplate",
                                                  "Gui Resurrection Backplate", ResourceUtils::MaterialType::Gui);
    // Taken before any animation touches the plane. The animation multiplies this value by its
    // curves and the layout restores it, so neither builds on an already altered scale.
    mOriginalBackplateScale = mBackplate->transform().localScale();
    mTimerGui = std::make_unique<ResurrectionTimerGui>(mRoot);
    mTextRoot = GuiBuilders::CreateObject(mRoot, "Text Root");
    mEnergyPlusPicture = GuiBuilders::AssamblePlaneObject(mTextRoot, mScale * 0.11f, "Gui/Prorotype/Resurrection Gui/Gui EnergyPlus",
                                                          "Gui Resurrection EnergyPlus Picture", ResourceUtils::MaterialType::GuiAlpha);
    mEnergyPlusRenderer = mEnergyPlusPicture->GetComponent<MeshRenderer>();
    mHeader = CreateShadowText(mTextRoot, HiResFont, "Resurrection_Resurrect", TextAnchor::UpperCenter, 0.014f);
    mHeaderOriginalScale = mHeader->localScale();
    mSubHeader = CreatePlainText(mTextRoot, "Resurrection_ContinueRun", TextAnchor::UpperCenter, 0.00775f, Color::FromBytes(254, 211, 80, 255));
    if (mSubHeader) mSubHeaderOriginalScale = mSubHeader->transform().localScale();
    mGetText = CreatePlainText(mTextRoot, "Resurrection_Get", TextAnchor::LowerCenter, 0.013f, Color::FromBytes(107, 227, 76, 255));
    mChallengesHeader = CreateShadowText(mRoot, {}, "Resurrection_AlmoustThere", TextAnchor::MiddleCenter, 0.025f);
    mChallengesHeader->SetEnable(false);
    mChallengeDisplays = std::make_unique<PreparedChallengeDisplays>(mRoot);

    mMenuButton = std::make_unique<GuiButton>(mRoot);
    mMenuButton->SetButtonName("Gui Resurrection Menu Button");
    mMenuButton->SetLayer(Layer);
    mMenuButton->SetMaterial(ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::GuiAlpha));
    mMenuButton->SetTexture(ResourceUtils::LoadTexture("Gui/Prorotype/Buttons/Button_Close_Inactive"));
    mMenuButton->SetLocalPosition(glm::vec3(-0.21f, -0.506f, 0.0f) * mScale);
    mMenuButton->SetSize(0.15f);
    if (mMenuButton->material()) mMenuButton->material()->SetFloat(ShaderProperty::Alpha(), 1.0f);
    // The registered action and the ray test in OnInputClick lead to the same method, so both ways
    // of pressing share its checks.
    buttons().Add("close", *mMenuButton, [this] { PressMenuButton(); });
    // Has to come last, because the layout uses the backplate, timer, menu button and challenge
    // displays without testing them for null. The resurrect button does not exist yet and is
    // skipped.
    UpdateGuiPositions();
}

ResurrectionGui::~ResurrectionGui() = default;

void ResurrectionGui::Raise(CallbackList<>& ioEvent) {
    if (!ioEvent.Empty()) ioEvent.Raise();
}

// The terms are stored before the screen is enabled, because OnEnable reads them to build the
// resurrect button and to show or hide the charge reward.
void ResurrectionGui::Start(int iPrice, bool iRewardWithCharge, bool iHasFreeToken) {
    mResurrectionPrice = iPrice;
    mShowChargeReward = iRewardWithCharge;
    mHasFreeToken = iHasFreeToken;
    SetEnable(true);
}

// Needs an ad controller, a loaded video and somebody listening for the press. UpdateScreen asks
// again on each update, so the watch button can appear or go away while the offer is open.
bool ResurrectionGui::VideoOffered() const {
    AdController* ads = CommonObjects::adController();
    return ads && ads->isRewardedVideoAvailable() && !ResurrectWithRV.Empty();
}

// Prepares a fresh offer on objects kept from the previous one. The order matters: the buttons and
// the challenge row are settled before UpdateGuiPositions measures and places them, and that runs
// before the animation starts scaling the backplate.
void ResurrectionGui::OnEnable() {
    if (!mRoot) return;
    mChallengesAnimation = 0.0f;
    // Settled first, as the width of the resurrect button depends on whether the watch button
    // stands beside it.
    SetWatchRVButtonEnabled(VideoOffered());
    // Still needed after the line above, which returns at once when video availability is
    // unchanged, although the price or the free token may differ from the last offer.
    UpdateResurrectionButton();
    if (mGetText) mGetText->sceneObject().SetActive(mShowChargeReward);
    mEnergyPlusPicture->SetActive(mShowChargeReward);
    DisplayChallenges();
    mTimerGui->SetDisplayedTime(Timeout);
    UpdateGuiPositions();
    mAnimationTimer = 0.0f;
    mTimer = 0.0f;
    mAnimationActive = true;
    SoundSystem::PlayAudioClipGroup(SpawnSound, 1.0f);
}

void ResurrectionGui::UpdateScreen(float iDeltaTime) {
    if (!mRoot) return;
    // The countdown stands still during the appearance, so the player gets the full time once the
    // offer is completely visible.
    if (mAnimationActive) {
        UpdateAnimation(iDeltaTime);
    } else {
        UpdateTimer(iDeltaTime);
    }
    // Within the update, so the countdown's end and the key may both ask in one frame (the session
    // ends once); neither cuts the frame short.
    if (mMenuButton->enabled() && InputDeviceBackButton::isPressed()) {
        // The press is consumed before the event is raised, so it is already used up when the
        // handlers run.
        InputDeviceBackButton::ConsumePress();
        Raise(ReturnToMenu);
    }
    mTimerGui->Update(iDeltaTime);
    mChallengesAnimation += iDeltaTime;
    GuiChallengeDisplay* row = mChallengeDisplays ? mChallengeDisplays->shown() : nullptr;
    // The row holds still until twice DisplayChallengesAfterCompletion has passed since the screen
    // was enabled. This clock also runs during the appearance, unlike the countdown.
    if (row && 2.0f * DisplayChallengesAfterCompletion < mChallengesAnimation) row->Update(iDeltaTime);
    SetWatchRVButtonEnabled(VideoOffered());
    UpdateResurrectionButton();
}

float ResurrectionGui::Curve(const std::optional<AnimationCurve>& iCurve, float iTime) const {
    // A missing curve (logged by its loader) shows the offer as it ends.
    return iCurve ? iCurve->Evaluate(iTime) : 1.0f;
}

// Time is normalised to the appearance duration, so the curves are read from 0 to 1. The last step
// runs before the flag is cleared and lands a little above 1, for example at 1.02 after a late
// frame.
void ResurrectionGui::UpdateAnimation(float iDeltaTime) {
    mAnimationTimer += iDeltaTime;
    const float t = mAnimationTimer / AnimationAppearanceTime;
    const float sx = Curve(mAnimationBackgroundScaleX, t);
    const float sy = Curve(mAnimationBackgroundScaleY, t);
    // The plane lies in its local x-z plane: its height follows z.
    mBackplate->transform().SetLocalScale({sx * mOriginalBackplateScale.x, 1.0f, sy * mOriginalBackplateScale.z});
    mTextRoot->transform().SetLocalScale({sx, sy, 1.0f});
    // Must follow the scaling above: the texts are placed from the backplate's current bounds, so
    // they travel with its edges as it grows.
    UpdateTextPosition();
    SetResurrectionObjectsTransparency(Curve(mAnimationObjectsAlpha, t));
    const float a = Curve(mAnimationButtonAlpha, t);
    mTimerGui->SetTransparency(a);
    if (mMenuButton->material()) mMenuButton->material()->SetFloat(ShaderProperty::Alpha(), a);
    mChallengesHeader->SetAlpha(a);
    if (mResurrectionButton) mResurrectionButton->SetTransparency(a);
    if (mWatchButton) mWatchButton->SetTransparency(a);
    if (mAnimationTimer > AnimationAppearanceTime) {
        mAnimationActive = false;
        // Opened after the appearance because the popup animates the resurrect button, which has
        // by now reached its final alpha. OnEnable has created that button, so it can be
        // dereferenced there.
        if (InResurrectionStep()) InitializeResurrectionTutorial();
    }
}

// Counts up and shows the remainder. The offer ends when the remainder falls to CountdownCloseAt,
// not necessarily at zero. The timer keeps running after the event, so it is raised again on later
// updates while the screen stays enabled.
void ResurrectionGui::UpdateTimer(float iDeltaTime) {
    if (!enable()) return;
    mTimer += iDeltaTime;
    mTimerGui->SetDisplayedTime(Timeout - mTimer);
    if (Timeout - mTimer <= CountdownCloseAt) Raise(ReturnToMenu);
}

// The value is used as alpha: 1 is fully visible and 0 invisible. Clamping comes before the
// comparison, so a curve that overshoots to 1.08 counts as 1 and causes no further writes once 1
// is set.
void ResurrectionGui::SetResurrectionObjectsTransparency(float iTransparency) {
    const float value = std::clamp(iTransparency, 0.0f, 1.0f);
    if (value == mResurrectionObjectsTransparency) return;
    mResurrectionObjectsTransparency = value;
    mHeader->SetAlpha(value);
    SetTextAlpha(mSubHeader, value);
    SetTextAlpha(mGetText, value);
    SetMaterialAlpha(mEnergyPlusRenderer, value);
}

// Creates or destroys the watch button when the availability changes; repeated calls with the same
// value cost one comparison, which lets UpdateScreen call it freely.
void ResurrectionGui::SetWatchRVButtonEnabled(bool iEnabled) {
    if (iEnabled == mWatchRVButtonEnabled) return;
    // Stored before UpdateResurrectionButton runs below, since that method reads it to choose
    // between the compact and the extended width.
    mWatchRVButtonEnabled = iEnabled;
    if (iEnabled) {
        auto label = std::make_shared<TextElement>(TextManager::GetText("Button_WATCH"));
        label->SetScale(0.01f);
        mWatchButton = GuiComplexButton::Create(mRoot, ButtonTexture::BlueExtraWide, ButtonSize, true,
                                                {label, std::make_shared<IconElement>(IconElement::IconType::Movie)}, ButtonSpacing);
        buttons().Add("watch", *mWatchButton, [this] { PressVideoButton(); });
    } else {
        // Unregistered before it is destroyed, because the entry was added with a reference to
        // this very button.
        buttons().Remove("watch");
        if (mWatchButton) mWatchButton->Destroy();
        mWatchButton.reset();
    }
    UpdateResurrectionButton();
    UpdateGuiPositions();
}

// Rebuilds the resurrect button when its width, price or free state no longer matches what is
// displayed. A button is not edited in place: if the price goes from 10 to 20, the old one is
// unregistered and destroyed and a new one takes its name. With nothing changed it returns before
// touching anything.
void ResurrectionGui::UpdateResurrectionButton() {
    const ResurrectButtonState wanted = mWatchRVButtonEnabled ? ResurrectButtonState::Compact : ResurrectButtonState::Extended;
    if (mResurrectionButton && wanted == mResurrectButtonState && mResurrectionPrice == mResurrectButtonDisplayedPrice &&
        mHasFreeToken == mResurrectButtonFree) {
        return;
    }
    buttons().Remove("resurrect");
    if (mResurrectionButton) mResurrectionButton->Destroy();
    // These three record what the new button shows and are what the test at the top compares
    // against on the next call.
    mResurrectButtonDisplayedPrice = mResurrectionPrice;
    mResurrectButtonState = wanted;
    mResurrectButtonFree = mHasFreeToken;
    GuiComplexButton::Elements elements;
    // A free token replaces both the gem icon and the price with a single label.
    if (mHasFreeToken) {
        elements.push_back(std::make_shared<TextElement>(TextManager::GetText("Button_FREE")));
    } else {
        elements.push_back(std::make_shared<TextElement>(TextManager::GetText("Button_SAVEME")));
        elements.push_back(std::make_shared<IconElement>(IconElement::IconType::Gem));
        auto price = std::make_shared<TextElement>(std::to_string(mResurrectionPrice));
        price->SetScale(0.013f);
        price->SetAllowRescale(false);
        price->SetPositionAdjustment({-0.01f, 0.0f, 0.0f});
        elements.push_back(price);
    }
    mResurrectionButton = GuiComplexButton::Create(
        mRoot, wanted == ResurrectButtonState::Compact ? ButtonTexture::GreenExtraWide : ButtonTexture::GreenExtraSuperWide, ButtonSize, true,
        elements, ButtonSpacing);
    buttons().Add("resurrect", *mResurrectionButton, [this] { PressResurrectButton(); });
    UpdateGuiPositions();
}

// Places everything relative to the backplate at its full size. The texts are handled by
// UpdateTextPosition, which the animation also calls alone.
void ResurrectionGui::UpdateGuiPositions() {
    if (!mRoot) return;
    mBackplate->transform().SetPosition({0.003f, -0.54f, 0.1f});
    // Restored before measuring, or a layout made during the animation would place the buttons and
    // the timer around a half-grown backplate.
    mBackplate->transform().SetLocalScale(mOriginalBackplateScale);
    const Bounds backplate = RendererBounds(mBackplate);
    const float y = mBackplate->transform().position().y;
    UpdateTextPosition();
    mMenuButton->SetPosition({backplate.max().x - 0.02f, y + backplate.extents.y - 0.01f, -0.1f});
    if (mResurrectionButton) {
        const glm::vec3 half = mResurrectionButton->bounds().extents;
        // Puts the top edge of the buttons on the backplate's bottom edge. With a backplate half
        // height of 0.2 and a button half height of 0.06 the row is at -0.54 - 0.2 - 0.06 = -0.8,
        // and the buttons reach up to -0.74.
        const float rowY = y - backplate.extents.y - half.y;
        if (mWatchButton) {
            // Both positions use the resurrect button's half width, so the pair mirrors around x =
            // 0. With equally wide buttons the gap is 0.012.
            mWatchButton->SetPosition({half.x + 0.006f, rowY, ButtonDepth});
            mResurrectionButton->SetPosition({-0.006f - half.x, rowY, ButtonDepth});
        } else {
            mResurrectionButton->SetPosition({0.0f, rowY, ButtonDepth});
        }
    }
    mTimerGui->SetLocalPosition({-backplate.extents.x + 0.06f, y + backplate.extents.y - 0.011f, -0.1f});
    // The header and the row are placed just when a challenge is shown, so DisplayChallenges has
    // to run before this layout.
    if (GuiChallengeDisplay* row = mChallengeDisplays->shown()) {
        mChallengesHeader->SetPosition({0.0f, 0.7f, 0.0f});
        row->SetLocalPosition({0.0f, 0.5f, 0.0f});
    }
}

// Places the texts from the backplate's current bounds, whether at rest or in the middle of the
// animation. Scales are computed from the stored originals, so calling it on each animation step
// does not let them accumulate.
void ResurrectionGui::UpdateTextPosition() {
    const Bounds backplate = RendererBounds(mBackplate);
    const float y = mBackplate->transform().position().y;
    mTextRoot->transform().SetPosition({0.0f, y, TextDepth});
    const float grow = mShowChargeReward ? 1.0f : GrownHeaderScale;
    mHeader->SetLocalScale(mHeaderOriginalScale * grow);
    if (mSubHeader) mSubHeader->transform().SetLocalScale(mSubHeaderOriginalScale * grow);
    // Hangs the header from the backplate's top edge. The enlarged header, used without a charge
    // reward, sits another 0.02 lower.
    mHeader->SetPosition({0.0f, y + backplate.extents.y - 0.016f - (mShowChargeReward ? 0.0f : 0.02f), TextDepth});
    // Follows the header's lower edge, so the header must already have its final scale and
    // position.
    if (mSubHeader) mSubHeader->transform().SetPosition({0.0f, mHeader->bounds().min().y + 0.004f, TextDepth});
    const float textWidth = GuiBuilders::RenderedSize(mGetText).x;
    const float pictureWidth = RendererBounds(mEnergyPlusPicture).size().x;
    // Half the width of the "get" text and the energy picture taken as one group. With a text
    // width of 0.3 and a picture width of 0.1 this is 0.21: the text is centred at -0.06 and spans
    // -0.21 to 0.09, the picture is centred at 0.15 and starts at 0.1.
    const float half = (textWidth + pictureWidth + 0.02f) / 2.0f;
    const float bottom = y - backplate.extents.y;
    if (mGetText) mGetText->transform().SetPosition({textWidth / 2.0f - half, bottom + 0.028f, TextDepth});
    mEnergyPlusPicture->transform().SetPosition({textWidth / 2.0f, bottom + 0.074f, TextDepth});
}

// Picks the unfinished challenge closest to completion. Among equal completions the smaller target
// wins: with two at 0.5 and targets of 100 and 50, the second is chosen. Returns null for a
// missing list or when nothing qualifies. The result is a plain pointer into the list's shared
// objects and does not keep the challenge alive.
const Challenge* ResurrectionGui::ChallengeToDisplay(const ChallengeController::Challenges& iChallenges) {
    if (!iChallenges) return nullptr;
    // The first of the best: ties keep the list's order.
    const Challenge* best = nullptr;
    for (const std::shared_ptr<Challenge>& challenge : *iChallenges) {
        // Written as a negated comparison, so a completion that is not a number is rejected as
        // well.
        if (!challenge || challenge->completed || !(challenge->completion() > ChallengeMinimumCompletion)) continue;
        if (!best || challenge->completion() > best->completion() ||
            (challenge->completion() == best->completion() && challenge->targetValue < best->targetValue)) {
            best = challenge.get();
        }
    }
    return best;
}

const std::vector<std::unique_ptr<GuiChallengeDisplay>>& ResurrectionGui::preparedChallengeDisplays() const {
    // A static empty list, so that the returned reference stays valid when the screen was not
    // built.
    static const std::vector<std::unique_ptr<GuiChallengeDisplay>> none;
    return mChallengeDisplays ? mChallengeDisplays->displays() : none;
}

// Hands the active challenges to the displays ahead of an offer. Without displays, a controller or
// a list it does nothing.
void ResurrectionGui::PrepareChallengeDisplays() {
    const ChallengeController* controller = CommonObjects::challengeController();
    if (!mChallengeDisplays || !controller) return;
    if (const ChallengeController::Challenges& active = controller->activeChallenges()) mChallengeDisplays->Prepare(*active);
}

void ResurrectionGui::DisplayChallenges() {
    // Hidden first, so the row of the previous offer does not remain when no challenge qualifies
    // this time.
    mChallengeDisplays->Hide();
    const ChallengeController* controller = CommonObjects::challengeController();
    mDisplayedChallengeSource = controller ? ChallengeToDisplay(controller->activeChallenges()) : nullptr;
    if (mDisplayedChallengeSource) {
        mChallengeDisplays->Show(*mDisplayedChallengeSource, true);
        SoundSystem::PlayAudioClip(ChallengeRowSound, 1.0f);
    }
    mChallengesHeader->SetEnable(mDisplayedChallengeSource != nullptr);
}

void ResurrectionGui::ProcessInput(const Touch& iTouch) { GuiScreen::ProcessInput(iTouch, InterpretedAction::None); }

// Tests the buttons in a fixed order and stops at the first hit, so one click leads to one action
// at most.
void ResurrectionGui::OnInputClick(const Ray& iRay) {
    // The first button hit answers, during the appearance as well.
    if (mResurrectionButton && mResurrectionButton->Raycast(iRay)) {
        PressResurrectButton();
    } else if (mMenuButton->Raycast(iRay)) {
        PressMenuButton();
    } else if (mWatchButton && mWatchButton->Raycast(iRay)) {
        PressVideoButton();
    }
}

// A press on a disabled screen is ignored. A free token goes out through its own event, so the
// handler can tell it from a paid resurrection.
void ResurrectionGui::PressResurrectButton() {
    if (!enable()) return;
    Raise(mHasFreeToken ? FreeResurrect : ResurrectRunner);
}

// The empty list is checked here as well, so a press that nobody handles does not restart the
// countdown.
void ResurrectionGui::PressVideoButton() {
    if (!enable() || ResurrectWithRV.Empty()) return;
    ResurrectWithRV.Raise();
    // Gives the player the full countdown again after the video was requested.
    mTimer = 0.0f;
}

void ResurrectionGui::PressMenuButton() {
    if (enable()) Raise(ReturnToMenu);
}

// Opens a popup that points at the resurrect button and waits for a hit on it. The callbacks
// capture this screen, so it has to outlive the popup.
void ResurrectionGui::InitializeResurrectionTutorial() {
    TutorialInteractWithElementPopup& popup = PopupManager::Open<TutorialInteractWithElementPopup>(
        mGuiCamera, 0.0f, TextManager::GetText("PopUp_TutorialResurrection"),
        [this] {
            // The resurrection is a substate switch made in popup mode; the overlays reach the HUD after it.
            Raise(ResurrectRunner);
            // The tutorial step moves on even when no tutorial controller is present; just the
            // closing message depends on one.
            ProfileManager::SetTutorialState(TutorialController::TutorialState::Shop);
            if (TutorialController* tutorial = CommonObjects::tutorialController()) {
                tutorial->RebroadcastOverlay(std::make_shared<TutorialOverlayGui::OverlayCleaner>(0.0f));
                tutorial->RebroadcastOverlay(
                    std::make_shared<TutorialOverlayGui::OverlayMessage>(TextManager::GetText("Tutorial_ResurrectionEnd"), 0.0f));
            }
        },
        1.0f, 1.2f);
    TutorialInteractWithElementPopup* shown = &popup;
    // The hit test reads mResurrectionButton anew for each ray, so it follows a button that was
    // rebuilt in the meantime. A hit shuts the popup down.
    popup.AnimatePosition(*mResurrectionButton, TutorialButtonPosition)
        .AnimateScale(*mResurrectionButton, 1.2f)
        .AnimateGlow(glm::vec3(0.0f), TutorialInteractWithElementPopup::GlowType::Cloud, 1.0f)
        .ReactToRaycast([this](const Ray& iRay) { return mResurrectionButton && mResurrectionButton->Raycast(iRay); },
                        [shown] { shown->Shutdown(); });
}

// Writes the key in both cases, with null as its value while the screen is disabled, so a reader
// can tell "no offer" from an offer with a price of 0.
void ResurrectionGui::WriteReport(JsonWriter& ioWriter) const {
    ioWriter.Key("resurrection");
    if (!enable()) {
        ioWriter.Null();
        return;
    }
    ioWriter.BeginObject();
    ioWriter.Key("price").Value(mResurrectionPrice);
    ioWriter.Key("displayedTime").Value(mTimerGui ? mTimerGui->displayedTime() : 0);
    ioWriter.EndObject();
}

}  // namespace grim
