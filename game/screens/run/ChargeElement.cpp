/*
 * Shows a two-state light on one textured plane. Both pictures are loaded up front, so switching
 * just exchanges the material's main texture.
 */
#include "game/screens/run/ChargeElement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"

namespace grim {

ChargeElement::ChargeElement(const Ref<SceneObject>& iRoot)
    : mTextureOn(ResourceUtils::LoadTexture(TextureOnLocation)), mTextureOff(ResourceUtils::LoadTexture(TextureOffLocation)) {
    // Built with the off picture to agree with mLightOn starting false; otherwise a first
    // SetLightOn(false) would return early and leave the wrong picture.
    mPlane = OwnedSceneObject(
        GuiBuilders::AssamblePlaneObject(iRoot, 0.16f, TextureOffLocation, "Energy Element", ResourceUtils::MaterialType::Gui));
    mPlane->SetLayer(Layer);
    mRenderer = mPlane->GetComponent<MeshRenderer>();
}

void ChargeElement::SetLightOn(bool iLightOn) {
    if (iLightOn == mLightOn) return;
    mLightOn = iLightOn;
    if (mRenderer && mRenderer->material()) mRenderer->material()->SetMainTexture(iLightOn ? mTextureOn : mTextureOff);
}

Bounds ChargeElement::bounds() const {
    MeshRenderer* renderer = mRenderer.get();
    // The fallback is a zero-sized box at the plane, which must still exist here.
    return renderer ? renderer->bounds() : Bounds(mPlane->transform().position(), glm::vec3(0.0f));
}

glm::vec3 ChargeElement::localPosition() const { return mPlane->transform().localPosition(); }

void ChargeElement::SetLocalPosition(const glm::vec3& iPosition) { mPlane->transform().SetLocalPosition(iPosition); }

}  // namespace grim
