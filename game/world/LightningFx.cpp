/*
 * Builds a child object with a mesh filter and a renderer, loads a pack of meshes and swaps which
 * one the filter shows. SetAnimation turns its value into an index for SetMeshIndex, which hands
 * shownMesh to the filter when the index changes. Calling SetMeshIndex directly leaves the
 * animation value as it was.
 */
#include "game/world/LightningFx.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/world/MeshHolder.h"

namespace grim {

LightningFx::LightningFx(SceneObject& iRoot) {
    mObject = OwnedSceneObject(Engine::Current().scene().CreateObject("Lightning Fx", &iRoot.transform()));
    mObject->transform().SetLocalPosition(glm::vec3(0.0f));
    mMeshFilter = mObject->AddComponent<MeshFilter>();
    Ref<MeshRenderer> renderer = mObject->AddComponent<MeshRenderer>();
    if (std::shared_ptr<Material> material = ResourceUtils::LoadMaterial(MaterialLocation)) renderer->SetSharedMaterial(material);
    const std::shared_ptr<SceneTemplate> pack =
        AssetDatabase::Exists() ? AssetDatabase::Current().Load<SceneTemplate>(MeshHolderLocation) : nullptr;
    const Ref<MeshHolder> holder = pack ? pack->root().GetComponent<MeshHolder>() : Ref<MeshHolder>();
    if (!holder) {
        Log::Error(std::string("LightningFx : Unable to load Mesh holder at ") + MeshHolderLocation);
        // The pack stays empty here, so later index changes are still accepted but show no mesh.
        return;
    }
    mResources = holder->LoadMeshes();
}

void LightningFx::SetAnimation(float iValue) {
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    // mAnimation starts at -1, outside the clamped range, so the first call gets through even with
    // 0.
    if (value == mAnimation) return;
    mAnimation = value;
    // With 5 meshes 0.5 gives 2 and 0.99 gives 3, so the last one shows only at 1. The size
    // becomes an int before 1 is taken off, so an empty pack gives -1 instead of wrapping.
    SetMeshIndex(static_cast<int>(value * static_cast<float>(static_cast<int>(mResources.size()) - 1)));
}

void LightningFx::SetMeshIndex(int iIndex) {
    if (iIndex == mMeshIndex) return;
    mMeshIndex = iIndex;
    if (mMeshFilter) mMeshFilter->SetSharedMesh(shownMesh());
}

const std::shared_ptr<Mesh>& LightningFx::shownMesh() const {
    // The result is a reference, so the null pointer it may name has to outlive the call.
    static const std::shared_ptr<Mesh> none;
    return mMeshIndex >= 0 && mMeshIndex < static_cast<int>(mResources.size()) ? mResources[static_cast<size_t>(mMeshIndex)] : none;
}

glm::vec3 LightningFx::localPosition() const { return mObject->transform().localPosition(); }
void LightningFx::SetLocalPosition(const glm::vec3& iPosition) { mObject->transform().SetLocalPosition(iPosition); }
glm::vec3 LightningFx::eulerAngles() const { return mObject->transform().eulerAngles(); }
void LightningFx::SetEulerAngles(const glm::vec3& iEulerAngles) { mObject->transform().SetEulerAngles(iEulerAngles); }

}  // namespace grim
