/*
 * Fades four mirrored copies of one sprite mesh in and out through a single material's alpha. A
 * monster tap sets mTargetAlpha to 1; Update then pulls mAlpha towards that target while the
 * target itself runs back down to 0, so one tap gives one short pulse and repeated taps keep it
 * alight. SetAlpha writes the material and decides whether the corner objects are active at all.
 */
#include "game/screens/run/MonsterTapFxGui.h"

#include <cmath>

#include "engine/assets/Mesh.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiBuilders.h"
#include "game/framework/states/CommonObjects.h"
#include "game/gameplay/MonsterComponent.h"
#include "game/gameplay/RoadRunner.h"

namespace grim {

namespace {
constexpr float CornerScale = 0.09f;
}  // namespace

MonsterTapFxGui::MonsterTapFxGui(const Ref<Camera>& iGuiCamera) : mGuiCamera(iGuiCamera) {
    mRoot = OwnedSceneObject(GuiBuilders::CreateObject(mGuiCamera ? mGuiCamera->sceneObject().ref() : Ref<SceneObject>(), "SwiftFx Overlay"));
    const std::shared_ptr<Mesh> mesh = ResourceUtils::ExtractMeshFromSprite(SpriteLocation);
    const std::shared_ptr<Texture> texture = ResourceUtils::LoadTexture(SpriteLocation);
    if (const std::shared_ptr<Material> alpha = ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::GuiAlpha)) {
        // A copy of the loaded material, so the alpha writes and the texture set here don't reach
        // other users of the loaded one.
        mOverlayMaterial = std::make_shared<Material>(*alpha);
        mOverlayMaterial->SetMainTexture(texture);
    }
    // Mirrored so each corner's rays point into the screen.
    const float scale = CornerScale * mScale;
    mCorners[0] = CreateCorner("SwiftFxOverlay UL", glm::vec3(-1.0f, 1.0f, 1.0f) * scale, mesh);
    mCorners[1] = CreateCorner("SwiftFxOverlay UR", glm::vec3(1.0f, 1.0f, 1.0f) * scale, mesh);
    mCorners[2] = CreateCorner("SwiftFxOverlay LL", glm::vec3(-1.0f, 1.0f, -1.0f) * scale, mesh);
    mCorners[3] = CreateCorner("SwiftFxOverlay LR", glm::vec3(1.0f, 1.0f, -1.0f) * scale, mesh);
    UpdateGuiPositions();
    // mAlpha starts at 1, so this change is large enough to pass SetAlpha's threshold and switches
    // the corners off until the first tap.
    SetAlpha(0.0f);
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        mMonsterTapSubscription = runner->monsterComponent().OnMonsterTap.Add([this] { OnMonsterTap(); });
    }
}

Ref<SceneObject> MonsterTapFxGui::CreateCorner(const char* iName, const glm::vec3& iScale, const std::shared_ptr<Mesh>& iMesh) {
    Ref<SceneObject> corner = GuiBuilders::CreateObject(mRoot.get(), iName);
    // The turn about x stands the mesh's z axis upright, which is why the lower corners are
    // mirrored by a negative z scale and the left ones by a negative x scale.
    corner->transform().SetLocalEulerAngles({270.0f, 0.0f, 0.0f});
    corner->AddComponent<MeshFilter>()->SetSharedMesh(iMesh);
    // One material for the four, so one write fades them together.
    corner->AddComponent<MeshRenderer>()->SetSharedMaterial(mOverlayMaterial);
    corner->transform().SetLocalScale(iScale);
    return corner;
}

void MonsterTapFxGui::UpdateGuiPositions() {
    if (!mGuiCamera) return;
    // The camera sits at the world origin, so the screen is symmetric about it.
    const glm::vec3 p = mGuiCamera->ViewportToWorldPoint({0.0f, 1.0f, 0.3f});
    mCorners[0]->transform().SetPosition({p.x, p.y, p.z});
    mCorners[1]->transform().SetPosition({-p.x, p.y, p.z});
    mCorners[2]->transform().SetPosition({p.x, -p.y, p.z});
    mCorners[3]->transform().SetPosition({-p.x, -p.y, p.z});
}

void MonsterTapFxGui::SetAlpha(float iAlpha) {
    if (std::fabs(iAlpha - mAlpha) < 0.01f) return;
    mAlpha = iAlpha;
    // Scaled by MaxAlpha, so a full flash of 1 reaches the material as 0.7.
    if (mOverlayMaterial) mOverlayMaterial->SetFloat(ShaderProperty::Alpha(), iAlpha * MaxAlpha);
    SetEnabled(iAlpha > 0.03f);
}

void MonsterTapFxGui::SetEnabled(bool iEnabled) {
    if (mEnabled == iEnabled) return;
    mEnabled = iEnabled;
    for (const Ref<SceneObject>& corner : mCorners) {
        if (corner) corner->SetActive(iEnabled);
    }
}

void MonsterTapFxGui::Update(float iDeltaTime) {
    // Rising is half as fast again as falling: a frame of 1/60 second covers half of the gap on
    // the way up and a third on the way down.
    const float speed = 20.0f * iDeltaTime * (mTargetAlpha > mAlpha ? 1.5f : 1.0f);
    SetAlpha(Mathf::Lerp(mAlpha, mTargetAlpha, speed));
    // Lowered after the blend, so the frame following a tap still aims at the full 1. Without new
    // taps the target reaches 0 in about a sixth of a second.
    mTargetAlpha = Mathf::Clamp(mTargetAlpha - 6.0f * iDeltaTime, 0.0f, 1.0f);
}

void MonsterTapFxGui::OnMonsterTap() { mTargetAlpha = 1.0f; }

}  // namespace grim
