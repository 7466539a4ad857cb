/*
 * Builds a two-picture icon on a single quad and drives it through three cached values: enabled,
 * mask and alpha. The constructor makes a root object, hangs the icon plane under it and leaves
 * the display hidden at alpha 0, so an owner has to enable it and then give it an alpha or a mask.
 * Setters compare with the cached value first and touch the scene or material on a change. The
 * alpha curve lives in the game context and is shared between displays. A missing material or
 * destroyed root turns the setters into plain bookkeeping and makes the getters return neutral
 * values.
 */
#include "game/screens/run/BoostDisplay.h"

#include <optional>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"
#include "game/framework/GameContext.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

namespace {

// The alpha curve every display shares, loaded by the first one built.
struct AlphaAnimation {
    // Records that a load was tried, not that it succeeded; an empty curve with this set means the
    // load gave nothing.
    bool loaded = false;
    std::optional<AnimationCurve> curve;
};

const std::optional<AnimationCurve>& SharedAlphaAnimation() {
    AlphaAnimation& shared = GameContext::State<AlphaAnimation>();
    if (!shared.loaded) {
        // Set before the load, so a missing curve is not looked up again by each later display or
        // mask change.
        shared.loaded = true;
        shared.curve = CurveConfig::LoadCurveConfig(BoostDisplay::AlphaAnimationLocation);
    }
    return shared.curve;
}

int MaskId() {
    static const int sId = ShaderProperty::ToId("_Mask");
    return sId;
}

int SubTexId() {
    static const int sId = ShaderProperty::ToId("_SubTex");
    return sId;
}

int MaskInvertedId() {
    static const int sId = ShaderProperty::ToId("_MaskInverted");
    return sId;
}

const char* BoostPicture(BoostDisplay::Boost iBoost) {
    switch (iBoost) {
        case BoostDisplay::Boost::Shield: return "Shield";
        case BoostDisplay::Boost::Magnet: return "Magnet";
        // The picture's name differs from the enumerator here, so the asset path can't be derived
        // from the enum's name.
        case BoostDisplay::Boost::Enchanter: return "Lightning";
        case BoostDisplay::Boost::Multiplier: return "Multiplier";
        case BoostDisplay::Boost::Mutation: return "Mutation";
    }
    // Reached by a value cast from outside the enumeration, since each enumerator returns above.
    throw ArgumentOutOfRangeError("iBoost", std::to_string(static_cast<int>(iBoost)));
}

std::string TextureLocation(BoostDisplay::Boost iBoost, const char* iFill) {
    // For Shield and "_Empty" the result ends in "StatusIndicator_Shield_Empty".
    std::string location("Gui/Prorotype/Run Gui/StatusIndicators/StatusIndicator_");
    location.append(BoostPicture(iBoost)).append(iFill);
    return location;
}

}  // namespace

BoostDisplay::BoostDisplay(const Ref<SceneObject>& iRoot, Boost iBoost, bool iAnimatedAlpha) : mAnimatedAlpha(iAnimatedAlpha) {
    SharedAlphaAnimation();
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(iRoot, "Gui Boost Display"));
    LoadIcon(iBoost, Scale);
    // mEnable starts out true so that this call counts as a change: it deactivates the root and
    // writes alpha 0 to the material.
    SetEnable(false);
}

std::string BoostDisplay::EmptyTextureLocation(Boost iBoost) { return TextureLocation(iBoost, "_Empty"); }

std::string BoostDisplay::FullTextureLocation(Boost iBoost) { return TextureLocation(iBoost, "_Full"); }

void BoostDisplay::LoadIcon(Boost iBoost, float iScale) {
    const std::string empty = EmptyTextureLocation(iBoost);
    const std::shared_ptr<Texture> full = ResourceUtils::LoadTexture(FullTextureLocation(iBoost));
    mIconBackplate = ResourceUtils::AssemblePlaneGOFromTexture(ResourceUtils::LoadTexture(empty),
                                                               ResourceUtils::MaterialType::GuiBoostBlend,
                                                               "Gui Boost Display Backpalte");
    mIconBackplate->SetLayer(Layer);
    mIconBackplate->transform().SetParent(&mRoot->transform(), false);
    mIconBackplate->transform().SetLocalPosition(glm::vec3(0.0f));
    // Multiplies the scale the plane was assembled with instead of replacing it, which keeps the
    // proportions it came with. SetScale later works on the root, so the two factors stay
    // independent.
    mIconBackplate->transform().SetLocalScale(mIconBackplate->transform().localScale() * iScale);
    mIconRenderer = mIconBackplate->GetComponent<MeshRenderer>();
    const std::shared_ptr<Material> own = material();
    // The plane stays in place without its material; the full picture and the inversion flag have
    // nowhere to go.
    if (!own) return;
    own->SetTexture(SubTexId(), full);
    // The ring's mask holds the filled share itself, where a boost's holds the used share.
    if (iBoost == Boost::Mutation) own->SetFloat(MaskInvertedId(), 1.0f);
}

std::shared_ptr<Material> BoostDisplay::material() const {
    MeshRenderer* renderer = mIconRenderer.get();
    return renderer ? renderer->material() : nullptr;
}

void BoostDisplay::SetEnable(bool iEnable) {
    if (mEnable == iEnable) return;
    mEnable = iEnable;
    if (mRoot) mRoot->SetActive(iEnable);
    // Showing the display again does not bring the old alpha back, so the caller must set it after
    // enabling.
    if (!iEnable) SetAlpha(0.0f);
}

void BoostDisplay::SetAlpha(float iAlpha) {
    if (mAlpha == iAlpha) return;
    mAlpha = iAlpha;
    if (const std::shared_ptr<Material> own = material()) own->SetFloat(ShaderProperty::Alpha(), iAlpha);
}

void BoostDisplay::SetMask(float iMask) {
    if (mMask == iMask) return;
    mMask = iMask;
    // A mask of 0.25 reaches the shader as 0.75.
    if (const std::shared_ptr<Material> own = material()) own->SetFloat(MaskId(), 1.0f - iMask);
    if (mAnimatedAlpha) {
        // The curve is read at the mask as passed in, not at the inverted value sent to the
        // shader.
        const std::optional<AnimationCurve>& curve = SharedAlphaAnimation();
        // Without its curve an animated display stays fully visible rather than vanishing.
        SetAlpha(curve ? curve->Evaluate(iMask) : 1.0f);
    }
}

Bounds BoostDisplay::bounds() const {
    MeshRenderer* renderer = mIconRenderer.get();
    // Without a renderer the bounds shrink to a point at the root's position, or at the origin
    // once the root is gone too.
    return renderer ? renderer->bounds() : Bounds(position(), glm::vec3(0.0f));
}

glm::vec3 BoostDisplay::position() const { return mRoot ? mRoot->transform().position() : glm::vec3(0.0f); }

void BoostDisplay::SetPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetPosition(iPosition);
}

glm::vec3 BoostDisplay::localPosition() const { return mRoot ? mRoot->transform().localPosition() : glm::vec3(0.0f); }

void BoostDisplay::SetLocalPosition(const glm::vec3& iPosition) {
    if (mRoot) mRoot->transform().SetLocalPosition(iPosition);
}

glm::vec3 BoostDisplay::scale() const { return mRoot ? mRoot->transform().localScale() : glm::vec3(1.0f); }

void BoostDisplay::SetScale(const glm::vec3& iScale) {
    if (mRoot) mRoot->transform().SetLocalScale(iScale);
}

void BoostDisplay::Destroy() {
    // After this the null checks in the other methods take over: position reads as zero, scale as
    // one and material as null.
    mRoot.Reset();
    mIconBackplate.Reset();
    mIconRenderer.Reset();
}

}  // namespace grim
