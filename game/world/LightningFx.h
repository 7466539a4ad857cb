// The lightning over the menu's table: one mesh of a pack shown at a time, chosen by an animation
// value from 0 to 1. Owned by the table effect controller.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class Mesh;
class MeshFilter;
class SceneObject;

class LightningFx {
public:
    static constexpr const char* MeshHolderLocation = "Various/Fx Props/MenuLightning/Lightning Mesh";
    static constexpr const char* MaterialLocation = "Materials/Enviroment/Fx/Lightning Fx Material";

    // Builds "Lightning Fx" under iRoot at its origin.
    explicit LightningFx(SceneObject& iRoot);

    float animation() const { return mAnimation; }
    // Clamped to 0..1; a change shows mesh value × (count − 1), truncated.
    void SetAnimation(float iValue);
    int meshIndex() const { return mMeshIndex; }
    // A change shows that mesh; an index outside the pack shows none.
    void SetMeshIndex(int iIndex);
    size_t meshCount() const { return mResources.size(); }
    // The mesh shown now; null when none is.
    const std::shared_ptr<Mesh>& shownMesh() const;

    glm::vec3 localPosition() const;
    void SetLocalPosition(const glm::vec3& iPosition);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& iEulerAngles);

private:
    OwnedSceneObject mObject;
    Ref<MeshFilter> mMeshFilter;
    std::vector<std::shared_ptr<Mesh>> mResources;
    float mAnimation = -1.0f;
    int mMeshIndex = -1;
};

}  // namespace grim
