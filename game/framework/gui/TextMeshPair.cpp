/*
 * Keeps two text meshes in step so that they act as one label. Text, glyph, layer, parent, scale
 * and alignment changes go to both copies alike, while position, opacity and colour treat the
 * shadow separately because it has its own offset, its own base opacity and a fixed black. Getters
 * other than bounds read the base copy alone and fall back to a neutral value when it is missing,
 * so callers need no check of their own.
 */
#include "game/framework/gui/TextMeshPair.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

namespace {

// Each copy is tested separately, so a missing base does not keep a change from the shadow, or the
// other way round.
template <typename F>
void ForBoth(const Ref<TextMesh>& iBase, const Ref<TextMesh>& iShadow, F&& iApply) {
    if (TextMesh* base = iBase.get()) iApply(*base);
    if (TextMesh* shadow = iShadow.get()) iApply(*shadow);
}

}  // namespace

TextMeshPair::TextMeshPair(const std::string& iFontLocation, const glm::vec3& iShadowOffset, float iShadowAlpha)
    : mShadowOffset(iShadowOffset), mShadowAlpha(iShadowAlpha) {
    const std::string font = iFontLocation.empty() ? DefaultFontLocation : iFontLocation;
    mBaseTextMesh = ResourceUtils::CreateTextMesh(font);
    mShadowTextMesh = ResourceUtils::CreateTextMesh(font);
    if (TextMesh* base = mBaseTextMesh.get()) {
        mBaseObject = OwnedSceneObject(base->sceneObject().ref());
        mBaseMeshRenderer = base->GetComponent<MeshRenderer>();
    }
    if (TextMesh* shadow = mShadowTextMesh.get()) {
        mShadowObject = OwnedSceneObject(shadow->sceneObject().ref());
        mShadowMeshRenderer = shadow->GetComponent<MeshRenderer>();
        shadow->SetColor(Color(0.0f, 0.0f, 0.0f, mShadowAlpha));
        // At its offset from the start, so bounds measured before the first placement already
        // include it (the complex button lays its row out before anything is placed).
        shadow->transform().SetLocalPosition(mShadowOffset);
    }
}

// Cutting rather than rounding means 0.5 becomes 127.5, then 127, and comes back as about 0.498.
// The clamp keeps values outside 0 to 1 in range: 1.2 gives 306, which is held at 255 and returned
// as 1.
Color TextMeshPair::WithByteAlpha(const Color& iColor, float iAlpha) {
    const float bytes = std::clamp(std::floor(iAlpha * 255.0f), 0.0f, 255.0f);
    return Color(iColor.r, iColor.g, iColor.b, bytes / 255.0f);
}

std::string TextMeshPair::text() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->text() : std::string();
}

void TextMeshPair::SetText(const std::string& iText) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.SetText(iText); });
}

void TextMeshPair::ReserveCharacters(size_t iCount) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.ReserveCharacters(iCount); });
}

void TextMeshPair::PrepareGlyphs(std::string_view iCharacters) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.PrepareGlyphs(iCharacters); });
}

Bounds TextMeshPair::bounds() const {
    MeshRenderer* base = mBaseMeshRenderer.get();
    MeshRenderer* shadow = mShadowMeshRenderer.get();
    if (!base && !shadow) return {};
    // The shadow's bounds are returned directly; growing an empty box at the origin instead would
    // stretch the result to include the origin.
    if (!base) return shadow->bounds();
    Bounds both = base->bounds();
    if (shadow) both.Encapsulate(shadow->bounds());
    return both;
}

void TextMeshPair::SetLayer(int iLayer) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.sceneObject().SetLayer(iLayer); });
}

void TextMeshPair::SetParent(const Ref<SceneObject>& iParent) {
    // A null parent pointer detaches the copies. Both become children of the same parent, rather
    // than the shadow a child of the text, which is why position and scale have to be set on each.
    Transform* parent = iParent ? &iParent->transform() : nullptr;
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.transform().SetParent(parent); });
}

glm::vec3 TextMeshPair::localScale() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->transform().localScale() : glm::vec3(1.0f);
}

void TextMeshPair::SetLocalScale(const glm::vec3& iScale) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.transform().SetLocalScale(iScale); });
}

// The base carries no offset, so this returns the value last given to SetLocalPosition, not the
// shadow's place.
glm::vec3 TextMeshPair::localPosition() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->transform().localPosition() : glm::vec3(0.0f);
}

void TextMeshPair::SetLocalPosition(const glm::vec3& iPosition) {
    if (TextMesh* base = mBaseTextMesh.get()) base->transform().SetLocalPosition(iPosition);
    // With an offset of (0.1, -0.1, 0.5), placing the label at (1, 2, 0) puts the shadow at (1.1,
    // 1.9, 0.5).
    if (TextMesh* shadow = mShadowTextMesh.get()) shadow->transform().SetLocalPosition(iPosition + mShadowOffset);
}

glm::vec3 TextMeshPair::position() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->transform().position() : glm::vec3(0.0f);
}

// The offset is added along the world axes here, but along the parent's axes in SetLocalPosition,
// so under a rotated or scaled parent the two place the shadow differently.
void TextMeshPair::SetPosition(const glm::vec3& iPosition) {
    if (TextMesh* base = mBaseTextMesh.get()) base->transform().SetPosition(iPosition);
    if (TextMesh* shadow = mShadowTextMesh.get()) shadow->transform().SetPosition(iPosition + mShadowOffset);
}

void TextMeshPair::SetAnchor(TextAnchor iAnchor) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.SetAnchor(iAnchor); });
}

void TextMeshPair::SetAlignment(TextAlignment iAlignment) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.SetAlignment(iAlignment); });
}

void TextMeshPair::SetLineSpacing(float iSpacing) {
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.SetLineSpacing(iSpacing); });
}

void TextMeshPair::SetEnable(bool iEnable) {
    // The comparison is with the pair's own flag, not with the objects' active state, so repeated
    // calls with the same value touch nothing in the scene.
    if (iEnable == mEnabled) return;
    mEnabled = iEnable;
    ForBoth(mBaseTextMesh, mShadowTextMesh, [&](TextMesh& iMesh) { iMesh.sceneObject().SetActive(iEnable); });
}

float TextMeshPair::alpha() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->color().a : 1.0f;
}

void TextMeshPair::SetAlpha(float iAlpha) {
    if (TextMesh* base = mBaseTextMesh.get()) {
        Color color = base->color();
        color.a = iAlpha;
        base->SetColor(color);
    }
    if (TextMesh* shadow = mShadowTextMesh.get()) {
        Color color = shadow->color();
        // Multiplies the stored shadow opacity, not the current one, so repeated fades do not
        // compound: with 0.5 stored, setting 0.5 and then 1 gives 0.25 and then 0.5 again.
        color.a = mShadowAlpha * iAlpha;
        shadow->SetColor(color);
    }
}

Color TextMeshPair::color() const {
    const TextMesh* base = mBaseTextMesh.get();
    return base ? base->color() : Color::White;
}

void TextMeshPair::SetColor(const Color& iColor) {
    // The alpha comes from the text's present colour and the one in iColor is ignored, so
    // recolouring a label in the middle of a fade does not make it opaque again.
    if (TextMesh* base = mBaseTextMesh.get()) base->SetColor(WithByteAlpha(iColor, base->color().a));
}

}  // namespace grim
