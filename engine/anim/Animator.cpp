#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

const std::string BaseLayer = "Base Layer.";

const char* TypeName(ParameterType iType) {
    switch (iType) {
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Bool: return "bool";
        default: return "trigger";
    }
}

// Whether an exit time lies in the latest advance (looping states pass it once per loop).
bool ExitTimeReached(float iPrevious, float iNow, float iExitTime, bool iLoop) {
    if (!iLoop) return iNow >= iExitTime;
    if (iExitTime >= 1.0f) return iPrevious < iExitTime && iExitTime <= iNow;
    return std::floor(iNow - iExitTime) > std::floor(iPrevious - iExitTime);
}

}  // namespace

int Animator::StringToHash(const std::string& iName) { return AnimatorController::StateHash(iName); }

std::shared_ptr<const AnimatorController> Animator::graph() const {
    if (mOverride) return mOverride->controller();
    return mController;
}

void Animator::SetController(std::shared_ptr<AnimatorController> iController) {
    mController = std::move(iController);
    mOverride.reset();
    mGraph.reset();
    EnsureGraph();
}

void Animator::SetController(std::shared_ptr<AnimatorOverrideController> iController) {
    mOverride = std::move(iController);
    mController.reset();
    mGraph.reset();
    EnsureGraph();
}

bool Animator::EnsureGraph() {
    std::shared_ptr<const AnimatorController> wanted = graph();
    if (wanted == mGraph) return mGraph && !mGraph->states.empty();
    mGraph = std::move(wanted);
    mParameters.clear();
    mBindings.clear();
    mFullPathHashes.clear();
    mCurrent = Playing{};
    mNext = Playing{};
    mInTransition = false;
    if (!mGraph || mGraph->states.empty()) return false;
    for (const auto& parameter : mGraph->parameters) mParameters.push_back(parameter.defaultValue);
    mBindings.resize(mGraph->states.size());
    for (const auto& state : mGraph->states) mFullPathHashes.push_back(StringToHash(BaseLayer + state.name));
    const int count = static_cast<int>(mGraph->states.size());
    mCurrent.state = mGraph->defaultState >= 0 && mGraph->defaultState < count ? mGraph->defaultState : 0;
    return true;
}

bool Animator::CheckLayer(int iLayer) const {
    if (iLayer == -1 || iLayer == 0) return true;
    Log::Warning("Animator: invalid layer index " + std::to_string(iLayer));
    return false;
}

int Animator::Parameter(const std::string& iName, ParameterType iType) const {
    const int index = mGraph ? mGraph->FindParameter(iName) : -1;
    if (index < 0) {
        Log::Warning("Animator: parameter '" + iName + "' does not exist");
        return -1;
    }
    if (mGraph->parameters[static_cast<size_t>(index)].type != iType) {
        Log::Warning("Animator: parameter '" + iName + "' is not a " + TypeName(iType));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& iName) {
    EnsureGraph();
    if (int index = Parameter(iName, ParameterType::Trigger); index >= 0) mParameters[static_cast<size_t>(index)] = 1.0f;
}

void Animator::ResetTrigger(const std::string& iName) {
    EnsureGraph();
    if (int index = Parameter(iName, ParameterType::Trigger); index >= 0) mParameters[static_cast<size_t>(index)] = 0.0f;
}

void Animator::SetFloat(const std::string& iName, float iValue) {
    EnsureGraph();
    if (int index = Parameter(iName, ParameterType::Float); index >= 0) mParameters[static_cast<size_t>(index)] = iValue;
}

float Animator::GetFloat(const std::string& iName) const {
    const int index = Parameter(iName, ParameterType::Float);
    return index >= 0 && static_cast<size_t>(index) < mParameters.size() ? mParameters[static_cast<size_t>(index)] : 0.0f;
}

void Animator::SetBool(const std::string& iName, bool iValue) {
    EnsureGraph();
    if (int index = Parameter(iName, ParameterType::Bool); index >= 0) {
        mParameters[static_cast<size_t>(index)] = iValue ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(const std::string& iName) const {
    const int index = Parameter(iName, ParameterType::Bool);
    return index >= 0 && static_cast<size_t>(index) < mParameters.size() && mParameters[static_cast<size_t>(index)] != 0.0f;
}

void Animator::SetInteger(const std::string& iName, int iValue) {
    EnsureGraph();
    if (int index = Parameter(iName, ParameterType::Int); index >= 0) {
        mParameters[static_cast<size_t>(index)] = static_cast<float>(iValue);
    }
}

int Animator::GetInteger(const std::string& iName) const {
    const int index = Parameter(iName, ParameterType::Int);
    return index >= 0 && static_cast<size_t>(index) < mParameters.size()
               ? static_cast<int>(mParameters[static_cast<size_t>(index)])
               : 0;
}

std::shared_ptr<AnimationClip> Animator::ClipOf(int iState) const {
    if (mOverride) return mOverride->ClipOf(iState);
    return mGraph->states[static_cast<size_t>(iState)].clip;
}

float Animator::StateLength(int iState) const {
    // A state without motion (or with a one-key clip) counts one second, so its time still runs.
    std::shared_ptr<AnimationClip> clip = ClipOf(iState);
    return clip && clip->length > 0.0f ? clip->length : 1.0f;
}

float Animator::StateSpeed(int iState) const {
    const AnimatorController::State& state = mGraph->states[static_cast<size_t>(iState)];
    float speed = state.speed;
    if (!state.speedParameter.empty()) {
        const int index = mGraph->FindParameter(state.speedParameter);
        if (index >= 0) speed *= mParameters[static_cast<size_t>(index)];
    }
    return speed;
}

void Animator::Advance(Playing& ioPlaying, float iDelta) const {
    ioPlaying.previousTime = ioPlaying.normalizedTime;
    ioPlaying.normalizedTime += iDelta * StateSpeed(ioPlaying.state) / StateLength(ioPlaying.state);
}

void Animator::Begin(int iState, float iSeconds, float iOffset) {
    const Playing started{iState, iOffset, iOffset};
    if (!(iSeconds > 0.0f)) {
        mCurrent = started;
        mInTransition = false;
        return;
    }
    // A fade that interrupts another continues from the state that was being faded into.
    if (mInTransition) mCurrent = mNext;
    mNext = started;
    mInTransition = true;
    mTransitionElapsed = 0.0f;
    mTransitionDuration = iSeconds;
}

bool Animator::Fires(const AnimatorController::Transition& iTransition, const Playing& iSource) const {
    if (iTransition.conditions.empty() && !iTransition.hasExitTime) return false;
    if (iTransition.hasExitTime) {
        const bool loop = mGraph->states[static_cast<size_t>(iSource.state)].loop;
        if (!ExitTimeReached(iSource.previousTime, iSource.normalizedTime, iTransition.exitTime, loop)) return false;
    }
    for (const auto& condition : iTransition.conditions) {
        const int index = mGraph->FindParameter(condition.parameter);
        if (index < 0) return false;
        const float value = mParameters[static_cast<size_t>(index)];
        switch (condition.mode) {
            case ConditionMode::If: if (value == 0.0f) return false; break;
            case ConditionMode::IfNot: if (value != 0.0f) return false; break;
            case ConditionMode::Greater: if (!(value > condition.threshold)) return false; break;
            case ConditionMode::Less: if (!(value < condition.threshold)) return false; break;
            case ConditionMode::Equals: if (value != condition.threshold) return false; break;
            case ConditionMode::NotEqual: if (value == condition.threshold) return false; break;
        }
    }
    return true;
}

void Animator::EvaluateTransitions() {
    const Playing& source = mInTransition ? mNext : mCurrent;
    const int count = static_cast<int>(mGraph->states.size());
    // Transitions from any state come first and may interrupt a fade; the source's own wait for it.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && mInTransition) return;
        for (const auto& transition : mGraph->transitions) {
            if (transition.to < 0 || transition.to >= count) continue;
            if (pass == 0 ? transition.from != -1 : transition.from != source.state) continue;
            if (pass == 0 && transition.to == source.state) {
                // Re-entering the state playing needs a trigger, else a held condition would restart it every frame.
                const bool triggered = std::any_of(transition.conditions.begin(), transition.conditions.end(),
                                                   [this](const AnimatorController::Condition& iCondition) {
                                                       const int index = mGraph->FindParameter(iCondition.parameter);
                                                       return index >= 0 && mGraph->parameters[static_cast<size_t>(index)].type ==
                                                                                ParameterType::Trigger;
                                                   });
                if (!triggered) continue;
            }
            if (!Fires(transition, source)) continue;
            for (const auto& condition : transition.conditions) {
                const int index = mGraph->FindParameter(condition.parameter);
                if (index >= 0 && mGraph->parameters[static_cast<size_t>(index)].type == ParameterType::Trigger) {
                    mParameters[static_cast<size_t>(index)] = 0.0f;
                }
            }
            const float seconds =
                transition.fixedDuration ? transition.duration : transition.duration * StateLength(source.state);
            Begin(transition.to, seconds, transition.offset);
            return;
        }
    }
}

void Animator::Play(const std::string& iState, int iLayer, float iNormalizedTime) {
    if (!CheckLayer(iLayer)) return;
    if (!EnsureGraph()) {
        Log::Warning("Animator: cannot play '" + iState + "' without a controller");
        return;
    }
    const int state = mGraph->FindState(iState);
    if (state < 0) {
        Log::Warning("Animator: state '" + iState + "' could not be found");
        return;
    }
    float start = iNormalizedTime;
    if (std::isnan(start)) start = state == mCurrent.state && !mInTransition ? mCurrent.normalizedTime : 0.0f;
    mCurrent = Playing{state, start, start};
    mInTransition = false;
}

void Animator::CrossFade(const std::string& iState, float iSeconds, int iLayer, float iNormalizedTime) {
    if (!CheckLayer(iLayer)) return;
    if (!EnsureGraph()) {
        Log::Warning("Animator: cannot cross-fade to '" + iState + "' without a controller");
        return;
    }
    const int state = mGraph->FindState(iState);
    if (state < 0) {
        Log::Warning("Animator: state '" + iState + "' could not be found");
        return;
    }
    Begin(state, iSeconds, std::isnan(iNormalizedTime) ? 0.0f : iNormalizedTime);
}

void Animator::Update(float iDeltaTime) {
    if (!EnsureGraph()) return;
    const float delta = iDeltaTime * mSpeed;
    Advance(mCurrent, delta);
    if (mInTransition) {
        Advance(mNext, delta);
        mTransitionElapsed += delta;
        if (mTransitionElapsed >= mTransitionDuration) {
            mCurrent = mNext;
            mInTransition = false;
        }
    }
    EvaluateTransitions();
    if (!HasSceneObject()) return;
    const float fade = mInTransition ? std::clamp(mTransitionElapsed / mTransitionDuration, 0.0f, 1.0f) : 0.0f;
    SamplePlaying(mCurrent, 1.0f - fade);
    if (mInTransition) SamplePlaying(mNext, fade);
    mPose.Apply(AnimationSystem::CurrentMaterialFloatWriter());
}

void Animator::SamplePlaying(const Playing& iPlaying, float iWeight) {
    std::shared_ptr<AnimationClip> clip = ClipOf(iPlaying.state);
    if (!clip) return;
    BoundClip& binding = mBindings[static_cast<size_t>(iPlaying.state)];
    if (binding.clip() != clip) binding = BoundClip(clip);
    const bool loop = mGraph->states[static_cast<size_t>(iPlaying.state)].loop;
    const float time = ClipTime::Wrap(iPlaying.normalizedTime * clip->length, clip->length,
                                      loop ? WrapMode::Loop : WrapMode::ClampForever);
    binding.Sample(transform(), time, iWeight, mPose);
}

AnimatorStateInfo Animator::Info(const Playing& iPlaying) const {
    AnimatorStateInfo info;
    if (!mGraph || iPlaying.state < 0 || static_cast<size_t>(iPlaying.state) >= mGraph->states.size()) return info;
    const AnimatorController::State& state = mGraph->states[static_cast<size_t>(iPlaying.state)];
    info.fullPathHash = mFullPathHashes[static_cast<size_t>(iPlaying.state)];
    info.shortNameHash = StringToHash(state.name);
    info.tagHash = StringToHash(state.tag);
    info.normalizedTime = iPlaying.normalizedTime;
    info.length = StateLength(iPlaying.state);
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int iLayer) const {
    return CheckLayer(iLayer) ? Info(mCurrent) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int iLayer) const {
    return CheckLayer(iLayer) && mInTransition ? Info(mNext) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int iLayer) const { return CheckLayer(iLayer) && mInTransition; }

void Animator::Rebind() {
    for (BoundClip& binding : mBindings) binding.Rebind();
}

void Animator::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("controller", mController);
    ioVisitor.Field("overrideController", mOverride);
    ioVisitor.Field("speed", mSpeed);
}

void Animator::Awake() { EnsureGraph(); }

void Animator::OnEnable() { mMembership.Join(&AnimationSystem::animators, *this); }

void Animator::OnDisable() { mMembership.Leave(&AnimationSystem::animators, *this); }

}  // namespace grim
