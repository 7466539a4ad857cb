// The charge panel's circle: the picture of the stored monster charges (0 to 5) inside the monster
// potion's fill ring. Built and set by PauseMonsterIndicatorGui.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Bounds.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/run/BoostDisplay.h"

namespace grim {

class MonsterCircleIndicator {
public:
    static constexpr int Layer = 5;
    static constexpr float StatusToChargesTextureProportion = 0.6f;
    // Local scale of the charge picture at size 1.
    static constexpr float PictureScale = 0.3f;
    static constexpr float ReadyRingScale = 1.55f;
    static constexpr float ChargingRingScale = 1.3f;

    explicit MonsterCircleIndicator(const Ref<SceneObject>& iRoot);

    void SetSize(float iSize);
    int charges() const { return mCharges; }
    // Shows the picture of the value clamped to 0..5, only on a change.
    void SetCharges(int iCharges);
    bool potionChargeReady() const { return mReady; }
    void SetPotionChargeReady(bool iReady);
    // The ring shows the share; its mask holds 1 - the share.
    void SetPotionChargeProgression(float iProgression);
    // The charge picture's renderer bounds.
    Bounds bounds() const;
    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);

    const Ref<SceneObject>& picture() const { return mPicture.get(); }
    const std::shared_ptr<Material>& material() const { return mMaterial; }
    BoostDisplay& mutationPotionCharge() const { return *mMutationPotionCharge; }
    const glm::vec3& mutationChargeOrgScale() const { return mMutationChargeOrgScale; }

private:
    OwnedSceneObject mRoot;
    std::array<std::shared_ptr<Texture>, 6> mChargesTextures;
    std::array<std::shared_ptr<Texture>, 2> mStateTextures;
    OwnedSceneObject mPicture;
    Ref<MeshRenderer> mChargesRenderer;
    std::shared_ptr<Material> mMaterial;
    Ref<BoxCollider> mCollider;
    std::unique_ptr<BoostDisplay> mMutationPotionCharge;
    glm::vec3 mMutationChargeOrgScale{1.0f};
    int mCharges = 0;
    bool mReady = false;
};

}  // namespace grim
