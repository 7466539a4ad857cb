/*
 * Builds an icon plane and a shadowed count under one root and changes them only when a value
 * really differs. The constructor goes through the same setters as the owner, so the change checks
 * apply from the first value on. Placement and scale act on the root and carry icon and count
 * together, while the pulse scales the count alone. AnimateValuePulsation only arms the pulse; the
 * scale moves when Update is called.
 */
#include "game/framework/gui/GuiPriceIcon.h"

#include <algorithm>
#include <string>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/gui/GuiPriceElement.h"

namespace grim {

namespace {

// Built once, by the first icon, and shared by every icon.
const AnimationCurve& PulseCurve() {
    // Starts and ends at 0, so a pulse leaves from the count's original size and comes back to it,
    // with the peak at half time.
    static const AnimationCurve sCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    return sCurve;
}

const Color UnavailableColor(0.7f, 0.0f, 0.0f, 1.0f);

}  // namespace

GuiPriceIcon::GuiPriceIcon(const Ref<SceneObject>& iRoot, Resource iResource, int iValue, float iScale, bool iUseAlphaShader)
    : mResource(iResource) {
    // Made with the first icon rather than at the first pulse, which may come during a run.
    PulseCurve();
    // Looked up before any object is created, so a resource that throws leaves nothing behind in
    // the scene.
    const std::string iconLocation = GuiPriceElement::GetIconTextureLocation(iResource, false);
    Ref<SceneObject> root = GuiBuilders::CreateObject(iRoot, "Gui Price Icon");
    mRoot = OwnedSceneObject(root);

    mIconBackplate = GuiBuilders::AssamblePlaneObject(
        root, iScale, iconLocation, "Gui Price Icon Backpalte",
        iUseAlphaShader ? ResourceUtils::MaterialType::GuiAlpha : ResourceUtils::MaterialType::Gui);
    mIconBackplate->transform().SetLocalPosition(glm::vec3(0.0f));
    mIconRenderer = mIconBackplate->GetComponent<MeshRenderer>();

    mTextMesh = std::make_unique<TextMeshShadow>();
    mTextMesh->SetLayer(Layer);
    mTextMesh->SetParent(root);
    mTextMesh->SetAlignment(TextAlignment::Right);
    mTextMesh->SetAnchor(TextAnchor::LowerRight);
    // The count is sized with the icon: a scale of 0.15 gives 0.015. Kept because each pulse step
    // multiplies this value rather than the current scale, so steps don't build up.
    mTextMeshOriginalScale = glm::vec3(0.1f * iScale);
    mTextMesh->SetLocalScale(mTextMeshOriginalScale);

    SetDisplayedValue(iValue);
    if (iUseAlphaShader) SetTransparency(0.0f);

    // Extents are half sizes from the centre: with 0.075 both ways the count's lower-right anchor
    // lands at (0.06, -0.062), just inside the corner, and longer numbers grow to the left. World
    // extents serve as local offsets here, which fits while the parents add no scale or rotation.
    const Bounds icon = bounds();
    mTextMesh->SetLocalPosition({icon.extents.x - 0.015f, 0.013f - icon.extents.y, -0.05f});
}

void GuiPriceIcon::SetDisplayedValue(int iValue) {
    if (!mDisplayedValue.Set(iValue)) return;
    mTextMesh->SetText(iValue == 0 ? std::string() : std::to_string(iValue));
}

void GuiPriceIcon::SetDisplayedUnformatedValue(int iValue) {
    // Both setters share one remembered value, so passing the number already shown returns here
    // and the text keeps its form.
    if (!mDisplayedValue.Set(iValue)) return;
    mTextMesh->SetText(std::to_string(iValue));
}

void GuiPriceIcon::SetDisplayedAsUnavailable(bool iUnavailable) {
    mTextMesh->SetColor(iUnavailable ? UnavailableColor : Color::White);
}

// The value is used directly as alpha: 0 is invisible, 1 is full strength.
void GuiPriceIcon::SetTransparency(float iTransparency) {
    const float value = std::clamp(iTransparency, 0.0f, 1.0f);
    // Compared after clamping, so 1.5 following 1 counts as unchanged.
    if (value == mTransparency) return;
    mTransparency = value;
    mTextMesh->SetAlpha(value);
    if (MeshRenderer* icon = mIconRenderer.get()) {
        if (const std::shared_ptr<Material>& material = icon->material()) material->SetFloat(ShaderProperty::Alpha(), value);
    }
}

void GuiPriceIcon::SetEnable(bool iEnable) {
    if (iEnable == mEnable) return;
    mEnable = iEnable;
    if (mRoot) mRoot->SetActive(iEnable);
}

Bounds GuiPriceIcon::bounds() const {
    MeshRenderer* icon = mIconRenderer.get();
    return icon ? icon->bounds() : Bounds();
}

glm::vec3 GuiPriceIcon::position() const { return mRoot ? mRoot->transform().position() : glm::vec3(0.0f); }

void GuiPriceIcon::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

glm::vec3 GuiPriceIcon::localPosition() const { return mRoot ? mRoot->transform().localPosition() : glm::vec3(0.0f); }

void GuiPriceIcon::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

// Relative to the size given at construction: 1 is as built.
glm::vec3 GuiPriceIcon::scale() const { return mRoot ? mRoot->transform().localScale() : glm::vec3(1.0f); }

void GuiPriceIcon::SetScale(const glm::vec3& iScale) {
    if (mRoot) mRoot->transform().SetLocalScale(iScale);
}

void GuiPriceIcon::AnimateValuePulsation() {
    if (mPulsationAnimationActive) return;
    SetPulsationAnimationActive(true);
}

// Stopping leaves the count at the scale of the last Update; Restart puts it back itself.
void GuiPriceIcon::SetPulsationAnimationActive(bool iActive) {
    mPulsationAnimationActive = iActive;
    mPulsationAnimationTime = 0.0f;
}

void GuiPriceIcon::Update(float iDeltaTime) {
    if (!mPulsationAnimationActive) return;
    mPulsationAnimationTime += iDeltaTime;
    float progress = mPulsationAnimationTime / PulsationDuration;
    // The last step is held at 1, where the curve is 0, so the count ends at exactly its original
    // size however long the frame was. Halfway, at 0.15 s of 0.3 s, progress is 0.5 and the count
    // is 1.2 times its size.
    if (progress > 1.0f) {
        mPulsationAnimationActive = false;
        mPulsationAnimationTime = 0.0f;
        progress = 1.0f;
    }
    mTextMesh->SetLocalScale(mTextMeshOriginalScale * (1.0f + 0.2f * PulseCurve().Evaluate(progress)));
}

void GuiPriceIcon::Restart(int iValue) {
    // Forgetting the value first makes the next call write the text even when the number is the
    // same.
    mDisplayedValue.Reset();
    SetDisplayedValue(iValue);
    SetPulsationAnimationActive(false);
    mTextMesh->SetLocalScale(mTextMeshOriginalScale);
}

// From here on the placement setters do nothing and the getters return zero positions and a scale
// of 1.
void GuiPriceIcon::Destroy() {
    mRoot.Reset();
}

}  // namespace grim
