// The round blob shadow that the runner and the chased character place under their avatars. Twenty
// copies of one circle mesh, each darker than the last, are built once at its start and switched by
// index, so fading never touches a material.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace grim {

class AvatarShadow : public ComponentOf<AvatarShadow> {
public:
    static constexpr float MonstewrScaleMultyplier = 1.7f;
    static constexpr float ShadowMaxAlpha = 0.3f;
    static constexpr int ShadowAlphaDetail = 20;
    static constexpr const char* MeshPrototypeLocation = "Various/Character Shadow Mesh/CircleShadowMesh";
    static constexpr const char* ShadowMaterialLocation = "Materials/Characters/Avatar Shadow Material";

    // A new object "AvatarShadow" at the scene root with a mesh filter, a mesh renderer and the shadow.
    static Ref<AvatarShadow> Create();

    void SetPosition(const glm::vec3& iPosition);
    bool monsterMode() const { return mMonsterMode; }
    // Larger in monster mode.
    void SetMonsterMode(bool iMonsterMode);
    int activeMeshIndex() const { return mActiveMeshIndex; }
    // Shows mesh clamp(index, 0, 19); nothing when the index is the stored one.
    void SetActiveMeshIndex(int iIndex);
    // iValue is the height above the rail plus 0.1 (20 hides it): index 20 - floor(iValue * 20).
    void UpdateShadowAlpha(float iValue);
    // Null until the start built them, and without a prototype mesh.
    const std::shared_ptr<Mesh>& shadowMesh(int iIndex) const { return mShadowMeshes[static_cast<size_t>(iIndex)]; }
    bool hasShadowMeshes() const { return mShadowMeshes[0] != nullptr; }

    void Start() override;

private:
    std::array<std::shared_ptr<Mesh>, ShadowAlphaDetail> mShadowMeshes;
    Ref<MeshRenderer> mMeshRenderer;
    Ref<MeshFilter> mMeshFilter;
    int mActiveMeshIndex = -1;
    bool mMonsterMode = false;
};

}  // namespace grim
