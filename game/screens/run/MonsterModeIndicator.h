// The monster bar along the bottom of the run HUD: its fill shows monster mode's time left or the
// charge so far, and its monster button turns presses, holds and taps into charges and transforms.
// Built once by the HUD under its camera, which updates it and hands it its touches every frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/assets/Mesh.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/run/MonsterButton.h"

namespace grim {

class Camera;
class MonsterComponent;

class MonsterModeIndicator {
public:
    enum class PanelState { Hidden = 0, Displayed = 1 };

    static constexpr int Layer = 5;
    // World units the hidden bar sits below its place.
    static constexpr float HiddenPanelOffset = -0.4f;
    // Seconds of monster mode left from which the button blinks.
    static constexpr float NotifyMonsterEffectEndingAfter = 7.0f;
    static constexpr const char* BackplateTextureLocation = "Gui/Prorotype/Run Gui/RunScore_MonsterCooldownBackplate";
    static constexpr const char* BackplateMeshLocation = "Gui/Prorotype/Run Gui/Mesh/MonsterBarBackplate";
    static constexpr const char* FrontplateTextureLocation = "Gui/Prorotype/Run Gui/RunScore_MonsterCooldownFrontplate";
    static constexpr const char* FrontplateMeshLocation = "Gui/Prorotype/Run Gui/Mesh/MonsterBarFrontplate";
    static constexpr const char* SeparatorTextureLocation = "Gui/Prorotype/Run Gui/RunScore_MonsterCooldownFrontplateSeparator";
    static constexpr const char* SeparatorMeshLocation = "Gui/Prorotype/Run Gui/Mesh/MonsterBarFrontplateSeparator";
    static constexpr const char* EffectEndNotificationCurveLocation =
        "Gui/Prorotype/Run Gui/Animations/MonsterIndicator_NotificationBlendAnimation";
    // The ring shows at most this share until the potion is full.
    static constexpr float PotionRingShare = 0.82f;

    // iActivateMonster is the transformation attempt of a tap on the button.
    MonsterModeIndicator(const Ref<Camera>& iGuiCamera, MonsterComponent* iMonsterComponent, std::function<void()> iActivateMonster);
    MonsterModeIndicator(const MonsterModeIndicator&) = delete;
    MonsterModeIndicator& operator=(const MonsterModeIndicator&) = delete;

    // Re-reads whether the button works: in every tutorial step but the controls.
    void OnEnable();
    PanelState panelState() const { return mPanelState; }
    void SetPanelState(PanelState iState);
    bool enableSeparator() const { return mSeparatorEnabled; }
    void SetEnableSeparator(bool iEnabled);
    void UpdateGuiPositions();
    // The backplate mesh with its red-marked right end moved iLength along x; null after a logged
    // error when the source mesh is missing.
    std::shared_ptr<Mesh> GenerateBackplateMesh(float iLength) const;
    // Scaled seconds.
    void Update(float iDeltaTime);
    void OnInputBegan(const Ray& iRay);
    void OnInputHold(const Ray& iRay);
    void OnInputTap(const Ray& iRay);
    // Hidden at once, below the screen.
    void ResetDisplay();

    float panelShift() const { return mPanelShift; }
    float frontplateMaxSize() const { return mFrontplateMaxSize; }
    bool monsterBtnHoldBegun() const { return mMonsterBtnHoldBegun; }
    MonsterButton& monsterButton() const { return *mMonsterBtn; }
    const Ref<SceneObject>& root() const { return mRoot.get(); }
    const Ref<SceneObject>& backplate() const { return mBackplate; }
    const Ref<MeshFilter>& backplateMeshFilter() const { return mBackplateMeshFilter; }
    const Ref<SceneObject>& frontplate() const { return mFrontplate; }
    const Ref<SceneObject>& separator() const { return mFrontplateSeparator; }

    std::function<void()> ActivateMonster;

private:
    Ref<SceneObject> CreatePlate(const char* iTexture, const char* iMesh, const char* iName);

    float mScale = 1.0f;
    Ref<Camera> mGuiCamera;
    MonsterComponent* mMonsterComponent;
    OwnedSceneObject mRoot;
    Ref<SceneObject> mBackplate;
    Ref<MeshFilter> mBackplateMeshFilter;
    Ref<SceneObject> mFrontplate;
    Ref<SceneObject> mFrontplateSeparator;
    std::unique_ptr<MonsterButton> mMonsterBtn;
    std::optional<AnimationCurve> mEffectEndNotificationCurve;
    float mFrontplateMaxSize = 0.0f;
    bool mSeparatorEnabled = true;
    glm::vec3 mLeftAnchore{0.0f};
    bool mMonsterBtnHoldBegun = false;
    PanelState mPanelState = PanelState::Displayed;
    float mPanelShift = 0.0f;
    // The stretched mesh is the same for one length, so the slide's layouts reuse it.
    std::shared_ptr<Mesh> mBackplateMesh;
    float mBackplateMeshLength = 0.0f;
};

}  // namespace grim
