// The flash of light rays in the four screen corners that answers every quick screen tap while the
// runner is a monster. Built once by the run HUD under its camera, which updates it every frame; it
// listens to the runner's monster component itself.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/assets/Material.h"
#include "engine/core/CallbackListSubscription.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class Camera;
class Mesh;

class MonsterTapFxGui {
public:
    static constexpr const char* SpriteLocation = "Gui/Prorotype/MonsterTapScreenOverlay/RaysOverlay";
    static constexpr int Layer = 5;
    static constexpr float MaxAlpha = 0.7f;

    explicit MonsterTapFxGui(const Ref<Camera>& iGuiCamera);
    MonsterTapFxGui(const MonsterTapFxGui&) = delete;
    MonsterTapFxGui& operator=(const MonsterTapFxGui&) = delete;

    void UpdateGuiPositions();
    float alpha() const { return mAlpha; }
    // Changes under 0.01 are skipped; below 0.03 the corners switch off.
    void SetAlpha(float iAlpha);
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    // Scaled seconds.
    void Update(float iDeltaTime);
    void OnMonsterTap();

    float targetAlpha() const { return mTargetAlpha; }
    const std::shared_ptr<Material>& overlayMaterial() const { return mOverlayMaterial; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    // Upper left, upper right, lower left, lower right.
    const std::array<Ref<SceneObject>, 4>& corners() const { return mCorners; }

private:
    Ref<SceneObject> CreateCorner(const char* iName, const glm::vec3& iScale, const std::shared_ptr<Mesh>& iMesh);

    Ref<Camera> mGuiCamera;
    float mScale = 1.0f;
    OwnedSceneObject mRoot;
    std::array<Ref<SceneObject>, 4> mCorners;
    std::shared_ptr<Material> mOverlayMaterial;
    float mAlpha = 1.0f;
    bool mEnabled = true;
    float mTargetAlpha = 0.0f;
    CallbackListSubscription mMonsterTapSubscription;
};

}  // namespace grim
