// The monster button in the lower-right corner of the run HUD: a picture of the stored monster
// charges (0 to 5) with the monster potion ring around it. A plain object under its owner's object;
// the monster bar builds and drives it, and so would the pause's charge panel.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/run/BoostDisplay.h"

namespace grim {

class MonsterButton {
public:
    static constexpr float StatusToChargesTextureProportion = 0.6f;
    static constexpr float ColliderMultiplier = 1.3f;
    // Local scale of the button quad at size 1.
    static constexpr float QuadScale = 0.3f;
    static constexpr float RaycastDistance = 100.0f;
    static constexpr int ChargeTextureCount = 6;

    MonsterButton(const Ref<SceneObject>& iRoot, int iLayer, float iSize);
    MonsterButton(const MonsterButton&) = delete;
    MonsterButton& operator=(const MonsterButton&) = delete;

    // "Gui/Prorotype/Run Gui/MonsterBtn_" + the charges.
    static std::string ChargesTextureLocation(int iCharges);
    static std::string StateTextureLocation(int iState);

    bool potionChargeReady() const { return mReady; }
    // A ready potion's ring is drawn twice its built size, else one and a half.
    void SetPotionChargeReady(bool iReady);
    void SetSize(float iSize);
    float alpha() const { return mAlpha; }
    void SetAlpha(float iAlpha);
    Bounds bounds() const;
    int charges() const { return mCharges; }
    // Shows the picture of the value clamped to 0..5.
    void SetCharges(int iCharges);
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& iPosition);
    bool enable() const { return mEnabled; }
    void SetEnable(bool iEnable);
    // The ring shows the share; its mask holds 1 - the share.
    void SetPotionChargeProgression(float iProgression);
    // False while disabled; otherwise the quad's collider within RaycastDistance.
    bool Raycast(const Ray& iRay) const;

    // A state picture plane ("MonsterBtnState_0") sized against the charges picture, under iRoot on
    // iLayer, with its material and renderer.
    Ref<SceneObject> CreateStatusGO(const Ref<SceneObject>& iRoot, int iLayer, std::shared_ptr<Material>& outMaterial,
                                    Ref<MeshRenderer>& outRenderer) const;

    const Ref<SceneObject>& quad() const { return mButton.get(); }
    const std::shared_ptr<Material>& material() const { return mMaterial; }
    BoostDisplay& mutationPotionCharge() const { return *mMutationPotionCharge; }
    const glm::vec3& mutationChargeOrgScale() const { return mMutationChargeOrgScale; }
    int layer() const { return mLayer; }

private:
    int mLayer;
    OwnedSceneObject mButton;
    std::shared_ptr<Material> mMaterial;
    Ref<MeshRenderer> mChargesRenderer;
    Ref<BoxCollider> mCollider;
    std::array<std::shared_ptr<Texture>, ChargeTextureCount> mChargesTextures;
    std::array<std::shared_ptr<Texture>, 2> mStateTextures;
    std::unique_ptr<BoostDisplay> mMutationPotionCharge;
    glm::vec3 mMutationChargeOrgScale{1.0f};
    bool mReady = false;
    int mCharges = 0;
    bool mEnabled = true;
    float mAlpha = 0.0f;
};

}  // namespace grim
