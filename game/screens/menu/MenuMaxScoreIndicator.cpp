/*
 * Builds the badge's scene objects once under the GUI camera, then drives them with two timers
 * that Update advances. UpdateScore takes the target from the profile, Update moves the shown
 * number toward it, and the end of that count starts the pulse, whose phase SetPulseAnimation
 * turns into ring opacity, ring size and crown scale. The setters return early on an unchanged
 * value, so the cached fields have to match what the scene shows. A changed score also lays the
 * badge out again, because the text's width decides its scale.
 */
#include "game/screens/menu/MenuMaxScoreIndicator.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/GuiSpace.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/ApplicationUtils.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/ConfirmationPopup.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiScoreMultiplier.h"
#include "game/framework/gui/PopupManager.h"
#include "game/framework/gui/PulseStep.h"
#include "game/player/ProfileManager.h"
#include "game/player/services/PlatformGameService.h"

namespace grim {

namespace {

// The pulse's curves, loaded by the first badge and shared by every later one.
struct SharedCurves {
    bool loaded = false;
    std::optional<AnimationCurve> pulseTransparency;
    std::optional<AnimationCurve> backplateScale;
};

SharedCurves& Curves() {
    SharedCurves& curves = GameContext::State<SharedCurves>();
    if (!curves.loaded) {
        // Set before the loads, so a curve that fails to load is not tried again on every pulse
        // step; Evaluate covers the gap with its fallback.
        curves.loaded = true;
        curves.pulseTransparency = CurveConfig::LoadCurveConfig(MenuMaxScoreIndicator::PulseTransparencyAnimationLocation);
        curves.backplateScale = CurveConfig::LoadCurveConfig(MenuMaxScoreIndicator::BackplateScaleAnimationLocation);
    }
    return curves;
}

// A missing curve (logged by the loader) leaves the ring invisible and the crown at its own size.
float Evaluate(const std::optional<AnimationCurve>& iCurve, float iPhase, float iFallback) {
    return iCurve ? iCurve->Evaluate(iPhase) : iFallback;
}

}  // namespace

// Loads the curves up front, so the first pulse does not have to. Without a camera nothing is
// built and the object references stay empty, which is why the other methods test each one before
// using it.
MenuMaxScoreIndicator::MenuMaxScoreIndicator(Ref<Camera> iGuiCamera) : mGuiCamera(std::move(iGuiCamera)) {
    Curves();
    if (!mGuiCamera) return;
    const Ref<SceneObject> cameraObject = mGuiCamera->sceneObject().ref();
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(cameraObject, "Score Indicator Root"));
    const Ref<SceneObject>& root = mRoot.get();

    mBackplate = GuiBuilders::AssamblePlaneObject(root, 0.095f, BackplateTextureLocation, "Gui Score Backplate",
                                                  ResourceUtils::MaterialType::Gui);

    mMultiplier = std::make_unique<GuiScoreMultiplier>(MultiplierFontLocation);
    mMultiplier->SetLayer(GuiSpace::Layer);
    mMultiplier->SetParent(root);
    mMultiplier->SetLocalScale(glm::vec3(0.012f));
    mMultiplier->SetBackTextOffset(mMultiplier->backTextOffset() * 0.7f);
    mMultiplier->SetColor(GuiScoreMultiplier::MenuColor);
    mMultiplier->SetColorBack(GuiScoreMultiplier::MenuColorBack);
    mMultiplier->SetAnchor(TextAnchor::MiddleCenter);
    mMultiplier->SetAngle(15.0f);

    mScoreCounterTM = GuiBuilders::CreateTextMesh(root, 0.0155f, ScoreFontLocation);
    if (TextMesh* score = mScoreCounterTM.get()) {
        score->SetText("0");
        score->sceneObject().SetName("Stats Indicator ScoreCountTM");
        score->SetAnchor(TextAnchor::MiddleCenter);
        mScoreCounterTMRenderer = score->GetComponent<MeshRenderer>();
    }

    mLeaderboradButton = GuiBuilders::LoadButton(root, 0.115f, LeaderboardButtonTextureLocation);
    // The pulse multiplies this stored scale rather than the current one, so repeated steps cannot
    // compound and a factor of 1 restores the loaded size.
    mLeaderboradButtonOriginalScale = mLeaderboradButton->localScale();

    mPulse = GuiBuilders::AssamblePlaneObject(root, 1.0f, PulseTextureLocation, "Indicator Pulse FX",
                                              ResourceUtils::MaterialType::GuiAlpha);
    if (SceneObject* pulse = mPulse.get()) {
        pulse->transform().SetLocalPosition({0.0f, 0.0f, 0.01f});
        pulse->transform().SetLocalScale(glm::vec3(0.15f));
        mPulseRenderer = pulse->GetComponent<MeshRenderer>();
    }
    SetPulseEnabled(false);
    mEnable = true;
}

// Defined here, where GuiScoreMultiplier and GuiButton are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete its object.
MenuMaxScoreIndicator::~MenuMaxScoreIndicator() = default;

void MenuMaxScoreIndicator::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mRoot) mRoot->SetActive(iEnable);
}

// Without a profile the record counts as 0. A later call restarts the timer from whatever number
// is shown, even halfway through a count, so the text never jumps back. It runs the full duration
// even when the record is unchanged, and the pulse still follows.
void MenuMaxScoreIndicator::UpdateScore() {
    if (mMultiplier) mMultiplier->SetText(std::string("x").append(std::to_string(ProfileManager::scoreMultiplier())));
    const PlayerProfile* profile = ProfileManager::profile();
    const int record = profile ? profile->scoreRecord : 0;
    if (mFirstUpdate) {
        mFirstUpdate = false;
        SetDisplayedScore(record);
    } else {
        mAnimateScore = true;
        mScoreAnimationTime = 0.0f;
        mInitialScore = mDisplayedScore;
    }
    mTargetScore = record;
}

std::string MenuMaxScoreIndicator::FormatScore(int iScore) {
    // Through 64 bits, so the lowest int has a magnitude too.
    const int64_t value = iScore;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text;
    if (value < 0) text.push_back('-');
    // A comma goes in wherever the number of digits left is a multiple of three, except at the
    // very start. For -45678 the digits are "45678": at index 2 three are left, giving "-45,678".
    // The sign is added separately so that it does not count as a digit.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// An initial record of 0 returns at once, which is right because the constructor already wrote "0"
// into the text.
void MenuMaxScoreIndicator::SetDisplayedScore(int iScore) {
    if (iScore == mDisplayedScore) return;
    mDisplayedScore = iScore;
    if (TextMesh* score = mScoreCounterTM.get()) score->SetText(FormatScore(iScore));
    UpdateGuiPositions();
}

void MenuMaxScoreIndicator::SetPulseEnabled(bool iEnabled) {
    if (iEnabled == mPulseEnabled) return;
    mPulseEnabled = iEnabled;
    if (mPulse) mPulse->SetActive(iEnabled);
}

// Phase 0 equals the starting value, so passing it first changes nothing. The ring grows linearly
// with the phase, from 0.12 at 0 to 0.21 at 1, and is switched off altogether at phases up to
// 0.02.
void MenuMaxScoreIndicator::SetPulseAnimation(float iPhase) {
    if (iPhase == mPulseAnimation) return;
    mPulseAnimation = iPhase;
    const SharedCurves& curves = Curves();
    if (MeshRenderer* renderer = mPulseRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) {
            material->SetFloat(ShaderProperty::Alpha(), Evaluate(curves.pulseTransparency, iPhase, 0.0f));
        }
    }
    if (mPulse) mPulse->transform().SetLocalScale(glm::vec3(0.09f * iPhase + 0.12f));
    SetPulseEnabled(iPhase > 0.02f);
    if (mLeaderboradButton) {
        mLeaderboradButton->SetLocalScale(mLeaderboradButtonOriginalScale * Evaluate(curves.backplateScale, iPhase, 1.0f));
    }
}

// Only arms the timer; Update does the stepping. Calling it during a pulse starts that pulse over.
void MenuMaxScoreIndicator::AnimatePulse() {
    mPulseAnimationActive = true;
    mPulseAnimationTime = 0.0f;
}

void MenuMaxScoreIndicator::Update(float iDeltaTime) {
    if (mAnimateScore) {
        mScoreAnimationTime += iDeltaTime;
        const float progress = mScoreAnimationTime / ScoreAnimationDuration;
        const float t = std::clamp(progress, 0.0f, 1.0f);
        // The difference is taken in double, so two distant ints cannot overflow, and at t = 1 the
        // result is exactly the target. Counting from 1000 to 1500, 0.75 s of the 1.5 s gives t =
        // 0.5 and shows 1250; fractions are cut off by the cast.
        const double score = mInitialScore + (static_cast<double>(mTargetScore) - mInitialScore) * t;
        SetDisplayedScore(static_cast<int>(score));
        if (progress >= 1.0f) {
            mAnimateScore = false;
            // Armed before the pulse step below, so the pulse takes its first step in the same
            // update that finishes the count.
            AnimatePulse();
        }
    }
    if (const std::optional<float> phase = PulseStep::Advance(mPulseAnimationActive, mPulseAnimationTime, iDeltaTime, PulseAnimationDuration)) {
        SetPulseAnimation(*phase);
    }
}

void MenuMaxScoreIndicator::UpdateGuiPositions() {
    if (!mGuiCamera || !mRoot) return;
    const float top = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}).y;
    glm::vec3 backplatePosition(0.0f, top - 0.04f, 0.0f);
    if (SceneObject* backplate = mBackplate.get()) {
        if (const Ref<MeshRenderer> renderer = backplate->GetComponent<MeshRenderer>()) {
            // Moves the centre down by half the plate's height, so its upper edge sits 0.04 below
            // the top of the view. With the top at 1.0 and a height of 0.1 the centre lands at
            // 0.91.
            backplatePosition.y -= renderer->bounds().size().y / 2.0f;
        }
        backplate->transform().SetPosition(backplatePosition);
    }
    if (mMultiplier) mMultiplier->SetPosition({-0.24f, 0.9137f, -0.1f});
    if (mLeaderboradButton) mLeaderboradButton->SetPosition({0.185f, 0.9137f, -0.1f});
    if (mPulse) mPulse->transform().SetPosition({0.185f, 0.9137f, -0.05f});
    if (TextMesh* score = mScoreCounterTM.get()) {
        score->transform().SetPosition(backplatePosition + glm::vec3(-0.0225f, 0.0f, -0.01f));
        // Back to full scale before measuring; otherwise an earlier shrink would make the text
        // look narrower than it is. A half width of 0.2 then gives 0.019 * 0.17 / 0.2 = 0.01615.
        score->transform().SetLocalScale(glm::vec3(0.019f));
        const float halfWidth = GuiBuilders::RenderedSize(mScoreCounterTM).x / 2.0f;
        if (halfWidth > MaxScoreHalfWidth) score->transform().SetLocalScale(glm::vec3(0.019f * MaxScoreHalfWidth / halfWidth));
    }
}

// A hit returns true even when nothing opens: off Android, a tap by a player who is not connected
// is consumed without a popup.
bool MenuMaxScoreIndicator::RaycastButtons(const Ray& iRay) {
    if (!mLeaderboradButton || !mLeaderboradButton->Raycast(iRay)) return false;
    if (PlatformGameService::isPlayerConnected()) {
        PlatformGameService::ShowLeaderboard();
    } else if (ApplicationUtils::platform() == ApplicationUtils::RuntimePlatform::Android) {
        PopupManager::Open<ConfirmationPopup>(mGuiCamera, TextManager::GetText(SignInTextKey), [] { PlatformGameService::Connect(); });
    }
    return true;
}

}  // namespace grim
