// A complex button crowned with a plaque carrying a golden best-offer label: the cheaper-in-bulk
// choice beside a plain buy button. It adds only the plaque and the shifted row; hit-testing,
// transparency, enabling and destruction are the complex button's (the plaque and label hang
// under its root).
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/TextMeshShadow.h"

namespace grim {

class GuiBestOfferButton : public GuiComplexButton {
public:
    static constexpr const char* BestOfferBackplateTextureLocation = "Gui/Prorotype/Buttons/Button_BestOffer_BackplateVariant2";

    // Size DefaultSize, opaque; iPlaqueSize scales the label and the plaque.
    static std::unique_ptr<GuiBestOfferButton> Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType,
                                                      const Elements& iElements, float iPlaqueSize);
    static std::unique_ptr<GuiBestOfferButton> Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                                                      const Elements& iElements, float iPlaqueSize);
    static std::unique_ptr<GuiBestOfferButton> Create(const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                                                      bool iUseAlphaShader, const Elements& iElements, float iPlaqueSize);

    void UpdateBestOfferAnimation(float iDeltaTime);
    // The complex button's row, then, once the plaque exists, the backplate and the row lowered by
    // the plaque's half-height less 0.02 and the plaque and label stood on the backplate's top edge.
    void CalculateElementPositions() override;

    const Ref<SceneObject>& backplate() const { return mBackplate.get(); }
    const TextMeshShadow* bestOfferTextMesh() const { return mBestOfferTextMesh.get(); }
    const glm::vec3& originalBackplateScale() const { return mOriginalBackplateScale; }

    GuiBestOfferButton(ConstructionKey iKey, const Ref<SceneObject>& iRoot, ButtonTexture iTextureType, float iSize,
                       bool iUseAlphaShader, const Elements& iElements, float iPlaqueSize);

protected:
    void CompleteConstruction() override;

private:
    void InitializeBestOfferObjects(float iPlaqueSize);

    float mPlaqueSize;
    std::unique_ptr<TextMeshShadow> mBestOfferTextMesh;
    OwnedSceneObject mBackplate;
    Ref<MeshRenderer> mBackplateRenderer;
    glm::vec3 mOriginalBackplateScale{1.0f};
};

}  // namespace grim
