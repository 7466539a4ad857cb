/*
 * Plays a banner made of a backplate, a label and a check mark, the two plates each with a glow.
 * Animate resets the clock and enables the banner; Update then derives fades, drift, tilt and
 * scale from the time since. Scales start from the sizes recorded at construction, while positions
 * and the tilt ease on from their current values. Disabling clears the alphas, so the next run
 * fades in from nothing. Placement and width fitting act on the root and leave the animated parts
 * alone.
 */
#include "game/screens/menu/NewRecordDisplay.h"

#include <algorithm>

#include "engine/assets/ShaderProperty.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

// Positive z puts a glow behind its plate, while the label's negative z below brings it in front.
constexpr glm::vec3 GlowOffset{0.0f, 0.0f, 0.01f};
constexpr glm::vec3 TextOffset{-0.0179f, -0.0007f, -0.05f};
constexpr glm::vec3 TextRotation{0.0f, 0.0f, 4.817544f};

Ref<SceneObject> CreatePlane(const Ref<SceneObject>& iParent, const char* iTexture, const char* iName, const glm::vec3& iScale) {
    Ref<SceneObject> plane = GuiBuilders::AssamblePlaneObject(iParent, 1.0f, iTexture, iName, ResourceUtils::MaterialType::GuiAlpha);
    plane->SetLayer(NewRecordDisplay::Layer);
    // Replaces the scale the builder gave the plane, so iScale alone sets its proportions.
    plane->transform().SetLocalScale(iScale);
    return plane;
}

// The fades pass in values outside the range on purpose: 3 * 0.5 = 1.5 becomes 1, and a fade that
// has not begun yet is negative and becomes 0.
float ClampAlpha(float iValue) { return std::clamp(iValue, 0.0f, 1.0f); }

}  // namespace

NewRecordDisplay::NewRecordDisplay(const Ref<Camera>& iGuiCamera) {
    // Without a camera the root is created with an empty parent.
    const Ref<SceneObject> parent = iGuiCamera ? iGuiCamera->sceneObject().ref() : Ref<SceneObject>();
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(parent, "New Record Root"));
    const Ref<SceneObject>& root = mRoot.get();
    mBaseBackplate = CreatePlane(root, BaseTextureLocation, "Base Backplate", {0.9150981f, 0.338925f, 0.338925f});
    mBaseBackplateRenderer = mBaseBackplate->GetComponent<MeshRenderer>();
    mBaseGlow = CreatePlane(root, BaseGlowTextureLocation, "Base Glow", {1.01126f, 0.3745404f, 0.4400849f});
    mBaseGlowRenderer = mBaseGlow->GetComponent<MeshRenderer>();
    mCheckRoot = GuiBuilders::CreateObject(root, "Check Root");
    mCheckBackplate = CreatePlane(mCheckRoot, CheckTextureLocation, "Check Backplate", {0.1659908f, 0.1659907f, 0.2406864f});
    mCheckBackplateRenderer = mCheckBackplate->GetComponent<MeshRenderer>();
    mCheckGlow = CreatePlane(mCheckRoot, CheckGlowTextureLocation, "Check Glow", {0.2253218f, 0.2071923f, 0.3004287f});
    mCheckGlowRenderer = mCheckGlow->GetComponent<MeshRenderer>();
    // The same -0.5 is the base of the check mark's drift in Update, so the two have to be changed
    // together.
    SetCheckLocalPosition({-0.5f, 0.0f, 0.0f});

    mTextMesh = GuiBuilders::CreateTextMesh(root, 1.0f, FontLocation);
    if (TextMesh* text = mTextMesh.get()) {
        text->sceneObject().SetName("Indicator text");
        text->SetAnchor(TextAnchor::MiddleCenter);
        text->SetAlignment(TextAlignment::Center);
        text->transform().SetLocalScale({0.01961128f, 0.01983754f, 0.01983754f});
        text->SetText(TextManager::GetText("EndGame_NewRecord"));
        // Recorded only when the label exists; Update makes the same check before it uses the
        // scale.
        mOriginalTextMeshScale = text->transform().localScale();
    }
    SetBaseAlpha(0.0f);
    SetBaseGlowAlpha(0.0f);
    SetCheckAlpha(0.0f);
    SetCheckGlowAlpha(0.0f);
    SetTextAlpha(0.0f);
    SetBaseLocalPosition(glm::vec3(0.0f));

    // Taken before the first Update, which overwrites these scales. Recorded later, they would
    // already contain a step of the animation.
    mOriginalBackplateScale = mBaseBackplate->transform().localScale();
    mOriginalBaseGlowScale = mBaseGlow->transform().localScale();
    mOriginalCheckScale = mCheckBackplate->transform().localScale();
    mOriginalCheckGlowScale = mCheckGlow->transform().localScale();
    mBaseGlowAnimation = CurveConfig::LoadCurveConfig(GlowAnimationLocation);
    mAnimationBackgroundScaleX = CurveConfig::LoadCurveConfig(ScaleXAnimationLocation);
    mAnimationBackgroundScaleY = CurveConfig::LoadCurveConfig(ScaleYAnimationLocation);
}

void NewRecordDisplay::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    mEnabled = iEnabled;
    if (mRoot) mRoot->SetActive(iEnabled);
    // Only switching off goes on to clear the alphas; after switching on, the parts stay
    // transparent until Update raises them.
    if (iEnabled) return;
    SetBaseAlpha(0.0f);
    SetBaseGlowAlpha(0.0f);
    SetCheckAlpha(0.0f);
    SetCheckGlowAlpha(0.0f);
    SetTextAlpha(0.0f);
}

// The clock is reset before SetEnabled, which returns early when the banner is already showing, so
// a call in mid-run restarts the timing too.
void NewRecordDisplay::Animate() {
    mActivityTime = 0.0f;
    SetEnabled(true);
}

// An empty curve yields the fallback: callers pass 0 for the glow, which then stays dark, and 1
// for the scales, which then keep their recorded size.
float NewRecordDisplay::Evaluate(const std::optional<AnimationCurve>& iCurve, float iTime, float iFallback) {
    return iCurve ? iCurve->Evaluate(iTime) : iFallback;
}

void NewRecordDisplay::Update(float iDeltaTime) {
    if (!mEnabled || !mRoot) return;
    mActivityTime += iDeltaTime;
    const float t = mActivityTime;
    const float check = t - CheckAppearanceDelay;

    // Plate and label are opaque after a third of a second. The check mark's 0.75 holds it back
    // until 0.25 s, and it is full at about 0.58 s.
    SetBaseAlpha(3.0f * t);
    SetTextAlpha(3.0f * t);
    SetCheckAlpha(3.0f * t - 0.75f);
    // The factor 3 together with the clamp makes the glow reach full strength as soon as its curve
    // passes one third.
    const float glow = 3.0f * Evaluate(mBaseGlowAnimation, t, 0.0f);
    SetBaseGlowAlpha(glow);
    SetCheckGlowAlpha(glow);

    const glm::vec3 base = baseLocalPosition();
    // Moves a share of iDeltaTime of the way to a slowly swinging target: at 1/60 s, a sixtieth of
    // the distance. The x target climbs to 0.03 in 6 s and the y target to 0.02 in 4 s before they
    // turn back.
    SetBaseLocalPosition({Mathf::LerpUnclamped(base.x, Mathf::PingPong(0.005f * t, 0.03f), iDeltaTime),
                          Mathf::LerpUnclamped(base.y, Mathf::PingPong(0.005f * t, 0.02f), iDeltaTime), 0.0f});
    const glm::vec3 checkAt = checkLocalPosition();
    // The same drift with its phase shifted by 0.5, so the check mark does not move in step with
    // the plate. Its x target stays between -0.5 and -0.47.
    SetCheckLocalPosition({Mathf::LerpUnclamped(checkAt.x, Mathf::PingPong(0.005f * t - 0.5f, 0.03f) - 0.5f, iDeltaTime),
                           Mathf::LerpUnclamped(checkAt.y, Mathf::PingPong(0.005f * t - 0.5f, 0.02f), iDeltaTime), 0.0f});
    // The target tilt swings between -7.5 and 7.5 degrees, taking 5 s for one sweep.
    SetCheckAngle(Mathf::LerpUnclamped(mCheckAngle, Mathf::PingPong(3.0f * t, 15.0f) - 7.5f, iDeltaTime));

    // The planes lie in their local x-z plane, the label in its x-y plane.
    const float a = Evaluate(mAnimationBackgroundScaleX, t, 1.0f);
    const float b = Evaluate(mAnimationBackgroundScaleY, t, 1.0f);
    // Multiplies the recorded scale and not the current one, so the curve does not compound from
    // frame to frame. A curve value of 1.1 gives a plate width of about 0.915 * 1.1 = 1.007.
    mBaseBackplate->transform().SetLocalScale({a * mOriginalBackplateScale.x, 1.0f, b * mOriginalBackplateScale.z});
    mBaseGlow->transform().SetLocalScale({a * mOriginalBaseGlowScale.x, 1.0f, b * mOriginalBaseGlowScale.z});
    if (TextMesh* text = mTextMesh.get()) text->transform().SetLocalScale({a * mOriginalTextMeshScale.x, b * mOriginalTextMeshScale.y, 1.0f});
    // The check mark follows the same curves later by CheckAppearanceDelay; until then the time
    // passed in is negative.
    const float ca = Evaluate(mAnimationBackgroundScaleX, check, 1.0f);
    const float cb = Evaluate(mAnimationBackgroundScaleY, check, 1.0f);
    mCheckBackplate->transform().SetLocalScale({ca * mOriginalCheckScale.x, 1.0f, cb * mOriginalCheckScale.z});
    mCheckGlow->transform().SetLocalScale({ca * mOriginalCheckGlowScale.x, 1.0f, cb * mOriginalCheckGlowScale.z});
}

void NewRecordDisplay::UpdateGuiPositions(float iY) {
    mYPosition = iY;
    // Sets the world position, so the height does not depend on where the camera's object stands.
    // mYPosition keeps the value as given, without the 0.057.
    if (mRoot) mRoot->transform().SetPosition({0.0f, iY + 0.057f, -0.1f});
}

// Shrinks the banner until its plates fit within iHalfWidth on both sides of the root. The glows
// and the label are not measured, and the plates are measured at their present animated size and
// place.
void NewRecordDisplay::FitWidth(float iHalfWidth) {
    if (!mRoot) return;
    Transform& root = mRoot->transform();
    // The scale of an earlier call has to go before measuring, or repeated calls would build on
    // each other.
    root.SetLocalScale(glm::vec3(1.0f));
    const float centre = root.position().x;
    float reach = 0.0f;
    for (const Ref<MeshRenderer>& part : {mBaseBackplateRenderer, mCheckBackplateRenderer}) {
        if (MeshRenderer* renderer = part.get()) {
            const Bounds drawn = renderer->bounds();
            // Takes the larger distance of the two sides, because the check mark hangs off the
            // left and makes the banner lopsided.
            reach = std::max({reach, centre - drawn.min().x, drawn.max().x - centre});
        }
    }
    // A reach of 0.6 against a half width of 0.48 gives a scale of 0.8. A banner that already fits
    // stays at 1, and so does one given a width of zero or less.
    if (reach > iHalfWidth && iHalfWidth > 0.0f) root.SetLocalScale(glm::vec3(iHalfWidth / reach));
}

void NewRecordDisplay::WriteAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    MeshRenderer* renderer = iRenderer.get();
    if (!renderer) return;
    if (const std::shared_ptr<Material>& material = renderer->material()) material->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

void NewRecordDisplay::SetBaseAlpha(float iValue) {
    // Clamping before the comparison means that once 3 * t has passed 1, later frames compare
    // equal and no longer touch the material.
    const float value = ClampAlpha(iValue);
    if (value == mBaseAlpha) return;
    mBaseAlpha = value;
    WriteAlpha(mBaseBackplateRenderer, value);
}

void NewRecordDisplay::SetBaseGlowAlpha(float iValue) {
    const float value = ClampAlpha(iValue);
    if (value == mBaseGlowAlpha) return;
    mBaseGlowAlpha = value;
    WriteAlpha(mBaseGlowRenderer, value);
}

void NewRecordDisplay::SetCheckAlpha(float iValue) {
    const float value = ClampAlpha(iValue);
    if (value == mCheckAlpha) return;
    mCheckAlpha = value;
    WriteAlpha(mCheckBackplateRenderer, value);
}

void NewRecordDisplay::SetCheckGlowAlpha(float iValue) {
    const float value = ClampAlpha(iValue);
    if (value == mCheckGlowAlpha) return;
    mCheckGlowAlpha = value;
    WriteAlpha(mCheckGlowRenderer, value);
}

void NewRecordDisplay::SetTextAlpha(float iValue) {
    const float value = ClampAlpha(iValue);
    if (value == mTextAlpha) return;
    mTextAlpha = value;
    if (TextMesh* text = mTextMesh.get()) {
        // The label has no alpha property written here; its fade goes through the text colour,
        // read first so that red, green and blue are kept.
        Color color = text->color();
        color.a = value;
        text->SetColor(color);
    }
}

glm::vec3 NewRecordDisplay::baseLocalPosition() const {
    return mBaseBackplate ? mBaseBackplate->transform().localPosition() : glm::vec3(0.0f);
}

// Moves plate, glow and label together, so Update has to drift a single position; the label's
// small fixed tilt is set along with it.
void NewRecordDisplay::SetBaseLocalPosition(const glm::vec3& iPosition) {
    if (!mBaseBackplate) return;
    mBaseBackplate->transform().SetLocalPosition(iPosition);
    mBaseGlow->transform().SetLocalPosition(iPosition + GlowOffset);
    if (TextMesh* text = mTextMesh.get()) {
        text->transform().SetLocalPosition(iPosition + TextOffset);
        text->transform().SetLocalEulerAngles(TextRotation);
    }
}

glm::vec3 NewRecordDisplay::checkLocalPosition() const {
    return mCheckRoot ? mCheckRoot->transform().localPosition() : glm::vec3(0.0f);
}

void NewRecordDisplay::SetCheckLocalPosition(const glm::vec3& iPosition) {
    if (!mCheckRoot) return;
    mCheckRoot->transform().SetLocalPosition(iPosition);
    // Plate and glow sit at the check root's origin, so turning that root tilts both about the
    // centre of the mark.
    mCheckBackplate->transform().SetLocalPosition(glm::vec3(0.0f));
    mCheckGlow->transform().SetLocalPosition(GlowOffset);
}

void NewRecordDisplay::SetCheckAngle(float iDegrees) {
    // The angle is kept here for the next easing step. Read back from a transform, -5 degrees
    // could come out as 355 and send the mark the long way round.
    mCheckAngle = iDegrees;
    if (mCheckRoot) mCheckRoot->transform().SetLocalEulerAngles({0.0f, 0.0f, iDegrees});
}

}  // namespace grim
