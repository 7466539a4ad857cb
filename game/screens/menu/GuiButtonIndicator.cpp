/*
 * Builds a badge from three children of one root (a backplate, a text and a ring) and drives them
 * from a single pulse phase. Update advances the running pulse and hands its phase to
 * SetPulseAnimation, which derives the ring's alpha and size, the badge's swell and the text's
 * tilt from it. When the period has passed and no pulse is running, AnimatePulse rewinds the
 * clock. The enable, phase and number setters remember their last value and return early when it
 * is repeated, so the stored values must match what the scene objects show.
 */
#include "game/screens/menu/GuiButtonIndicator.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/assets/TextAlignment.h"
#include "engine/assets/TextAnchor.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/PulseStep.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

namespace {
constexpr int Layer = 5;
constexpr float BackplateScale = 0.0668566f;
constexpr float TextScale = 0.013f;
constexpr float PulseScale = 0.15f;
// Below this phase the ring is not shown.
constexpr float PulseVisiblePhase = 0.02f;

// Turns a failed load into a null pointer, which SetPulseAnimation tests before it evaluates a
// curve.
std::shared_ptr<const AnimationCurve> LoadShared(const char* iLocation) {
    std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(iLocation);
    return curve ? std::make_shared<const AnimationCurve>(std::move(*curve)) : nullptr;
}
}  // namespace

GuiButtonIndicator::State& GuiButtonIndicator::SharedCurves() {
    State& curves = GameContext::State<State>();
    if (!curves.loaded) {
        // Set whatever the outcome of the loads, so a missing curve is not looked for again at
        // each phase change.
        curves.loaded = true;
        curves.mPulseTransparencyAnimation = LoadShared(PulseTransparencyLocation);
        curves.mBackplateScaleAnimation = LoadShared(BackplateScaleLocation);
    }
    return curves;
}

GuiButtonIndicator::GuiButtonIndicator(const Ref<SceneObject>& iRoot, float iScale) : mScale(iScale) {
    SharedCurves();
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(iRoot, "Gui Button Indicator"));
    mBackplate = OwnedSceneObject(
        GuiBuilders::AssamblePlaneObject(mRoot.get(), BackplateScale * iScale, BackplateTextureLocation, "Backplate", ResourceUtils::MaterialType::Gui));
    mText = std::make_unique<TextMeshShadow>();
    mText->SetLayer(Layer);
    mText->SetParent(mRoot.get());
    mText->SetAnchor(TextAnchor::MiddleCenter);
    mText->SetAlignment(TextAlignment::Center);
    mText->SetLocalScale(glm::vec3(TextScale * iScale));
    mText->SetLocalPosition({0.0f, 0.0f, -0.01f});
    mText->SetText("0");
    mText->SetColor(Color::FromBytes(255, 255, 255, 200));
    mText->SetAlpha(200.0f / 255.0f);
    // The resting pose is recorded after iScale has been applied. Each phase is worked out from
    // these values and not from the current ones, so swell and tilt do not build up from frame to
    // frame.
    mBackplateOriginalScale = mBackplate->transform().localScale();
    mTextOriginalScale = mText->localScale();
    mTextOriginalEulerAngles = mText->localEulerAngles();
    mText->SetText("!");
    mPulse = OwnedSceneObject(GuiBuilders::AssamblePlaneObject(mRoot.get(), PulseScale * iScale, PulseTextureLocation, "Indicator Pulse FX",
                                                               ResourceUtils::MaterialType::GuiAlpha));
    mPulse->transform().SetLocalPosition({0.0f, 0.0f, 0.01f});
    mPulseRenderer = mPulse->GetComponent<MeshRenderer>();
    // mPulseEnabled starts out true, so this call passes the repeat check and really deactivates
    // the new ring.
    SetPulseEnabled(false);
}

// Defined here because the header only forward-declares TextMeshShadow, and deleting it through
// the unique_ptr needs the complete type.
GuiButtonIndicator::~GuiButtonIndicator() = default;

void GuiButtonIndicator::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    mBackplate->SetActive(iEnabled);
    mText->SetEnable(iEnabled);
    mRoot->SetActive(iEnabled);
}

void GuiButtonIndicator::SetPulseEnabled(bool iEnabled) {
    if (iEnabled == mPulseEnabled) return;
    mPulseEnabled = iEnabled;
    mPulse->SetActive(iEnabled);
}

void GuiButtonIndicator::SetPulseAnimation(float iPhase) {
    if (iPhase == mPulseAnimation) return;
    mPulseAnimation = iPhase;
    const State& curves = SharedCurves();
    const float alpha = curves.mPulseTransparencyAnimation ? curves.mPulseTransparencyAnimation->Evaluate(iPhase) : 0.0f;
    if (MeshRenderer* renderer = mPulseRenderer.get()) {
        if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), alpha);
    }
    // With mScale 1 the ring grows from 0.1 at phase 0 to 0.15 at phase 1; mScale affects the
    // growing part alone.
    mPulse->transform().SetLocalScale(glm::vec3(0.05f * mScale * iPhase + 0.1f));
    SetPulseEnabled(iPhase > PulseVisiblePhase);
    const float swell = curves.mBackplateScaleAnimation ? curves.mBackplateScaleAnimation->Evaluate(iPhase) : 1.0f;
    mText->SetLocalScale(mTextOriginalScale * swell);
    mBackplate->transform().SetLocalScale(mBackplateOriginalScale * swell);
    // One full sine turn per pulse: the tilt is 10 at phase 0.25, -10 at 0.75 and back to none at
    // 1, so the text ends upright.
    const float wobble = 10.0f * std::sin(2.0f * std::numbers::pi_v<float> * iPhase);
    mText->SetLocalEulerAngles(mTextOriginalEulerAngles + glm::vec3(0.0f, 0.0f, wobble));
}

void GuiButtonIndicator::SetDisplayedInt(int iValue) {
    if (iValue == mDisplayedInt) return;
    mDisplayedInt = iValue;
    mText->SetText(std::to_string(iValue));
}

glm::vec3 GuiButtonIndicator::position() const { return mRoot->transform().position(); }

void GuiButtonIndicator::SetPosition(const glm::vec3& iPosition) { mRoot->transform().SetPosition(iPosition); }

glm::vec3 GuiButtonIndicator::localPosition() const { return mRoot->transform().localPosition(); }

void GuiButtonIndicator::SetLocalPosition(const glm::vec3& iPosition) { mRoot->transform().SetLocalPosition(iPosition); }

void GuiButtonIndicator::Update(float iDeltaTime) {
    if (const std::optional<float> phase = PulseStep::Advance(mPulseAnimationActive, mPulseAnimationTime, iDeltaTime, PulseAnimationDuration)) {
        SetPulseAnimation(*phase);
    }
    mTimeSinceLastPulse += iDeltaTime;
    // The timer runs from the start of a pulse, so a 0.9 second pulse is followed by about 1.6
    // seconds of rest. A pulse started here gets its first phase on the next Update.
    if (mTimeSinceLastPulse >= PulseFrequency && !mPulseAnimationActive) AnimatePulse();
}

void GuiButtonIndicator::AnimatePulse() {
    mPulseAnimationTime = 0.0f;
    mPulseAnimationActive = true;
    // The overshoot is dropped: with frames of 0.4 seconds the timer reaches 2.8 before it
    // restarts from 0.
    mTimeSinceLastPulse = 0.0f;
}

}  // namespace grim
