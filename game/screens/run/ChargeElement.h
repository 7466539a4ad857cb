// One light of the charge panel's row of five: an empty or a lit monster-charge picture. Built and
// switched by MonsterLightningIndicator.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class ChargeElement {
public:
    static constexpr int Layer = 5;
    static constexpr const char* TextureOnLocation = "Gui/Prorotype/Run Gui/StatusIndicators/StatusIndicator_Mutation_Full";
    static constexpr const char* TextureOffLocation = "Gui/Prorotype/Run Gui/StatusIndicators/StatusIndicator_Mutation_Empty_Glow";

    explicit ChargeElement(const Ref<SceneObject>& iRoot);

    bool lightOn() const { return mLightOn; }
    // Swaps the picture only on a change.
    void SetLightOn(bool iLightOn);
    Bounds bounds() const;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    const Ref<SceneObject>& plane() const { return mPlane.get(); }

private:
    OwnedSceneObject mPlane;
    Ref<MeshRenderer> mRenderer;
    std::shared_ptr<Texture> mTextureOn;
    std::shared_ptr<Texture> mTextureOff;
    bool mLightOn = false;
};

}  // namespace grim
