/*
 * Runs the screen after a run: it counts distance, coins and resources into the score, shows the
 * run's challenges with their keys, and then leaves for the place the player chose. OnEnable
 * builds rows and icons from mSessionStats, which must be set beforehand, and OnDisable takes them
 * down. Update drives the counting through Distance, Coins and, if there are any, Resources;
 * OnScoreCountingFinish then brings up the bottom panel and the close button. A choice on that
 * panel only records an action through Shutdown, and UpdateShutdown carries it out once the
 * remaining keys are picked and have landed.
 */
#include "game/screens/menu/EndGameWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/Challenge.h"
#include "game/player/ChallengeController.h"
#include "game/player/PlayerProfile.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/AdController.h"
#include "game/screens/menu/CharacterWindowBase.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "game/screens/menu/GuiFlyingKey.h"
#include "game/screens/menu/MenuResourceIndicator.h"
#include "game/screens/menu/NewRecordDisplay.h"
#include "game/screens/menu/RateMePopup.h"
#include "game/shop/EventStartPopup.h"
#include "game/shop/GetChestPopup.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/SuggestionOpenChest.h"
#include "game/tutorial/TutorialController.h"

namespace grim {

namespace {

using Action = MenuBottomControlPanel::ActionFeedback;
using TutorialState = TutorialController::TutorialState;

constexpr const char* FontLocation = "Gui/Font/GOTHICB HiRes";
// Room between the new-record badge and the view's sides.
constexpr float BadgeMargin = 0.02f;
constexpr const char* RedBackplateLocation = "Gui/Prorotype/EndGame Gui/Red Backplate";
constexpr const char* SparkleLocation = "Gui/Prorotype/EndGame Gui/Red Backplate Sparcle Glow";
constexpr const char* CoinIconLocation = "Gui/Prorotype/Icons/Icon_Potion_Whiteframe";
constexpr const char* DistanceIconLocation = "Gui/Prorotype/Icons/Icon_Distance_White";
constexpr const char* GlowRaysAnimationLocation = "Gui/Prorotype/EndGame Gui/Glow Rays/Glow Rays Animation";
constexpr const char* GlowRaysLocation = "Gui/Prorotype/EndGame Gui/Glow Rays/Glow Rays Prefab";
constexpr const char* GlowSparkAnimationLocation = "Gui/Prorotype/EndGame Gui/GlowSparkAnimation";
constexpr const char* DisplayOffsetAnimationLocation = "Gui/Prorotype/EndGame Gui/DisplayOffsetAnimation";
constexpr const char* DisplayAlphaAnimationLocation = "Gui/Prorotype/EndGame Gui/DisplayAlphaAnimation";
constexpr const char* DisplayResourceIconsScaleAnimationLocation = "Gui/Prorotype/EndGame Gui/DisplayResourceIconsScaleAnimation";
constexpr const char* WoodChestLocation = "Gui/Prorotype/Shop Gui/Chest_Wood";
constexpr const char* SilverChestLocation = "Gui/Prorotype/Shop Gui/Chest_Iron";
// The most rows the report names.
constexpr size_t ReportedRows = 3;
// The stage progress at which a run without resources stops counting coins.
constexpr float CoinsOnlyEnd = 0.6f;
// Seconds of a stage after which its numbers stand at their end.
constexpr float NumberCountingTime = 1.2f;
// The longest counter: a grouped score of int's range with its sign ("-2 147 483 648").
constexpr size_t NumberRoom = 16;
// What the counters are written with, made ahead so a count that reaches a new digit allocates nothing.
constexpr const char* NumberCharacters = "0123456789+- ";

// Built once: clip names beyond the short-string room would allocate at every play during the count.
const std::string ChallengeRowSound = "menu-progress-woosh1";
const std::string ResourceIconSound = "menu-progress-fill1";
const std::string CoinsCountSound = "menu-score-fill2";
const std::string DistanceCountSound = "menu-score-fill1";

// Does nothing without a renderer or a material, so callers can pass the renderer of a decoration
// that failed to load.
void WriteAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    MeshRenderer* renderer = iRenderer.get();
    if (!renderer) return;
    if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

// Zero for a missing plane or renderer; PlaceGroup relies on that to tell whether an icon can be
// measured.
float Height(const Ref<SceneObject>& iPlane) {
    SceneObject* plane = iPlane.get();
    const Ref<MeshRenderer> renderer = plane ? plane->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    return renderer ? renderer->bounds().size().y : 0.0f;
}

// Counts up from zero: a target of 200 at 0.25 gives 50. The conversion clamps, so a value beyond
// int's range does not overflow.
int Lerped(float iTo, float iT) { return Mathf::ToIntClamped(static_cast<double>(Mathf::Lerp(0.0f, iTo, iT))); }

std::unique_ptr<TextMeshShadow> CreateText(const Ref<SceneObject>& iRoot, float iScale, const Color& iColor, TextAnchor iAnchor) {
    auto text = std::make_unique<TextMeshShadow>(FontLocation);
    text->SetParent(iRoot);
    text->SetLayer(MenuWindow::Layer);
    text->SetLocalScale(glm::vec3(iScale));
    text->SetColor(iColor);
    text->SetAnchor(iAnchor);
    // Every text made here is a counter.
    text->ReserveCharacters(NumberRoom);
    text->PrepareGlyphs(NumberCharacters);
    return text;
}

}  // namespace

// StateCount and any value outside the enumeration leave the switch and share the last name.
const char* EndGameWindow::ScoreCountingStateName(ScoreCountingState iState) {
    switch (iState) {
        case ScoreCountingState::None: return "None";
        case ScoreCountingState::Distance: return "Distance";
        case ScoreCountingState::Coins: return "Coins";
        case ScoreCountingState::Resources: return "Resources";
        case ScoreCountingState::StateCount: break;
    }
    return "StateCount";
}

EndGameWindow::EndGameWindow(SceneObject& iRoot, StateSwitch iStateSwitch, std::function<void()> iStartSession, MainMenuGui& iMainMenuGui)
    : ResourceBarWindow(iRoot, "End Game Window", std::move(iStateSwitch), iMainMenuGui), StartSession(std::move(iStartSession)) {
    mFlyingKeys.reserve(2);
    mBottomControlPanel = std::make_unique<MenuBottomControlPanel>(mGuiCamera, MenuBottomControlPanel::PanelState::Displayed);
    mNewRecordDisplay = std::make_unique<NewRecordDisplay>(mGuiCamera);
    const Ref<SceneObject> root = CameraObject(mGuiCamera);

    // Measured before the first layout, because UpdateGuiPositions corrects the scale by this
    // unscaled size.
    mBackground = OwnedSceneObject(CharacterWindowUI::CharacterWindowBase::CreateBackplate(root, mBackgroundSize));
    mRedBackplate = OwnedSceneObject(GuiBuilders::AssamblePlaneObject(root, 1.0f, RedBackplateLocation, "Red Backplate", ResourceUtils::MaterialType::Gui));
    mSparkle = OwnedSceneObject(GuiBuilders::AssamblePlaneObject(root, 1.0f, SparkleLocation, "Menu Backplate", ResourceUtils::MaterialType::GuiAlpha));
    mSparkle->transform().SetLocalScale({0.06472657f, 0.05178123f, 0.05178123f});
    mSparkleRenderer = mSparkle->GetComponent<MeshRenderer>();

    mScoreMultiplierTM = std::make_unique<GuiScoreMultiplier>(FontLocation);
    mScoreMultiplierTM->SetParent(root);
    mScoreMultiplierTM->SetLayer(Layer);
    mScoreMultiplierTM->SetLocalScale(glm::vec3(0.023f * mScale));
    mScoreMultiplierTM->SetColor(GuiScoreMultiplier::MenuColor);
    mScoreMultiplierTM->SetColorBack(GuiScoreMultiplier::MenuColorBack);
    mScoreMultiplierTM->SetAnchor(TextAnchor::MiddleCenter);
    mScoreMultiplierTM->SetAngle(15.0f);

    mCoinIcon = OwnedSceneObject(CreateIcon(CoinIconLocation, root, mCoinIconRenderer));
    mCoinTM = CreateText(root, 0.019f * mScale, Color::FromBytes(255, 239, 56, 255), TextAnchor::MiddleLeft);
    mDistanceIcon = OwnedSceneObject(CreateIcon(DistanceIconLocation, root, mDistanceIconRenderer));
    mDistanceTM = CreateText(root, 0.019f * mScale, Color::White, TextAnchor::MiddleLeft);
    // Both readouts start invisible and are faded in by their own counting state. The setters
    // write to the icon's renderer and to the text, so both must exist by now.
    SetCoinDisplayAlpha(0.0f);
    SetDistanceDisplayAlpha(0.0f);
    mScoreTM = CreateText(root, 0.023f * mScale, Color::White, TextAnchor::MiddleCenter);

    // Each curve may be missing; Evaluate then returns the fallback its caller passes.
    mGlowRaysAnimation = CurveConfig::LoadCurveConfig(GlowRaysAnimationLocation);
    mGlowRays = OwnedSceneObject(GuiBuilders::InstantiateDecoration(root, GlowRaysLocation));
    // Without the decoration the renderer stays empty, and SetGlowRaysAlpha has no visible effect.
    if (SceneObject* rays = mGlowRays.get().get()) mGlowRaysRenderer = rays->GetComponentInChildren<MeshRenderer>();
    mGlowSparkAnimation = CurveConfig::LoadCurveConfig(GlowSparkAnimationLocation);
    mDisplayOffsetAnimation = CurveConfig::LoadCurveConfig(DisplayOffsetAnimationLocation);
    mDisplayAlphaAnimation = CurveConfig::LoadCurveConfig(DisplayAlphaAnimationLocation);
    mDisplayResourceIconsScaleAnimation = CurveConfig::LoadCurveConfig(DisplayResourceIconsScaleAnimationLocation);

    // The report's names; OnInputClick answers the taps in its own order.
    buttons().Add("startRun", mBottomControlPanel->startSessionButton(), nullptr);
    buttons().Add("characters", mBottomControlPanel->avatarButton(), nullptr);
    buttons().Add("monsters", mBottomControlPanel->monstersButton(), nullptr);
}

EndGameWindow::~EndGameWindow() = default;

Ref<SceneObject> EndGameWindow::CreateIcon(const std::string& iTextureLocation, const Ref<SceneObject>& iRoot, Ref<MeshRenderer>& outRenderer) {
    Ref<SceneObject> icon =
        GuiBuilders::AssamblePlaneObject(iRoot, 1.0f, iTextureLocation, "PriceTag CurrencyIcon", ResourceUtils::MaterialType::GuiAlpha);
    icon->SetLayer(Layer);
    // Only a starting place: PlaceGroup moves the icon as soon as the layout runs.
    icon->transform().SetLocalPosition({0.255f, 0.107f, 0.009f});
    // Multiplies the scale the plane was built with, which keeps the picture's proportions.
    icon->transform().SetLocalScale(icon->transform().localScale() * 0.11f);
    outRenderer = icon->GetComponent<MeshRenderer>();
    return icon;
}

std::string EndGameWindow::FormatScore(int iScore) {
    // Widened to 64 bits before the sign is turned, because the lowest int has no positive
    // counterpart in int.
    const std::string digits = std::to_string(iScore < 0 ? -static_cast<int64_t>(iScore) : static_cast<int64_t>(iScore));
    std::string text;
    if (iScore < 0) text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever the digits left are a multiple of three. For 1234567 that is
        // before the 2, with six left, and before the 5, with three left: "1 234 567". The test on
        // i keeps a space from leading the number.
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(' ');
        text.push_back(digits[i]);
    }
    return text;
}

// The fallback is chosen by the caller so that a missing curve leaves the display usable: full
// alpha, no offset, unchanged scale.
float EndGameWindow::Evaluate(const std::optional<AnimationCurve>& iCurve, float iTime, float iFallback) {
    return iCurve ? iCurve->Evaluate(iTime) : iFallback;
}

void EndGameWindow::OnEnable() {
    // Without stats there is nothing to count. The window resets itself and goes back to the main
    // one, so OnDisable must cope with a window that was not set up.
    if (!mSessionStats) {
        Log::Error("Unable to load EndGameWindow: Session stats is null");
        OnDisable();
        mStateSwitch(MainMenuGui::State::Main);
        return;
    }
    const SessionStats& stats = *mSessionStats;
    mEnableFastAnimation = false;
    mResourceBar->SetEnable(true);
    mNewRecordDisplay->SetEnabled(false);
    mShutdownInProgress = false;
    mScoreCountInProgress = true;

    // Starts at the run's full coins and falls to zero while the Coins state counts the same coins
    // up.
    SetObscuredCoinsValue(stats.coins);
    mActivityTime = 0.0f;
    // OnDisable left the state at None, so this is a real change that resets the stage's clock and
    // plays its sound. Setting an equal state would do neither.
    SetScoreCountingState(ScoreCountingState::Distance);
    mScoreMultiplierTM->SetText(std::string("x").append(std::to_string(stats.scoreMultilayer)));
    // Minus one differs from the zero a count starts at, so the first update writes both texts
    // even when the value is zero.
    mDisplayedCoins = -1;
    mDisplayedScore = -1;

    const Ref<SceneObject> root = CameraObject(mGuiCamera);
    int completed = 0;
    for (const std::shared_ptr<Challenge>& challenge : stats.sessionChallenges) {
        if (!challenge) continue;
        mDisplayedChallenges.push_back(std::make_unique<GuiChallengeDisplay>(root, *challenge, true, true));
        // Kept in step with the rows: the same index in both lists means the same challenge, and
        // ReplaceChallenge relies on it.
        mDisplayedChallengeData.push_back(challenge);
        if (challenge->completed) ++completed;
    }
    mChallengesAnimation = 0.0f;
    // One key is held back in the bar for each completed challenge, and given back when its flying
    // key lands or the window closes.
    SetObscuredKeysValue(completed);
    RegisterRowButtons();

    for (const CastleManager::PriceConstructor& resource : stats.resources) {
        auto icon = std::make_unique<GuiPriceIcon>(root, resource.resourceType, resource.value, ResourceIconScale, true);
        // The icons are built now, so that they can be measured and laid out, but stay hidden
        // until the Resources state reveals them.
        icon->SetTransparency(0.0f);
        icon->SetEnable(false);
        mResourcesIcons.push_back(std::move(icon));
    }
    if (!mResourcesIcons.empty()) UpdateResourcesGuiPositions();

    AdController* ads = CommonObjects::adController();
    // The banner shows only when the record was not beaten and no rating popup is due. An equal
    // score counts as not beaten, matching the strict test for the badge in OnScoreCountingFinish.
    if (ads && mGuiCamera && stats.profileScoreRecord >= stats.totalScore() && !RateMePopup::ShouldSpawnRateMe()) {
        const glm::vec3 below = mGuiCamera->WorldToScreenPoint({0.0f, mResourceBar->iconBoundY() - 0.05f, 0.0f});
        // Passes the distance from the other end of the screen: with a height of 1920 and a y of
        // 1600 the banner gets 320.
        ads->ShowBanner(Screen::height() - static_cast<int>(below.y), AdController::Placement::AfterRun);
    }
    SoundSystem::PlayAudioClipGroup("GUI_EndGame", 1.0f);
    mBottomControlPanel->ResetDisplay();
}

void EndGameWindow::OnDisable() {
    mScoreCountInProgress = false;
    mResourceBar->SetEnable(false);
    mNewRecordDisplay->SetEnabled(false);
    mShutdownInProgress = false;
    // The stats serve one showing; the next one needs new stats, or OnEnable turns back to the
    // main window.
    mSessionStats.reset();
    mBottomControlPanel->SetPanelState(MenuBottomControlPanel::PanelState::Hidden);
    // A long step lets the change to Hidden run out at once, since the window gets no further
    // updates while it is closed. The bar below is treated the same way.
    mBottomControlPanel->Update(100.0f);
    mResourceBar->SetCloseButtonState(MenuResourceIndicator::CloseButtonState::Hidden);
    mResourceBar->Update(100.0f);
    SetScoreCountingState(ScoreCountingState::None);
    DestroyChallenges();
    DestroyResourceIcons();
    if (AdController* ads = CommonObjects::adController()) ads->HideBanner();
    for (auto key = mFlyingKeys.rbegin(); key != mFlyingKeys.rend(); ++key) {
        (*key)->Destroy();
        // A key still in flight gives back its share, as if it had landed, so the held-back count
        // does not carry into the next showing for it.
        SetObscuredKeysValue(mObscuredKeysValue - 1);
    }
    mFlyingKeys.clear();
    mSkipChallengeDisplayed = false;
    // A stored skip names a row by index, and those rows are gone now.
    mSkipRVCallback = nullptr;
}

void EndGameWindow::OnCancel() { Shutdown(Action::Cancel); }

// Only records the action; Update carries it out later. A further call before that replaces the
// action, so the last choice wins.
void EndGameWindow::Shutdown(MenuBottomControlPanel::ActionFeedback iAction) {
    mActionOnShutdown = iAction;
    mShutdownInProgress = true;
    // The first pick happens at once.
    mTimeAfterLastAutopick = 1.0f;
}

void EndGameWindow::Update(float iDeltaTime) {
    // A long frame is cut down so that the counting and fades do not jump, and a negative delta
    // counts as zero.
    const float delta = std::clamp(iDeltaTime, 0.0f, MaxDeltaTime);
    mResourceBar->Update(delta);
    mBottomControlPanel->Update(delta);
    mNewRecordDisplay->Update(delta);
    // Runs backwards because landed keys are erased on the way: the entries still to be visited
    // keep their indices.
    for (size_t i = mFlyingKeys.size(); i-- > 0;) {
        GuiFlyingKey& key = *mFlyingKeys[i];
        key.Update(delta);
        if (!key.readyForDestruction()) continue;
        key.Destroy();
        mFlyingKeys.erase(mFlyingKeys.begin() + static_cast<std::ptrdiff_t>(i));
        SetObscuredKeysValue(mObscuredKeysValue - 1);
    }
    mActivityTime += delta;
    // The offer depends on a video being available. When that ends, the skip buttons go, and the
    // report's list is rebuilt without them.
    if (mSkipChallengeDisplayed) {
        AdController* ads = CommonObjects::adController();
        if (!ads || !ads->isRewardedVideoAvailable()) {
            for (const auto& row : mDisplayedChallenges) row->DisableSkipButton();
            mSkipChallengeDisplayed = false;
            RegisterRowButtons();
        }
    }
    UpdateChallenges(delta);
    UpdateScoreCounter(delta);
    // The rays keep a faint glow: a curve value of 0, or no curve, gives 0.3, a value of 0.2 gives
    // 0.6, and from about 0.47 upwards they are fully opaque.
    SetGlowRaysAlpha(std::clamp(Evaluate(mGlowRaysAnimation, mActivityTime, 0.0f) * 1.5f + 0.3f, 0.0f, 1.0f));
    if (mSkipRVCallback) {
        // Moved out and cleared before it is called, so it runs once and a new skip stored during
        // the call is not wiped.
        const std::function<void()> skip = std::move(mSkipRVCallback);
        mSkipRVCallback = nullptr;
        skip();
    }
    // Comes last, because leaving may close the window, and OnDisable clears the rows and keys the
    // steps above work on.
    if (mShutdownInProgress) UpdateShutdown(delta);
}

void EndGameWindow::UpdateChallenges(float iDeltaTime) {
    mChallengesAnimation += iDeltaTime;
    for (size_t i = mDisplayedChallenges.size(); i-- > 0;) {
        GuiChallengeDisplay& row = *mDisplayedChallenges[i];
        // The rows appear one after another: each starts ChallengeRowInterval later than the one
        // above it.
        const float start = ChallengesDelay + ChallengeRowInterval * static_cast<float>(i);
        if (mChallengesAnimation > start) {
            row.Update(iDeltaTime);
            // Plays in the frame that crosses the start. With a start of 1.0, a step from 0.95 to
            // 1.05 plays the sound, while the next step, from 1.05, does not.
            if (mChallengesAnimation - iDeltaTime < start) SoundSystem::PlayAudioClip(ChallengeRowSound, 1.0f);
        }
        // Rows whose key was taken or whose challenge was skipped fade by one unit of alpha per
        // second. The others are left as they are.
        if (!row.keyAnimated() && !row.fadeOutOverride()) continue;
        row.SetBackpalteGroupTransparency(row.backpalteGroupTransparency() - iDeltaTime);
        row.SetIconTransparency(row.iconTransparency() - iDeltaTime);
        row.SetTextTransparency(row.textTransparency() - iDeltaTime);
        // The backplate alone decides when the fade is over; the row is then replaced in place, so
        // the loop's indices stay valid.
        if (row.backpalteGroupTransparency() >= 0.001f) continue;
        ReplaceChallenge(i);
        // The new row needs its place in the layout, and the groups above are positioned from the
        // first row's bounds.
        UpdateGuiPositions();
        // Asked after the replacement, so the row just taken no longer counts. With no complete
        // row left, the tutorial's chest can be offered.
        if (!AnyShownChallengeComplete()) OnAllChallengesCollected();
    }
}

void EndGameWindow::ReplaceChallenge(size_t iIndex) {
    // Copied before the row is destroyed, for the new row to take over.
    const glm::vec3 at = mDisplayedChallenges[iIndex]->localPosition();
    mDisplayedChallenges[iIndex]->Destroy();
    std::shared_ptr<Challenge> current;
    if (ChallengeController* controller = CommonObjects::challengeController()) {
        if (ProfileManager::profile()) {
            const ChallengeController::Challenges& active = controller->activeChallenges();
            // The row's index is used directly as the index in the active challenges, so the two
            // lists must have the same order. The size test covers a shorter active list.
            if (active && iIndex < active->size()) current = (*active)[iIndex];
        }
    }
    // Falls back to the old challenge, so that there is always one to build the row from.
    if (!current) {
        Log::Error("EndGameWindow: no current challenge at " + std::to_string(iIndex));
        current = mDisplayedChallengeData[iIndex];
    }
    mDisplayedChallenges[iIndex] = std::make_unique<GuiChallengeDisplay>(CameraObject(mGuiCamera), *current, true, false);
    mDisplayedChallenges[iIndex]->SetLocalPosition(at);
    mDisplayedChallengeData[iIndex] = std::move(current);
    // The report's buttons still refer to the destroyed row until this rebuilds them.
    RegisterRowButtons();
}

// False for an empty list, so a run without challenges counts as fully collected.
bool EndGameWindow::AnyShownChallengeComplete() const {
    return std::any_of(mDisplayedChallenges.begin(), mDisplayedChallenges.end(), [](const auto& iRow) { return iRow->isComplete(); });
}

void EndGameWindow::UpdateScoreCounter(float iDeltaTime) {
    if (mScoreCountingState == ScoreCountingState::None || !mScoreCountInProgress || !mSessionStats) return;
    const SessionStats& stats = *mSessionStats;
    // After a double tap the stage's clock runs faster, which speeds up numbers, fades and offsets
    // alike.
    mStateTime += mEnableFastAnimation ? FastAnimationMultiplier * iDeltaTime : iDeltaTime;
    float t = mStateTime / ScoreCountingStateTime;
    // Two measures of one clock: t is the progress of the whole stage and drives the curves and
    // the change of state, while c drives the numbers and reaches one after NumberCountingTime.
    const float c = std::clamp(mStateTime / NumberCountingTime, 0.0f, 1.0f);
    switch (mScoreCountingState) {
        case ScoreCountingState::Distance:
            SetDisplayedDistance(Lerped(stats.distance, c));
            SetDistanceDisplayAlpha(Evaluate(mDisplayAlphaAnimation, t, 1.0f));
            SetDistanceDisplayOffset(Evaluate(mDisplayOffsetAnimation, t, 0.0f));
            SetDisplayedScore(Lerped(static_cast<float>(stats.distanceScore()), c));
            SetGlowSparkProgression(c);
            break;
        case ScoreCountingState::Coins: {
            const bool coinsOnly = mResourcesIcons.empty();
            // Without resources the stage is held at this point, so t stays below one and the
            // Resources state is not entered. The curves stop here too, which keeps the coin
            // readout as it looks at that moment.
            if (coinsOnly) t = std::clamp(t, 0.0f, CoinsOnlyEnd);
            SetDisplayedCoins(Lerped(static_cast<float>(stats.coins), c));
            SetCoinDisplayAlpha(Evaluate(mDisplayAlphaAnimation, t, 1.0f));
            SetCoinDisplayOffset(Evaluate(mDisplayOffsetAnimation, t, 0.0f));
            // The coins are added on top of the finished distance score, so the number goes on
            // from where the previous state ended. AddClamped keeps the sum within int.
            SetDisplayedScore(Mathf::AddClamped(stats.distanceScore(), Lerped(static_cast<float>(stats.coinScore()), c)));
            SetGlowSparkProgression(c);
            // Runs against the displayed coins: with 100 coins at a quarter, 25 are displayed and
            // 75 are still held back.
            SetObscuredCoinsValue(Mathf::ToIntClamped(static_cast<double>(Mathf::Lerp(static_cast<float>(stats.coins), 0.0f, c))));
            // Ends the count without changing the state: SetScoreCountingState would hide the coin
            // readout. The cleared mScoreCountInProgress is what stops further counting.
            if (coinsOnly && std::fabs(t - CoinsOnlyEnd) < 0.001f) {
                // The count may stop a hair before its numbers' end: they are written whole.
                SetDisplayedCoins(stats.coins);
                SetDisplayedScore(Mathf::AddClamped(stats.distanceScore(), stats.coinScore()));
                SetObscuredCoinsValue(0);
                OnScoreCountingFinish();
                return;
            }
            break;
        }
        case ScoreCountingState::Resources: {
            const float n = static_cast<float>(mResourcesIcons.size());
            for (size_t i = 0; i < mResourcesIcons.size(); ++i) {
                GuiPriceIcon& icon = *mResourcesIcons[i];
                // Each icon gets an equal slice of the stage. With four icons and t at 0.6, the
                // first two are at 1, the third at (0.6 - 0.5) * 4 = 0.4 and the fourth still at
                // 0.
                const float p = std::clamp((t - static_cast<float>(i) / n) * n, 0.0f, 1.0f);
                // The transparency from the previous frame tells whether the icon is just
                // starting, so the sound must come before SetTransparency.
                if (p > 0.0f && icon.transparency() <= 0.0f) SoundSystem::PlayAudioClip(ResourceIconSound, 1.0f);
                icon.SetEnable(true);
                icon.SetTransparency(p);
                // Scales from the size the layout settled on, not from the current scale, which
                // would compound from frame to frame.
                icon.SetScale(mIconOriginalScale * Evaluate(mDisplayResourceIconsScaleAnimation, p, 1.0f));
            }
            const int counted = Mathf::AddClamped(stats.distanceScore(), stats.coinScore());
            SetDisplayedScore(Mathf::AddClamped(counted, Lerped(static_cast<float>(stats.resourcesScore()), t)));
            SetGlowSparkProgression(t);
            break;
        }
        case ScoreCountingState::None:
        case ScoreCountingState::StateCount: break;
    }
    if (t < 1.0f) return;
    if (mScoreCountingState == ScoreCountingState::Resources) {
        // The state goes to None first, which also hides the coin and distance readouts, and the
        // finish then runs on a closed count.
        SetScoreCountingState(ScoreCountingState::None);
        OnScoreCountingFinish();
    } else {
        // The next state is the next number, so the enumeration must keep Distance, Coins and
        // Resources in this order without gaps.
        SetScoreCountingState(static_cast<ScoreCountingState>(static_cast<int>(mScoreCountingState) + 1));
    }
}

void EndGameWindow::SetScoreCountingState(ScoreCountingState iState) {
    if (iState == mScoreCountingState) return;
    mScoreCountingState = iState;
    // Each stage starts from zero; time left over from the previous one is dropped. Both readouts
    // are hidden below, and the new state fades in its own.
    mStateTime = 0.0f;
    SetCoinDisplayAlpha(0.0f);
    SetDistanceDisplayAlpha(0.0f);
    if (iState == ScoreCountingState::Coins) SoundSystem::PlayAudioClip(CoinsCountSound, 1.0f);
    if (iState == ScoreCountingState::Distance) SoundSystem::PlayAudioClip(DistanceCountSound, 1.0f);
}

void EndGameWindow::OnScoreCountingFinish() {
    // Relies on the stats being present, which UpdateScoreCounter has checked before it calls
    // this.
    const SessionStats& stats = *mSessionStats;
    if (!mNewRecordDisplay->enabled() && stats.profileScoreRecord < stats.totalScore()) {
        mNewRecordDisplay->Animate();
        // Places and fits the badge for the current view now that it is on.
        UpdateGuiPositions();
    }
    mScoreCountInProgress = false;
    mBottomControlPanel->UpdateIndicators(true);
    mBottomControlPanel->SetPanelState(MenuBottomControlPanel::PanelState::Displayed);
    mResourceBar->SetCloseButtonState(MenuResourceIndicator::CloseButtonState::Extended);

    const TutorialState tutorial = ProfileManager::tutorialState();
    if (tutorial == TutorialState::CharacterUpgrade || tutorial == TutorialState::Shop) {
        // The player takes the tutorial chest instead of leaving.
        mBottomControlPanel->SetPanelState(MenuBottomControlPanel::PanelState::Hidden);
        mResourceBar->SetCloseButtonState(MenuResourceIndicator::CloseButtonState::Hidden);
        // With a complete row left, the offer waits: UpdateChallenges makes it once the last such
        // row has been replaced.
        if (!AnyShownChallengeComplete()) OnAllChallengesCollected();
    } else if (!stats.isTutorialRun) {
        PlayerProfile* profile = ProfileManager::profile();
        // The rating popup takes precedence, so at most one popup opens here. The event's notice
        // stays unmarked then and can come after a later run.
        if (RateMePopup::ShouldSpawnRateMe()) {
            PopupManager::Open<RateMePopup>(mGuiCamera);
        } else if (tutorial == TutorialState::Completed && profile && profile->prodEventData && !ProfileManager::hasProfileConflict() &&
                   !profile->eventNewNotified) {
            // Noted, not saved: the next save holds it.
            profile->eventNewNotified = true;
            PopupManager::Open<EventStartPopup>(mGuiCamera, [this] { Shutdown(Action::Event); });
        }
    }

    AdController* ads = CommonObjects::adController();
    if (!ads || !ads->isRewardedVideoAvailable() || mDisplayedChallenges.empty()) return;
    // Plain pointers into the rows, good only within this method, since a row can be replaced
    // later.
    std::vector<GuiChallengeDisplay*> skippable;
    for (const auto& row : mDisplayedChallenges) {
        if (row->isCanBeSkipped()) skippable.push_back(row.get());
    }
    if (skippable.empty()) return;
    // One row, drawn at random from those that can be skipped, gets the button, so a finished
    // count offers a single skip.
    skippable[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(skippable.size())))]->DisplaySkipButton();
    mSkipChallengeDisplayed = true;
    RegisterRowButtons();
}

void EndGameWindow::OnAllChallengesCollected() {
    const TutorialState tutorial = ProfileManager::tutorialState();
    // Outside these two tutorial steps nothing happens, so callers need not check the tutorial
    // themselves.
    if (tutorial != TutorialState::CharacterUpgrade && tutorial != TutorialState::Shop) return;
    mBottomControlPanel->SetPanelState(MenuBottomControlPanel::PanelState::Hidden);
    mResourceBar->SetCloseButtonState(MenuResourceIndicator::CloseButtonState::Hidden);
    // The popup callbacks hold a copy of the switch, and below a reference to the menu, instead of
    // this window, so they do not depend on its state when the player answers.
    const StateSwitch stateSwitch = mStateSwitch;
    if (tutorial == TutorialState::CharacterUpgrade) {
        MainMenuGui& menu = mStateManager;
        PopupManager::Open<GetChestPopup>(
            mGuiCamera,
            [stateSwitch, &menu] {
                // The shop is opened before it is given the chest, so that the suggestion is
                // handled by a window already on show.
                stateSwitch(MainMenuGui::State::Shop);
                auto* shop = dynamic_cast<ShopWindow*>(menu.window(MainMenuGui::State::Shop));
                // If the window is not a ShopWindow, the player is simply left in the shop state,
                // with no chest opened.
                if (!shop) return;
                shop->ProcessShopSuggestion(std::make_shared<SuggestionOpenChest>(ChestType::Wood),
                                            [stateSwitch] { stateSwitch(MainMenuGui::State::Main); });
            },
            WoodChestLocation, TextManager::GetText("PopUp_FreeChest"), Color(0.0f, 0.5f, 0.8f, 1.0f));
        return;
    }
    PopupManager::Open<GetChestPopup>(
        mGuiCamera, [stateSwitch] { stateSwitch(MainMenuGui::State::Main); }, SilverChestLocation, TextManager::GetText("PopUp_SilverChest"),
        Color(0.0f, 0.5f, 0.8f, 1.0f));
}

void EndGameWindow::UpdateShutdown(float iDeltaTime) {
    mTimeAfterLastAutopick += iDeltaTime;
    // Keys the player left behind are picked for them, in row order and one per AutopickInterval,
    // before the window is left.
    const auto pending = std::find_if(mDisplayedChallenges.begin(), mDisplayedChallenges.end(),
                                      [](const auto& iRow) { return iRow->pickUpButtonEnabled(); });
    if (pending != mDisplayedChallenges.end()) {
        if (mTimeAfterLastAutopick >= AutopickInterval) {
            AnimateKey(**pending, false);
            mTimeAfterLastAutopick = 0.0f;
        }
        return;
    }
    // Waits for the flying keys to land, as each one gives back its share of the held-back count
    // on arrival.
    if (!mFlyingKeys.empty()) return;
    // Rows still making their appearance, such as those that replaced collected ones, also hold up
    // the leaving.
    if (std::any_of(mDisplayedChallenges.begin(), mDisplayedChallenges.end(), [](const auto& iRow) { return iRow->animateAppearance(); })) {
        return;
    }
    switch (mActionOnShutdown) {
        case Action::StartSession:
            // Cleared before the call, here and in the cases below, so the action runs once and a
            // shutdown begun during the call is kept.
            mShutdownInProgress = false;
            if (StartSession) StartSession();
            return;
        case Action::Avatars:
            mShutdownInProgress = false;
            mStateSwitch(MainMenuGui::State::Avatars);
            return;
        case Action::Monster:
            mShutdownInProgress = false;
            mStateSwitch(MainMenuGui::State::Monsters);
            return;
        case Action::Cancel:
            mShutdownInProgress = false;
            mStateSwitch(MainMenuGui::State::Main);
            return;
        case Action::None:
        case Action::Event: return;
    }
}

void EndGameWindow::AnimateKey(GuiChallengeDisplay& ioRow, bool iPlaySound) {
    glm::vec3 start(0.0f);
    // The row fills in start, the point from which the key flies to the bar.
    ioRow.AnimateKey(start);
    mFlyingKeys.push_back(std::make_unique<GuiFlyingKey>(CameraObject(mGuiCamera), start, mResourceBar->keyPosition()));
    if (iPlaySound) SoundSystem::PlayAudioClipGroup("GUI_Avatar_Unlock", 1.0f);
    // Taking the key changes which pick-up buttons are enabled, and the report lists only enabled
    // ones.
    RegisterRowButtons();
}

void EndGameWindow::OnSkipVideoWatched(size_t iIndex) {
    // The controller skips first, because ReplaceChallenge reads the active challenges once the
    // row has faded out. The row's index is the controller's index too.
    if (ChallengeController* controller = CommonObjects::challengeController()) controller->SkipChallenge(static_cast<int>(iIndex));
    // The row may be gone by the time the video ends, hence the range test. The override starts
    // the same fade that a taken key does.
    if (iIndex < mDisplayedChallenges.size()) mDisplayedChallenges[iIndex]->SetFadeOutOverride(true);
}

void EndGameWindow::OnInputClick(const Ray& iRay) {
    mResourceBar->OnInputRelease(iRay);
    for (size_t i = 0; i < mDisplayedChallenges.size(); ++i) {
        GuiChallengeDisplay& row = *mDisplayedChallenges[i];
        if (row.RaycastPickUpButton(iRay)) AnimateKey(row, true);
        if (!row.RaycastSkipButton(iRay)) continue;
        AdController* ads = CommonObjects::adController();
        // Availability is asked again at the tap, as it may have ended since the button was shown.
        if (!ads || !ads->isRewardedVideoAvailable()) continue;
        // The video may end outside the update: only the skip is stored, the next update runs it.
        ads->ShowRewardedVideo(AdController::Placement::EndGame, [this, i](bool iWatched) {
            if (iWatched) mSkipRVCallback = [this, i] { OnSkipVideoWatched(i); };
        });
    }
    const Action action = mBottomControlPanel->Raycast(iRay);
    // The tap does not leave at once: keys left in the rows are collected first.
    if (action != Action::None) Shutdown(action);
}

void EndGameWindow::OnInputEnded(const Ray&) {
    const float now = Engine::Exists() ? Engine::Current().time().realtimeSinceStartup() : 0.0f;
    // Two releases within DoubleTapTime switch to the fast count, which stays on until the next
    // OnEnable.
    if (now - mLastClickTime <= DoubleTapTime) mEnableFastAnimation = true;
    mLastClickTime = now;
}

void EndGameWindow::DestroyChallenges() {
    for (const auto& row : mDisplayedChallenges) row->Destroy();
    mDisplayedChallenges.clear();
    mDisplayedChallengeData.clear();
    // Called after the rows are cleared, so it only removes their names and adds none.
    RegisterRowButtons();
}

void EndGameWindow::DestroyResourceIcons() {
    for (const auto& icon : mResourcesIcons) icon->Destroy();
    mResourcesIcons.clear();
}

void EndGameWindow::RegisterRowButtons() {
    // All names are removed before any is added, since the set may still refer to buttons of rows
    // that were replaced or destroyed.
    for (size_t i = 0; i < ReportedRows; ++i) {
        buttons().Remove(std::string("key").append(std::to_string(i)));
        buttons().Remove(std::string("skip").append(std::to_string(i)));
    }
    // Names follow the row's index, such as "key0" or "skip2". Rows beyond ReportedRows still work
    // but are not reported.
    for (size_t i = 0; i < std::min(ReportedRows, mDisplayedChallenges.size()); ++i) {
        GuiChallengeDisplay& row = *mDisplayedChallenges[i];
        if (GuiComplexButton* key = row.pickUpButton(); key && row.pickUpButtonEnabled()) {
            buttons().Add(std::string("key").append(std::to_string(i)), *key, nullptr);
        }
        if (GuiComplexButton* skip = row.skipButton()) buttons().Add(std::string("skip").append(std::to_string(i)), *skip, nullptr);
    }
}

void EndGameWindow::UpdateGuiPositions() {
    if (!mGuiCamera) return;
    mBottomControlPanel->UpdateGuiPositions();
    mResourceBar->UpdateGuiPositions(0.0f);
    // The view's top-left corner: x is negative, so -v.x is half the view's width and -2 * v.x all
    // of it.
    const glm::vec3 v = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});

    if (SceneObject* background = mBackground.get().get()) {
        // The pack's backdrop faces the camera in its own turn. The scale is the one of a backdrop two
        // units on a side, corrected by the measured size, so its whole picture spans the view.
        const glm::vec3 perUnit(mBackgroundSize.x > 0.0f ? 2.0f / mBackgroundSize.x : 1.0f,
                                mBackgroundSize.y > 0.0f ? 2.0f / mBackgroundSize.y : 1.0f, 1.0f);
        background->transform().SetPosition({0.0f, 0.0f, 0.1f});
        background->transform().SetLocalScale(glm::vec3(v.x, 1.05f, 2.0f * v.y) * perUnit * 1.001f);
    }
    const glm::vec3 red(0.0f, 0.45f, 0.08f);
    mRedBackplate->transform().SetPosition(red);
    mRedBackplate->transform().SetLocalScale({2.001f * v.x, 0.0f, 0.2f});
    if (SceneObject* rays = mGlowRays.get().get()) rays->transform().SetPosition(red + glm::vec3(0.0f, 0.0f, 0.01f));

    // Read after the strip was scaled above, since the height comes from its rendered bounds. A
    // height of 0.2 puts its top at 0.45 + 0.1 = 0.55.
    const float redHalfHeight = Height(mRedBackplate.get()) / 2.0f;
    const float redTop = red.y + redHalfHeight;
    // Halfway between the bar's lower icon edge and the strip's top.
    mNewRecordDisplay->UpdateGuiPositions((mResourceBar->iconBoundY() + redTop) / 2.0f);
    mNewRecordDisplay->FitWidth(-v.x - BadgeMargin);
    mSparkle->transform().SetPosition(red + glm::vec3(0.0f, 0.01f - redHalfHeight, -0.05f));
    // Keeps the sign of v.x: with v.x at -0.5 this is -0.75, and SetGlowSparkProgression needs it
    // negative to travel from left to right.
    mGlowSparkleXBounds = 1.5f * v.x;

    for (size_t i = 0; i < mDisplayedChallenges.size(); ++i) {
        // The rows hang below each other in steps of 0.23: the third one is at -0.02 - 0.46 =
        // -0.48.
        mDisplayedChallenges[i]->SetLocalPosition({0.0f, -0.02f - 0.23f * static_cast<float>(i), 0.0f});
    }
    const float rowBottom = mDisplayedChallenges.empty() ? 0.0f : mDisplayedChallenges.front()->bounds().min().y;
    // Has to be set before the coin, distance and resource groups are placed, as each of them
    // takes its height from it.
    mCoinDisplayYAnchor = (rowBottom + redTop) / 2.0f;
    UpdateCoinDisplayGuiPosition(mCoinDisplayOffset);
    UpdateDistanceDisplayGuiPosition(mDistanceDisplayOffset);
    if (!mResourcesIcons.empty()) UpdateResourcesGuiPositions();
    mScoreTM->SetPosition(red + glm::vec3(0.0f, 0.01f, -0.05f));
    PlaceScoreMultiplier();
    // The sparkle's place follows its travel width.
    const float progression = mGlowSparkProgression;
    // An impossible value gets the setter past its test for an unchanged one, so the sparkle moves
    // even though its progress is the same.
    mGlowSparkProgression = -1.0f;
    SetGlowSparkProgression(std::max(progression, 0.0f));
}

void EndGameWindow::PlaceGroup(TextMeshShadow& ioText, const Ref<SceneObject>& iIcon, float iOffset) const {
    // A positive height proves that the icon and its renderer exist, which makes the access safe
    // to chain.
    const float a = Height(iIcon) > 0.0f ? iIcon->GetComponent<MeshRenderer>()->bounds().size().x : 0.0f;
    const float b = ioText.bounds().size().x;
    // Centres text and icon as one group around iOffset. With a text 0.15 and an icon 0.04 wide,
    // the group is 0.20: the text starts at -0.10, the icon's centre is at 0.08 and its right edge
    // at 0.10.
    const glm::vec3 text(iOffset - (a + b + 0.01f) / 2.0f, mCoinDisplayYAnchor - 0.02f, -0.05f);
    ioText.SetPosition(text);
    if (iIcon) iIcon->transform().SetPosition({text.x + b + 0.01f + a / 2.0f, text.y - 0.01f, text.z});
}

void EndGameWindow::UpdateCoinDisplayGuiPosition(float iOffset) { PlaceGroup(*mCoinTM, mCoinIcon.get(), iOffset); }

void EndGameWindow::UpdateDistanceDisplayGuiPosition(float iOffset) { PlaceGroup(*mDistanceTM, mDistanceIcon.get(), iOffset); }

void EndGameWindow::UpdateResourcesGuiPositions() {
    if (!mGuiCamera || mResourcesIcons.empty()) return;
    const glm::vec3 v = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    const size_t n = mResourcesIcons.size();
    // The gaps between the icons; the early return for an empty list keeps n - 1 from wrapping
    // around.
    float width = 0.02f * static_cast<float>(n - 1);
    for (const auto& icon : mResourcesIcons) width += icon->bounds().size().x;
    // The view's width less a margin of 0.1. With v.x at -0.5 the limit is 0.9, and a row 1.2 wide
    // has its icons scaled by 0.75.
    const float limit = -2.0f * v.x - 0.1f;
    if (width > limit && width > 0.0f) {
        for (const auto& icon : mResourcesIcons) icon->SetScale(icon->scale() * (limit / width));
        width = limit;
    }
    // Taken after any shrinking, as the Resources state multiplies its scale curve by this value.
    // The first icon stands for the rest.
    mIconOriginalScale = mResourcesIcons.front()->scale();
    const float w = mResourcesIcons.front()->bounds().size().x;
    for (size_t i = 0; i < n; ++i) {
        const float at = static_cast<float>(i);
        // Spreads the icons evenly around the middle. Three icons 0.2 wide make a row of 0.64,
        // with centres at -0.22, 0 and 0.22.
        mResourcesIcons[i]->SetPosition({0.02f * at + w / 2.0f - width / 2.0f + w * at, mCoinDisplayYAnchor - 0.02f, -0.05f});
    }
}

// Puts the label's right edge against the score's left edge. The score is centred and grows to
// both sides, so this runs again whenever its text changes.
void EndGameWindow::PlaceScoreMultiplier() {
    const glm::vec3 score = mScoreTM->position();
    const glm::vec3 half = mScoreTM->bounds().extents;
    const glm::vec3 label = mScoreMultiplierTM->bounds().extents;
    mScoreMultiplierTM->SetPosition({score.x - half.x - label.x, score.y + 0.3f * label.y, score.z});
}

void EndGameWindow::SetDisplayedCoins(int iValue) {
    // Called every frame of the count, but the text is rebuilt only when the whole number changes.
    // A new text may be wider, so the group is centred again afterwards.
    if (iValue == mDisplayedCoins) return;
    mDisplayedCoins = iValue;
    mCoinTM->SetText(std::string("+").append(std::to_string(iValue)));
    UpdateCoinDisplayGuiPosition(mCoinDisplayOffset);
}

void EndGameWindow::SetDisplayedDistance(int iValue) {
    if (iValue == mDisplayedDistance) return;
    mDisplayedDistance = iValue;
    mDistanceTM->SetText(std::to_string(iValue));
    UpdateDistanceDisplayGuiPosition(mDistanceDisplayOffset);
}

void EndGameWindow::SetDisplayedScore(int iValue) {
    if (iValue == mDisplayedScore) return;
    mDisplayedScore = iValue;
    mScoreTM->SetText(FormatScore(iValue));
    PlaceScoreMultiplier();
}

void EndGameWindow::SetCoinDisplayAlpha(float iValue) {
    // An unchanged value, compared exactly, skips the writes to the material and the text.
    if (iValue == mCoinDisplayAlpha) return;
    mCoinDisplayAlpha = iValue;
    WriteAlpha(mCoinIconRenderer, iValue);
    mCoinTM->SetAlpha(iValue);
}

void EndGameWindow::SetDistanceDisplayAlpha(float iValue) {
    if (iValue == mDistanceDisplayAlpha) return;
    mDistanceDisplayAlpha = iValue;
    WriteAlpha(mDistanceIconRenderer, iValue);
    mDistanceTM->SetAlpha(iValue);
}

void EndGameWindow::SetCoinDisplayOffset(float iValue) {
    if (iValue == mCoinDisplayOffset) return;
    mCoinDisplayOffset = iValue;
    UpdateCoinDisplayGuiPosition(iValue);
}

void EndGameWindow::SetDistanceDisplayOffset(float iValue) {
    if (iValue == mDistanceDisplayOffset) return;
    mDistanceDisplayOffset = iValue;
    UpdateDistanceDisplayGuiPosition(iValue);
}

void EndGameWindow::SetGlowSparkProgression(float iValue) {
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    if (value == mGlowSparkProgression) return;
    mGlowSparkProgression = value;
    const float g = Evaluate(mGlowSparkAnimation, value, 0.0f);
    const float time = Engine::Exists() ? Engine::Current().time().time() : 0.0f;
    // The curve's value pulses with time: while the ping-pong swings between 0 and 0.2, a curve
    // value of 1 gives an alpha between 0.5 and 0.6.
    WriteAlpha(mSparkleRenderer, (g + g * Mathf::PingPong(time * 3.5f, 0.2f)) / 2.0f);
    const glm::vec3 at = mSparkle->transform().position();
    // With bounds of -0.75 the sparkle starts at -0.375, is in the middle at 0.5 and ends at
    // 0.375. Its height and depth stay as the layout set them.
    mSparkle->transform().SetPosition({mGlowSparkleXBounds / 2.0f - value * mGlowSparkleXBounds, at.y, at.z});
}

void EndGameWindow::SetGlowRaysAlpha(float iValue) {
    if (iValue == mGlowRaysAlpha) return;
    mGlowRaysAlpha = iValue;
    WriteAlpha(mGlowRaysRenderer, iValue);
}

void EndGameWindow::SetObscuredCoinsValue(int iValue) {
    if (iValue == mObscuredCoinsValue) return;
    mObscuredCoinsValue = iValue;
    mResourceBar->SetObscuredCoins(iValue);
}

void EndGameWindow::SetObscuredKeysValue(int iValue) {
    if (iValue == mObscuredKeysValue) return;
    mObscuredKeysValue = iValue;
    mResourceBar->SetObscuredKeys(iValue);
}

void EndGameWindow::WriteReport(JsonWriter& ioWriter) const {
    ioWriter.Key("endGame").BeginObject();
    ioWriter.Key("countingState").Value(ScoreCountingStateName(mScoreCountingState));
    ioWriter.Key("displayedScore").Value(mDisplayedScore);
    // Also true while the window is closed, since OnDisable clears the flag; countingState tells
    // more in that case.
    ioWriter.Key("countingFinished").Value(!mScoreCountInProgress);
    ioWriter.Key("newRecord").Value(mNewRecordDisplay->enabled());
    ioWriter.EndObject();
}

}  // namespace grim
