// The character animation system: runs an animator controller (states playing clips, float, int,
// bool and trigger parameters, transitions with conditions and cross-fades, override clips) on its
// object's hierarchy, driving the transforms of named descendants (the bones of skinned models).
// The animation system steps it each frame; game code can also advance it by hand. One layer,
// named "Base Layer".
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/BoundClip.h"
#include "engine/anim/SystemMembership.h"
#include "engine/assets/AnimatorController.h"
#include "engine/assets/AnimatorOverrideController.h"
#include "engine/core/Component.h"

namespace grim {

class Animator : public ComponentOf<Animator> {
public:
    static constexpr float KeepTime = std::numeric_limits<float>::quiet_NaN();

    // The hash state queries compare: of a short name ("Run") or a full path ("Base Layer.Run").
    static int StringToHash(const std::string& iName);

    // The graph in use: the override's base graph when an override controller is set.
    std::shared_ptr<const AnimatorController> graph() const;
    const std::shared_ptr<AnimatorController>& controller() const { return mController; }
    const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return mOverride; }
    // Either replaces the other; the state machine restarts in the default state with the
    // parameters at their defaults.
    void SetController(std::shared_ptr<AnimatorController> iController);
    void SetController(std::shared_ptr<AnimatorOverrideController> iController);

    // Multiplies every state's speed (0 holds the pose still while it keeps being applied).
    float speed() const { return mSpeed; }
    void SetSpeed(float iSpeed) { mSpeed = iSpeed; }

    // The interned id of a parameter name, stable for the process: per-frame code keeps it and uses
    // the id overloads, which compare integers (the name overloads look the name up each call).
    static int ParameterId(std::string_view iName);

    // An unknown parameter, or one of another type, logs a warning and changes nothing (reads give 0).
    void SetTrigger(int iId);
    void SetTrigger(const std::string& iName) { SetTrigger(ParameterId(iName)); }
    void ResetTrigger(int iId);
    void ResetTrigger(const std::string& iName) { ResetTrigger(ParameterId(iName)); }
    void SetFloat(int iId, float iValue);
    void SetFloat(const std::string& iName, float iValue) { SetFloat(ParameterId(iName), iValue); }
    float GetFloat(int iId) const;
    float GetFloat(const std::string& iName) const { return GetFloat(ParameterId(iName)); }
    void SetBool(int iId, bool iValue);
    void SetBool(const std::string& iName, bool iValue) { SetBool(ParameterId(iName), iValue); }
    bool GetBool(int iId) const;
    bool GetBool(const std::string& iName) const { return GetBool(ParameterId(iName)); }
    void SetInteger(int iId, int iValue);
    void SetInteger(const std::string& iName, int iValue) { SetInteger(ParameterId(iName), iValue); }
    int GetInteger(int iId) const;
    int GetInteger(const std::string& iName) const { return GetInteger(ParameterId(iName)); }

    // Jumps to the state at once (ending any cross-fade). KeepTime: its current time when it is the
    // state playing, else its start. iLayer is -1 or 0.
    void Play(const std::string& iState, int iLayer = -1, float iNormalizedTime = KeepTime);
    // Fades from the playing state to this one over iSeconds of animator time, the new state
    // starting at iNormalizedTime (its start for KeepTime).
    void CrossFade(const std::string& iState, float iSeconds, int iLayer = -1, float iNormalizedTime = KeepTime);

    using Component::Update;
    // Advances by iDeltaTime × speed: the playing states' times, the cross-fade, then at most one
    // transition; then poses the hierarchy. Works while disabled, for stepping by hand.
    void Update(float iDeltaTime);

    // During a cross-fade the current state is the one faded from.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int iLayer = 0) const;
    // The state faded into; empty (hash 0) outside a cross-fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int iLayer = 0) const;
    bool IsInTransition(int iLayer = 0) const;
    // Looks the animated objects up again (after the hierarchy changed).
    void Rebind();

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        float normalizedTime = 0.0f;
        // Before the latest advance, for exit times.
        float previousTime = 0.0f;
    };

    // Restarts the state machine when the graph in use changed; false without a usable graph.
    bool EnsureGraph();
    bool CheckLayer(int iLayer) const;
    // Index of the parameter of that type, else -1 after a warning.
    int Parameter(int iId, AnimatorController::ParameterType iType) const;
    // The value slot of the parameter of that type, else null after a warning.
    float* Slot(int iId, AnimatorController::ParameterType iType);
    bool IsTrigger(int iParameter) const;
    std::shared_ptr<AnimationClip> ClipOf(int iState) const;
    float StateLength(int iState) const;
    float StateSpeed(int iState) const;
    void Advance(Playing& ioPlaying, float iDelta) const;
    void Begin(int iState, float iSeconds, float iOffset);
    bool Fires(size_t iTransition, const Playing& iSource) const;
    void EvaluateTransitions();
    void SamplePlaying(const Playing& iPlaying, float iWeight);
    AnimatorStateInfo Info(const Playing& iPlaying) const;

    std::shared_ptr<AnimatorController> mController;
    std::shared_ptr<AnimatorOverrideController> mOverride;
    float mSpeed = 1.0f;

    std::shared_ptr<const AnimatorController> mGraph;
    // What the graph names by string, resolved once per graph so a frame compares integers.
    struct StateKeys {
        int fullPathHash = 0;
        int shortNameHash = 0;
        int tagHash = 0;
        // Index of the speed parameter, or -1.
        int speedParameter = -1;
    };

    std::vector<float> mParameters;
    std::vector<int> mParameterIds;
    std::vector<StateKeys> mStateKeys;
    // Per transition, the parameter index of each condition (-1 when unknown).
    std::vector<std::vector<int>> mConditionParameters;
    // Per transition, whether a condition is a trigger.
    std::vector<bool> mTransitionTriggered;
    // Per transition, the parameter of its first "If" condition, or -1: while it is 0 (most
    // triggers most frames) the transition cannot fire, which one comparison tells.
    std::vector<int> mTransitionGates;
    // The transitions to a known state, in the graph's order: from any state, and from each state.
    std::vector<size_t> mAnyStateTransitions;
    std::vector<std::vector<size_t>> mTransitionsFrom;
    std::vector<BoundClip> mBindings;
    Playing mCurrent;
    Playing mNext;
    bool mInTransition = false;
    float mTransitionElapsed = 0.0f;
    float mTransitionDuration = 0.0f;
    AnimationPose mPose;
    SystemMembership mMembership;
};

}  // namespace grim
