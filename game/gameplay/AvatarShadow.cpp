/*
 * Fades a ground shadow by swapping meshes whose vertex colours were scaled beforehand. Start
 * fills the mesh array from one prototype, then UpdateShadowAlpha turns a height into an index and
 * SetActiveMeshIndex puts that mesh on the filter. Until the array is filled, or when the
 * prototype cannot be loaded, the alpha updates do nothing.
 */
#include "game/gameplay/AvatarShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

// The filter and the renderer go on before the shadow itself, because Start looks both up on the
// same object.
Ref<AvatarShadow> AvatarShadow::Create() {
    Ref<SceneObject> object = Engine::Current().scene().CreateObject("AvatarShadow");
    object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>();
    return object->AddComponent<AvatarShadow>();
}

void AvatarShadow::Start() {
    mMeshRenderer = GetComponent<MeshRenderer>();
    mMeshFilter = GetComponent<MeshFilter>();
    std::shared_ptr<Material> material =
        AssetDatabase::Exists() ? AssetDatabase::Current().Load<Material>(ShadowMaterialLocation) : nullptr;
    if (!material) {
        Log::Error(std::string("AvatarShadow: Unable to load material at ") + ShadowMaterialLocation);
    } else if (mMeshRenderer) {
        mMeshRenderer->SetSharedMaterial(std::move(material));
    }
    std::shared_ptr<Mesh> prototype;
    if (ResourceUtils::FindMesh(MeshPrototypeLocation, prototype) != ResourceUtils::MeshLookup::Found || !prototype) {
        Log::Error(std::string("AvatarShadow: Unable to load shadow mesh at ") + MeshPrototypeLocation);
        return;
    }
    // The filter holds the unscaled prototype until an index picks one of the generated copies.
    if (mMeshFilter) mMeshFilter->SetSharedMesh(prototype);
    const std::vector<Color>& colors = prototype->colors();
    std::vector<Color> scaled(colors.size());
    for (int i = 0; i < ShadowAlphaDetail; ++i) {
        // Step 0 gives factor 0, step 10 gives 10 * 0.3 / 20 = 0.15 and step 19 gives 0.285, so
        // the full 0.3 is not reached.
        const float factor = static_cast<float>(i) * ShadowMaxAlpha / static_cast<float>(ShadowAlphaDetail);
        for (size_t v = 0; v < colors.size(); ++v) {
            const Color& c = colors[v];
            scaled[v] = Color(c.r * factor, c.g * factor, c.b * factor, c.a * factor);
        }
        auto mesh = std::make_shared<Mesh>(*prototype);
        mesh->SetName("Generated Shadow Mesh " + std::to_string(i));
        mesh->SetPath({});
        mesh->SetColors(scaled);
        mShadowMeshes[static_cast<size_t>(i)] = std::move(mesh);
    }
}

void AvatarShadow::SetPosition(const glm::vec3& iPosition) { transform().SetPosition(iPosition); }

void AvatarShadow::SetMonsterMode(bool iMonsterMode) {
    if (iMonsterMode == mMonsterMode) return;
    mMonsterMode = iMonsterMode;
    transform().SetLocalScale(glm::vec3(iMonsterMode ? MonstewrScaleMultyplier : 1.0f));
}

void AvatarShadow::SetActiveMeshIndex(int iIndex) {
    // The index is stored unclamped and compared that way: 20 and 21 count as different although
    // both show mesh 19.
    if (iIndex == mActiveMeshIndex) return;
    mActiveMeshIndex = iIndex;
    const int shown = std::clamp(iIndex, 0, ShadowAlphaDetail - 1);
    if (mMeshFilter && hasShadowMeshes()) mMeshFilter->SetSharedMesh(mShadowMeshes[static_cast<size_t>(shown)]);
}

void AvatarShadow::UpdateShadowAlpha(float iValue) {
    if (!hasShadowMeshes()) return;
    // Clamped before the conversion, so a huge or non-finite value cannot overflow the index.
    const float detail = static_cast<float>(ShadowAlphaDetail);
    const float steps = std::isnan(iValue) ? 0.0f : std::clamp(std::floor(iValue * detail), -1.0f, detail + 1.0f);
    // A value of 0.5 gives 10 steps and so index 10. A value of 1 or more gives index 0 or -1,
    // both the fully faded mesh 0; not-a-number counts as 0 steps and shows the darkest.
    SetActiveMeshIndex(ShadowAlphaDetail - static_cast<int>(steps));
}

}  // namespace grim
