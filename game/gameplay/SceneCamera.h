// The perspective camera of the menu scene and the run: rests on the transition bone in the menu,
// blends into the run pose behind the runner, dives, swings on a knock-out, shakes, and owns the
// fog. Created at start-up before the runner; the menu state and the run substates update it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/CallbackListSubscription.h"
#include "engine/core/Color.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class Animation;
class AnimationState;
class Camera;
class CameraPreset;
class Transform;

class SceneCamera {
public:
    enum class State { None = 0, Menu = 1, MenuRunBlending = 2, Run = 3, KnockedOut = 4 };

    // Field-of-view degrees added in the menu.
    static constexpr float MainMenuAdditionalFog = 2.0f;
    static constexpr float MonsterFovMaxModification = 10.0f;
    // Shake amplitude in metres at power 1.
    static constexpr float CameraShakeFxMax = 0.07f;
    // The blend into the run pose covers the transition's last seconds.
    static constexpr float CameraMenuRunTransitionTimeOffset = 3.0f;
    static constexpr const char* CameraPresetsLocation = "CameraPresets/CameraPresets/";
    // No behaviour depends on it.
    static constexpr bool EnableGifRecorder = false;
    static constexpr const char* TransitionBoneLocation = "Various/CameraMenuRunBlendBone/CameraMenuRunBlendBone";
    static constexpr const char* TransitionClipName = "Take 001";
    static constexpr const char* MenuRunFogBlendLocation = "Various/Menu Props/Animations/CameraMenuRunFogBlend";
    static constexpr const char* MenuTileSetName = "Menu Enviroment";
    static constexpr const char* DefaultPresetName = "Default";
    // Fog ends outside this range are moved into it.
    static constexpr float MinFogEnd = 6.0f;
    static constexpr float MaxFogEnd = 100.0f;

    // Needs a running engine: builds the camera rig and loads the presets, the bone and the fog curve.
    SceneCamera();
    ~SceneCamera();
    SceneCamera(const SceneCamera&) = delete;
    SceneCamera& operator=(const SceneCamera&) = delete;

    State state() const { return mState; }
    // Runs the entry actions when the value changes.
    void SetState(State iState);
    // Whether the camera draws; starts false while the camera itself starts drawing.
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool iEnabled);
    // On while the runner is on a transition tile.
    bool enableCameraDive() const { return mCameraDive; }
    void SetEnableCameraDive(bool iEnable) { mCameraDive = iEnable; }
    float fieldOfView() const { return mFieldOfView; }
    // Reaches the camera only when it differs from the camera's by at least 0.03 degrees.
    void SetFieldOfView(float iFieldOfView);

    Camera& camera() const;
    Transform& cameraTransform() const;
    // Placed at the runner point with its heading each update: poses relative to the runner.
    Transform& cameraSpaceTransform() const;

    // The tile set's fog, at once or over 5 s; an unknown set is logged and changes nothing.
    void SwitchFog(const std::string& iTileSetName, bool iAnimate);
    // The runner point (lane and menu blend, not the jump) and its heading in degrees.
    void UpdateRunnerPosition(const glm::vec3& iPosition, float iAngle);
    void Update(float iDeltaTime);
    void ApplyPreset(const CameraPreset& iPreset);
    // The preset after the one worn, wrapping to the first; nothing without presets.
    void ApplyNextPreset();
    const std::vector<std::shared_ptr<CameraPreset>>& cameraPresets() const { return mCameraPresets; }
    const std::string& presetName() const { return mPresetName; }

    // Shake power 1; the power argument is accepted and not used.
    void AnimateCameraShake();
    void AnimateCameraShake(float iPower);
    float cameraShakePower() const { return mCameraShakePower; }
    void AnimateMonsterTap();
    float monsterFovModificator() const { return mMonsterFovModificator; }
    // Registers its own callbacks on the runner's monster taps and the chased character's capture.
    void SubscribeToEvents();

    float diveBlend() const { return mDiveBlend; }
    float menuTransitionAnimationTime() const { return mMenuTransitionAnimationTime; }
    float transitionAnimationDuration() const { return mTransitionAnimationDuration; }
    bool fogChangeAnimating() const { return mAnimateFogChange; }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::vec3 eulerAngles{0.0f};
    };

    void UpdateFogChangeAnimation(float iDeltaTime);
    void UpdateMenuRunFogBlend();
    void UpdateFieldOfView(float iDeltaTime);
    Pose MenuRunBlendPose(float iDeltaTime);
    Pose RunnerPose(float iDeltaTime);
    Pose KnockOutPose(float iDeltaTime);
    Pose SampleTransitionBone(float iTime);
    glm::vec3 ShakeOffset(float iDeltaTime);
    void ApplyFog(const Color& iColor, float iStart, float iEnd);
    // The fog values of a set; nothing (after the error) for a set the catalogue lacks.
    struct FogValues {
        Color color;
        float start = 0.0f;
        float end = 0.0f;
    };
    std::optional<FogValues> FindFog(const std::string& iTileSetName) const;

    Ref<Camera> mCamera;
    OwnedSceneObject mCameraRootGO;
    float mDiveInBlendSpeed = 1.0f;
    float mDiveOutBlendSpeed = 1.0f;
    AnimationCurve mDiveAnimationCurve;
    AnimationCurve mKnockOutAnimationCurve;
    AnimationCurve MenuRunFogBlendAnimation;
    glm::vec3 mDivePosition{0.0f};
    glm::vec3 mDiveRotation{0.0f};
    glm::vec3 mRunnerPosition{0.0f};
    glm::vec3 mRunnerRotation{0.0f};
    glm::vec3 mPresetPosition{0.0f};
    glm::vec3 mPresetRotation{0.0f};
    glm::vec3 mKnockOutPosition{0.0f};
    glm::vec3 mKnockOutRotation{0.0f};
    Transform* mRunnerPointTransformer = nullptr;
    float mPresetFieldOfView = 46.0f;
    float mDiveBlend = 0.0f;
    State mState = State::None;
    Ref<Animation> mMenuTransitionBoneAnimation;
    AnimationState* mTransitionClip = nullptr;
    float mTransitionAnimationDuration = 0.0f;
    float mMenuTransitionAnimationTime = 0.0f;
    bool mAnimateFogChange = false;
    float mFogChangeAnimationTime = 0.0f;
    Color mTargetFogColor;
    float mTargetFogStart = 0.0f;
    float mTargetFogEnd = 0.0f;
    std::vector<std::shared_ptr<CameraPreset>> mCameraPresets;
    std::string mPresetName;
    bool mCameraDive = false;
    float mFieldOfView = 46.0f;
    float mMonsterFovModificator = 0.0f;
    float mSmoothedMonsterFovModificator = 0.0f;
    float mCameraShakePower = 0.0f;
    float mKnockOutStateTime = 0.0f;
    bool mEnableKnockedOutState = true;
    float mMenuFovModifierPower = 0.0f;
    bool mEnabled = false;
    // The menu's and the run's fog, looked up once per run start rather than every blending frame.
    std::optional<FogValues> mMenuFog;
    bool mMenuFogLookedUp = false;
    std::optional<FogValues> mRunFog;
    std::string mRunFogSetName;
    CallbackListSubscription mMonsterTapSubscription;
    CallbackListSubscription mCaptureSubscription;
};

}  // namespace grim
