/*
 * Computes the run camera's pose, field of view and fog on each Update. The state picks the source
 * of the pose: a sampled bone for the menu, the runner's placement plus preset offsets for the
 * run, or a blend of two poses for the menu exit and the knock-out. The runner's placement is
 * pushed in through UpdateRunnerPosition and only stored, so it has to arrive before Update for
 * the camera to follow in the same frame. The menu exit switches itself to the run state when its
 * time is over. Event subscriptions are made apart from construction, since they need the runner
 * and the catch runner to be registered.
 */
#include "game/gameplay/SceneCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Orientation.h"
#include "engine/core/Random.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/states/CommonObjects.h"
#include "game/framework/CurveConfig.h"
#include "game/world/Database.h"
#include "game/gameplay/CameraPreset.h"
#include "game/gameplay/CatchRunner.h"
#include "game/gameplay/RoadRunner.h"
#include "game/world/RoadBuilder.h"

namespace grim {

namespace {
constexpr float FieldOfViewTolerance = 0.03f;
// Longest step of the menu exit: a frame of 0.5 s advances it by 0.2 s only, so a hitch does not
// skip most of the move.
constexpr float MaxBlendDeltaTime = 0.2f;
// Progress per second: a fog change takes five seconds.
constexpr float FogChangeSpeed = 0.2f;
constexpr float MonsterTapFovStep = 0.05f;
// The easing towards 0 never quite gets there by itself, so below this power the shake counts as
// over.
constexpr float ShakeMinPower = 0.001f;

// Each angle goes the short way round: halfway from 350 to 10 is 0, not 180.
glm::vec3 LerpAngles(const glm::vec3& iFrom, const glm::vec3& iTo, float iT) {
    return {Mathf::LerpAngle(iFrom.x, iTo.x, iT), Mathf::LerpAngle(iFrom.y, iTo.y, iT), Mathf::LerpAngle(iFrom.z, iTo.z, iT)};
}
}  // namespace

// The camera has to exist before the presets are loaded, because ApplyPreset writes the field of
// view to it. The transform point and the transition bone hang under the same root.
SceneCamera::SceneCamera() {
    Scene& scene = Engine::Current().scene();
    mCameraRootGO = OwnedSceneObject(scene.CreateObject("Run Camera Root"));
    Transform& root = mCameraRootGO->transform();
    Ref<SceneObject> cameraObject = scene.CreateObject("Run Camera", &root);
    mCamera = cameraObject->AddComponent<Camera>();
    mCamera->clearFlags = CameraClearFlags::SolidColor;
    mCamera->backgroundColor = Color::FromBytes(174, 211, 255, 0);
    mCamera->orthographic = false;
    mCamera->cullingMask = 257;
    mCamera->fieldOfView = 46.0f;
    mCamera->farClipPlane = 1000.0f;
    mCamera->nearClipPlane = 0.3f;
    mCamera->depth = 0.0f;
    mFieldOfView = mCamera->fieldOfView;

    // The database names folders without the trailing slash.
    std::string presetFolder = CameraPresetsLocation;
    presetFolder.pop_back();
    mCameraPresets = AssetDatabase::Current().LoadFolder<CameraPreset>(presetFolder);
    if (!mCameraPresets.empty()) {
        ApplyPreset(*mCameraPresets.front());
    } else {
        // Without presets only the camera itself is set here; the preset offsets and curves stay
        // at their initial values.
        mCamera->transform().SetLocalPosition({-2.3555f, 2.0f, 0.0f});
        mCamera->transform().SetLocalEulerAngles({22.00001f, 90.0f, 0.0f});
        mCamera->fieldOfView = 46.0f;
        mPresetName = DefaultPresetName;
    }

    // A helper transform set to the runner's pose, through which preset offsets are converted to
    // world space.
    mRunnerPointTransformer = &scene.CreateObject("Camera Transform Point", &root)->transform();

    // A missing template passes silently, a missing clip is logged. Either way the menu pose falls
    // back to the camera's current one.
    if (Ref<SceneObject> bone = SceneTemplate::InstantiateTemplate(TransitionBoneLocation, &root)) {
        mMenuTransitionBoneAnimation = bone->GetComponent<Animation>();
        if (mMenuTransitionBoneAnimation) mTransitionClip = mMenuTransitionBoneAnimation->GetState(TransitionClipName);
        if (mTransitionClip) {
            mTransitionAnimationDuration = mTransitionClip->length();
        } else {
            Log::Error(std::string("SceneCamera: the transition bone has no clip \"") + TransitionClipName + "\" at " + TransitionBoneLocation);
        }
    }
    if (std::optional<AnimationCurve> curve = CurveConfig::LoadCurveConfig(MenuRunFogBlendLocation)) MenuRunFogBlendAnimation = *curve;
}

SceneCamera::~SceneCamera() = default;

// Asking for the current state does nothing, so the timers are not restarted by repeated calls.
void SceneCamera::SetState(State iState) {
    if (iState == mState) return;
    mState = iState;
    switch (iState) {
        case State::Menu:
        case State::MenuRunBlending:
            mMenuTransitionAnimationTime = 0.0f;
            break;
        case State::KnockedOut:
            mKnockOutStateTime = 0.0f;
            // A preset may switch the knock-out view off; the request then ends in Run, whatever
            // the state was before.
            if (!mEnableKnockedOutState) mState = State::Run;
            break;
        default:
            break;
    }
}

// Switches the camera component only; Update does not look at this flag.
void SceneCamera::SetEnabled(bool iEnabled) {
    if (iEnabled == mEnabled) return;
    mEnabled = iEnabled;
    mCamera->SetEnabled(iEnabled);
}

// The difference is taken from the value the camera has, so small steps add up: from 46, a request
// for 46.02 is held back and a following 46.04 is applied.
void SceneCamera::SetFieldOfView(float iFieldOfView) {
    mFieldOfView = iFieldOfView;
    if (std::fabs(mCamera->fieldOfView - iFieldOfView) >= FieldOfViewTolerance) mCamera->fieldOfView = iFieldOfView;
}

Camera& SceneCamera::camera() const { return *mCamera; }

Transform& SceneCamera::cameraTransform() const { return mCamera->transform(); }

Transform& SceneCamera::cameraSpaceTransform() const { return *mRunnerPointTransformer; }

// Gives nothing if the set is unknown or has no data, and logs which of the two it was.
std::optional<SceneCamera::FogValues> SceneCamera::FindFog(const std::string& iTileSetName) const {
    const TileCatalog::SetCollection* set = Database::Tiles().catalog().FindSet(iTileSetName);
    if (!set) {
        Log::Error("SceneCamera Unable to get SetData for " + iTileSetName + " : key is missing from dictionary.");
        return std::nullopt;
    }
    if (!set->data) {
        Log::Error("SceneCamera Unable to get SetData for " + iTileSetName + " : SetData is missing from Catalog.");
        return std::nullopt;
    }
    return FogValues{set->data->fogColor, set->data->fogStart, set->data->fogEnd};
}

// The render settings are shared, so this replaces the fog for everything that uses them.
void SceneCamera::ApplyFog(const Color& iColor, float iStart, float iEnd) {
    RenderSettings& settings = RenderSettings::Shared();
    settings.fog = true;
    settings.fogColor = iColor;
    settings.fogStartDistance = iStart;
    settings.fogEndDistance = iEnd;
}

void SceneCamera::SwitchFog(const std::string& iTileSetName, bool iAnimate) {
    if (iTileSetName.empty()) return;
    // An unknown set changes nothing; a fog change already running goes on to its old target.
    const std::optional<FogValues> fog = FindFog(iTileSetName);
    if (!fog) return;
    const float end = Mathf::Clamp(fog->end, MinFogEnd, MaxFogEnd);
    // Only the target is stored. The change starts from the current fog, so a new target in the
    // middle of a change causes no jump.
    if (iAnimate) {
        mTargetFogColor = fog->color;
        mTargetFogStart = fog->start;
        mTargetFogEnd = end;
        mAnimateFogChange = true;
        mFogChangeAnimationTime = 0.0f;
    } else {
        mCamera->backgroundColor = fog->color;
        ApplyFog(fog->color, fog->start, end);
        // Otherwise a running change would pull the fog away again on the next frame.
        mAnimateFogChange = false;
    }
}

// The share applies to what is left of the gap, not to the whole. With frames of 0.5 s the
// progress runs 0.1, 0.2, so the fog distances have 0.9 and then 0.9 * 0.8 = 0.72 of the gap left.
void SceneCamera::UpdateFogChangeAnimation(float iDeltaTime) {
    if (!mAnimateFogChange) return;
    mFogChangeAnimationTime += FogChangeSpeed * iDeltaTime;
    // The flag is cleared but this call still runs to its end with progress 1, which lands exactly
    // on the target.
    if (mFogChangeAnimationTime >= 1.0f) {
        mFogChangeAnimationTime = 1.0f;
        mAnimateFogChange = false;
    }
    const float t = mFogChangeAnimationTime;
    // Each frame moves the current values a part of the way, reaching the target at t = 1.
    const RenderSettings& settings = RenderSettings::Shared();
    mCamera->backgroundColor = Color::Lerp(mCamera->backgroundColor, mTargetFogColor, t);
    ApplyFog(Color::Lerp(mCamera->backgroundColor, mTargetFogColor, t), Mathf::Lerp(settings.fogStartDistance, mTargetFogStart, t),
             Mathf::Lerp(settings.fogEndDistance, mTargetFogEnd, t));
}

void SceneCamera::UpdateMenuRunFogBlend() {
    // Looked up once even if it fails, so a missing menu set is not searched for and logged each
    // frame.
    if (!mMenuFogLookedUp) {
        mMenuFog = FindFog(MenuTileSetName);
        mMenuFogLookedUp = true;
    }
    static const std::string NoSet;
    RoadBuilder* road = CommonObjects::pathController();
    const std::string& runSet = road ? road->activeTileset() : NoSet;
    // The active set changes rarely: its fog is looked up again only then.
    if (runSet != mRunFogSetName) {
        mRunFogSetName = runSet;
        mRunFog = runSet.empty() ? std::nullopt : FindFog(runSet);
    }
    // With either fog missing there is nothing to blend, and the current fog stays.
    if (!mMenuFog || !mRunFog) return;
    // Avoids a division by zero when no clip gave a duration.
    const float duration = mTransitionAnimationDuration > 0.0f ? mTransitionAnimationDuration : 1.0f;
    const float f = MenuRunFogBlendAnimation.Evaluate(mMenuTransitionAnimationTime / duration);
    const Color color = Color::Lerp(mMenuFog->color, mRunFog->color, f);
    mCamera->backgroundColor = color;
    ApplyFog(color, Mathf::Lerp(mMenuFog->start, mRunFog->start, f), Mathf::Lerp(mMenuFog->end, mRunFog->end, f));
}

// Sums the preset's value, a menu part and a monster part. The menu part eases in at rate 6 and
// out at rate 8.
void SceneCamera::UpdateFieldOfView(float iDeltaTime) {
    const float menuTarget = mState == State::Menu ? 1.0f : 0.0f;
    const float menuFactor = mState == State::Menu ? 6.0f : 8.0f;
    mMenuFovModifierPower = Mathf::Lerp(mMenuFovModifierPower, menuTarget, menuFactor * iDeltaTime);
    // The smoothed value chases the raw one before the raw one decays, so a tap swells and fades
    // instead of jumping. From rest, one tap gives 0.05; a frame of 0.02 s brings the smoothed
    // value to 0.16 * 0.05 = 0.008 and the raw one to 0.049.
    mSmoothedMonsterFovModificator = Mathf::Lerp(mSmoothedMonsterFovModificator, mMonsterFovModificator, 8.0f * iDeltaTime);
    mMonsterFovModificator = Mathf::Lerp(mMonsterFovModificator, 0.0f, iDeltaTime);
    SetFieldOfView(MainMenuAdditionalFog * mMenuFovModifierPower + mPresetFieldOfView +
                   MonsterFovMaxModification * mSmoothedMonsterFovModificator);
}

void SceneCamera::UpdateRunnerPosition(const glm::vec3& iPosition, float iAngle) {
    mRunnerPosition = iPosition;
    mRunnerRotation = {0.0f, iAngle, 0.0f};
}

void SceneCamera::Update(float iDeltaTime) {
    // The two fog updates write the same settings, so only one runs per frame. A change begun
    // during the menu exit waits with its progress kept and goes on afterwards.
    if (mState == State::MenuRunBlending) {
        UpdateMenuRunFogBlend();
    } else {
        UpdateFogChangeAnimation(iDeltaTime);
    }
    UpdateFieldOfView(iDeltaTime);
    Pose pose;
    switch (mState) {
        case State::None:
            // Fog and field of view have been updated by now; only the pose is left alone.
            return;
        case State::Menu:
            pose = SampleTransitionBone(0.0f);
            break;
        case State::MenuRunBlending:
            pose = MenuRunBlendPose(iDeltaTime);
            break;
        case State::Run:
            pose = RunnerPose(iDeltaTime);
            break;
        case State::KnockedOut:
            pose = KnockOutPose(iDeltaTime);
            break;
        default:
            throw ArgumentOutOfRangeError("state");
    }
    Transform& transform = mCamera->transform();
    transform.SetPosition(pose.position);
    transform.SetEulerAngles(pose.eulerAngles);
    const glm::vec3 shake = ShakeOffset(iDeltaTime);
    // The rotation must be set before this, as the offset runs along the camera's own right and up
    // axes and so stays within the picture plane.
    if (shake != glm::vec3(0.0f)) transform.SetPosition(pose.position + transform.right() * shake.x + transform.up() * shake.y);
}

// Shows the bone's pose at first and fades to the runner's over the last part of the clip. The
// time is read before it is advanced, so the call that switches to Run has factor 1 and returns
// the runner's pose, leaving no jump to the next frame.
SceneCamera::Pose SceneCamera::MenuRunBlendPose(float iDeltaTime) {
    const float deltaTime = Mathf::Clamp(iDeltaTime, 0.0f, MaxBlendDeltaTime);
    const float duration = mTransitionAnimationDuration;
    const float time = mMenuTransitionAnimationTime;
    float factor = 0.0f;
    if (time > duration) {
        mState = State::Run;
        factor = 1.0f;
    } else if (time > duration - CameraMenuRunTransitionTimeOffset) {
        // With a duration of 3 and an offset of 1, the factor is 0 up to time 2 and 0.5 at 2.5.
        // With an offset of 0 this branch is never reached, so nothing is divided by zero.
        factor = Mathf::Clamp01((time - (duration - CameraMenuRunTransitionTimeOffset)) / CameraMenuRunTransitionTimeOffset);
    }
    mMenuTransitionAnimationTime += deltaTime;
    const Pose bone = SampleTransitionBone(mMenuTransitionAnimationTime);
    // Computed even while the factor is 0, which keeps the dive blend moving.
    const Pose runner = RunnerPose(deltaTime);
    return {Mathf::Lerp(bone.position, runner.position, factor), LerpAngles(bone.eulerAngles, runner.eulerAngles, factor)};
}

SceneCamera::Pose SceneCamera::RunnerPose(float iDeltaTime) {
    // The sign gives the direction: with an in speed of 4 and a frame of 0.05 s the blend rises by
    // 0.2, and it falls at the out speed once the dive ends.
    const float blendSpeed = mCameraDive ? mDiveInBlendSpeed : -mDiveOutBlendSpeed;
    mDiveBlend = Mathf::Clamp01(mDiveBlend + blendSpeed * iDeltaTime);
    // A preset without a dive curve blends linearly instead of never diving.
    const float b = mDiveAnimationCurve.length() > 0 ? mDiveAnimationCurve.Evaluate(mDiveBlend) : mDiveBlend;
    mRunnerPointTransformer->SetPosition(mRunnerPosition);
    mRunnerPointTransformer->SetEulerAngles(mRunnerRotation);
    // Unclamped, so a dive curve may overshoot either position.
    const glm::vec3 local = Mathf::LerpUnclamped(mPresetPosition, mDivePosition, b);
    const glm::quat turn = glm::slerp(Orientation::FromEuler(mPresetRotation), Orientation::FromEuler(mDiveRotation), b);
    // The runner's heading is applied outside the preset's own rotation, so the preset's pitch
    // stays relative to the direction of the run.
    return {mRunnerPointTransformer->TransformPoint(local), Orientation::ToEuler(Orientation::FromEuler(mRunnerRotation) * turn)};
}

SceneCamera::Pose SceneCamera::KnockOutPose(float iDeltaTime) {
    mKnockOutStateTime += iDeltaTime;
    // Must come first: it places the transform point that the next two lines read.
    const Pose runner = RunnerPose(iDeltaTime);
    const glm::vec3 knockOutPosition = mRunnerPointTransformer->TransformPoint(mKnockOutPosition);
    const glm::vec3 knockOutAngles = mRunnerPointTransformer->eulerAngles() + mKnockOutRotation;
    // Evaluated in seconds since the knock-out began, not as a share of a duration, so the curve's
    // own keys set the pace.
    const float a = mKnockOutAnimationCurve.Evaluate(mKnockOutStateTime);
    return {Mathf::LerpUnclamped(runner.position, knockOutPosition, a), LerpAngles(runner.eulerAngles, knockOutAngles, a)};
}

SceneCamera::Pose SceneCamera::SampleTransitionBone(float iTime) {
    // Keeps the camera where it is.
    if (!mTransitionClip || !mMenuTransitionBoneAnimation) return {mCamera->transform().position(), mCamera->transform().eulerAngles()};
    mTransitionClip->SetTime(iTime);
    // The clip is enabled at full weight just for this one sample, so its time comes only from the
    // caller.
    mTransitionClip->SetEnabled(true);
    mTransitionClip->SetWeight(1.0f);
    mMenuTransitionBoneAnimation->Sample();
    mTransitionClip->SetEnabled(false);
    Transform& animated = mMenuTransitionBoneAnimation->transform();
    // The first child carries the pose; without children the animated object's own is used.
    if (animated.childCount() == 0) return {animated.position(), animated.eulerAngles()};
    const Transform& bone = animated.GetChild(0);
    return {bone.position(), bone.eulerAngles()};
}

// The power decays before it is used: after a start at 1, a frame of 0.02 s leaves 0.88. Random
// numbers are drawn only while a shake runs, and the sideways range is twice the vertical one.
glm::vec3 SceneCamera::ShakeOffset(float iDeltaTime) {
    if (mCameraShakePower < ShakeMinPower) return glm::vec3(0.0f);
    mCameraShakePower = Mathf::Lerp(mCameraShakePower, 0.0f, 6.0f * iDeltaTime);
    Random& random = Random::Shared();
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-0.5f, 0.5f);
    return glm::vec3(x, y, 0.0f) * mCameraShakePower * CameraShakeFxMax;
}

void SceneCamera::ApplyNextPreset() {
    if (mCameraPresets.empty()) return;
    // After the current one, wrapping; a name not in the list gives the first.
    size_t next = 0;
    for (size_t i = 0; i < mCameraPresets.size(); ++i) {
        if (mCameraPresets[i] && mCameraPresets[i]->name() == mPresetName) {
            // With three presets, index 2 is followed by (2 + 1) % 3 = 0.
            next = (i + 1) % mCameraPresets.size();
            break;
        }
    }
    if (mCameraPresets[next]) ApplyPreset(*mCameraPresets[next]);
}

// The offsets show from the next computed pose on. The dive blend is not reset, so a switch during
// a dive goes on at the same point with the new values.
void SceneCamera::ApplyPreset(const CameraPreset& iPreset) {
    mPresetPosition = iPreset.Position;
    mPresetRotation = iPreset.Rotation;
    mDivePosition = iPreset.DivePosition;
    mDiveRotation = iPreset.DiveRotation;
    mKnockOutPosition = iPreset.KnockOutPosition;
    mKnockOutRotation = iPreset.KnockOutRotation;
    mDiveInBlendSpeed = iPreset.DiveInBlendSpeed;
    mDiveOutBlendSpeed = iPreset.DiveOutBlendSpeed;
    mDiveAnimationCurve = iPreset.DiveAnimationCurve;
    mKnockOutAnimationCurve = iPreset.KnockOutAnimationCurve;
    mEnableKnockedOutState = iPreset.EnableKnockedOutState;
    mPresetFieldOfView = iPreset.FieldOfView;
    // ApplyNextPreset finds its place in the list by this name.
    mPresetName = iPreset.name();
    mFieldOfView = iPreset.FieldOfView;
    // Written directly, past the tolerance in SetFieldOfView, so even a tiny difference between
    // presets is taken.
    mCamera->fieldOfView = iPreset.FieldOfView;
}

// A shake during another one restarts at full power; they do not add up.
void SceneCamera::AnimateCameraShake() { mCameraShakePower = 1.0f; }

// The argument is ignored.
void SceneCamera::AnimateCameraShake(float) { AnimateCameraShake(); }

// Taps add up to a limit of 1: without decay, twenty taps from rest reach it.
void SceneCamera::AnimateMonsterTap() { mMonsterFovModificator = std::min(mMonsterFovModificator + MonsterTapFovStep, 1.0f); }

// Whichever object is not registered at the time of the call is skipped, and its event has no
// effect on the camera until this is called again.
void SceneCamera::SubscribeToEvents() {
    if (RoadRunner* runner = CommonObjects::runnerController()) {
        mMonsterTapSubscription = runner->monsterComponent().OnMonsterTap.Add([this] { AnimateMonsterTap(); });
    }
    if (CatchRunner* catchRunner = CommonObjects::catchRunner()) {
        mCaptureSubscription = catchRunner->OnCapturedByMonsterEvent.Add([this] { AnimateCameraShake(); });
    }
}

}  // namespace grim
