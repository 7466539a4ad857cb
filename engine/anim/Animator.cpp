/*
 * Runs a one-layer state machine over an animator controller and turns it into a pose. EnsureGraph
 * compares the graph in use with the cached one and rebuilds the per-graph tables when it changed;
 * parameter writes, Play, CrossFade and Update call it first, while the const readers use the
 * tables as they are. Update advances the playing states, ends a finished fade, lets at most one
 * transition fire, then gathers the weighted samples in mPose and applies them. Parameters of all
 * types live as floats in mParameters, in the graph's order, and a transition that fires sets its
 * triggers back to 0.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/NameTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

const std::string BaseLayer = "Base Layer.";

// One table for all animators, built on first use, so an id means the same name in each of them.
NameTable& ParameterNames() {
    static NameTable sNames;
    return sNames;
}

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
    // Stays true once the exit time is behind, so conditions that come true later can still let
    // the transition fire.
    if (!iLoop) return iNow >= iExitTime;
    // From 1 upward the exit time is one point on the running time: with 2.5, the step from 2.4 to
    // 2.6 reaches it and the step from 2.6 to 2.8 does not.
    if (iExitTime >= 1.0f) return iPrevious < iExitTime && iExitTime <= iNow;
    // Compares loop counts shifted by the exit time. With 0.75, a step from 1.7 to 1.8 gives
    // floor(1.05) = 1 against floor(0.95) = 0, so it is reached; from 1.8 to 1.9 both give 1. Time
    // running backwards never reaches it.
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
    // Forgetting the graph makes EnsureGraph rebuild even when the same controller is set again,
    // which restarts the state machine.
    mGraph.reset();
    EnsureGraph();
}

void Animator::SetController(std::shared_ptr<AnimatorOverrideController> iController) {
    mOverride = std::move(iController);
    mController.reset();
    // An override may share the base graph already in use; without this reset EnsureGraph would
    // see no change and keep the old state and times.
    mGraph.reset();
    EnsureGraph();
}

bool Animator::EnsureGraph() {
    std::shared_ptr<const AnimatorController> wanted = graph();
    // Compares pointers, not contents: a controller edited in place keeps the tables built from it
    // earlier.
    if (wanted == mGraph) return mGraph && !mGraph->states.empty();
    mGraph = std::move(wanted);
    mParameters.clear();
    mParameterIds.clear();
    mStateKeys.clear();
    mConditionParameters.clear();
    mTransitionTriggered.clear();
    mTransitionGates.clear();
    mAnyStateTransitions.clear();
    mTransitionsFrom.clear();
    mBindings.clear();
    mCurrent = Playing{};
    mNext = Playing{};
    mInTransition = false;
    // A graph without states is still remembered, so the next call takes the early return above
    // with false.
    if (!mGraph || mGraph->states.empty()) return false;
    for (const auto& parameter : mGraph->parameters) {
        mParameters.push_back(parameter.defaultValue);
        mParameterIds.push_back(ParameterId(parameter.name));
    }
    // Each state's clip is readied now, so a state first played mid-run allocates nothing.
    mBindings.reserve(mGraph->states.size());
    // One binding per state, in state order, because SamplePlaying indexes mBindings by state; a
    // state without a clip takes its place too.
    for (int state = 0; state < static_cast<int>(mGraph->states.size()); ++state) mBindings.emplace_back(ClipOf(state));
    for (const auto& state : mGraph->states) {
        mStateKeys.push_back({StringToHash(BaseLayer + state.name), StringToHash(state.name), StringToHash(state.tag),
                              state.speedParameter.empty() ? -1 : mGraph->FindParameter(state.speedParameter)});
    }
    const int count = static_cast<int>(mGraph->states.size());
    mTransitionsFrom.resize(mGraph->states.size());
    for (size_t t = 0; t < mGraph->transitions.size(); ++t) {
        const AnimatorController::Transition& transition = mGraph->transitions[t];
        std::vector<int>& indices = mConditionParameters.emplace_back();
        for (const auto& condition : transition.conditions) indices.push_back(mGraph->FindParameter(condition.parameter));
        mTransitionTriggered.push_back(std::any_of(indices.begin(), indices.end(), [this](int iIndex) { return IsTrigger(iIndex); }));
        // The gate is the first If condition on a known parameter: with Greater on parameter 0, If
        // on 2 and If on 3, it is 2.
        int gate = -1;
        for (size_t c = 0; c < indices.size() && gate < 0; ++c) {
            if (transition.conditions[c].mode == ConditionMode::If && indices[c] >= 0) gate = indices[c];
        }
        mTransitionGates.push_back(gate);
        // The per-transition tables above are filled before this check, so they stay indexed like
        // the graph's list. A transition with an unknown target enters no candidate list and is
        // never tried.
        if (transition.to < 0 || transition.to >= count) continue;
        if (transition.from == -1) mAnyStateTransitions.push_back(t);
        if (transition.from >= 0 && transition.from < count) mTransitionsFrom[static_cast<size_t>(transition.from)].push_back(t);
    }
    // An invalid default falls back to state 0, which exists because an empty graph returned
    // earlier. Advance and SamplePlaying index by this state without checking it.
    mCurrent.state = mGraph->defaultState >= 0 && mGraph->defaultState < count ? mGraph->defaultState : 0;
    return true;
}

bool Animator::CheckLayer(int iLayer) const {
    if (iLayer == -1 || iLayer == 0) return true;
    Log::Warning("Animator: invalid layer index " + std::to_string(iLayer));
    return false;
}

int Animator::ParameterId(std::string_view iName) { return ParameterNames().ToId(iName); }

// The position found in mParameterIds is also the index into mParameters and the graph's parameter
// list. Of two parameters with the same name, the first is used.
int Animator::Parameter(int iId, ParameterType iType) const {
    const auto found = std::find(mParameterIds.begin(), mParameterIds.end(), iId);
    if (found == mParameterIds.end()) {
        Log::Warning("Animator: parameter '" + ParameterNames().NameOf(iId) + "' does not exist");
        return -1;
    }
    const auto index = static_cast<size_t>(found - mParameterIds.begin());
    // The type must match exactly: SetBool on a trigger warns and changes nothing, although both
    // are stored as 0 or 1.
    if (mGraph->parameters[index].type != iType) {
        Log::Warning("Animator: parameter '" + ParameterNames().NameOf(iId) + "' is not a " + TypeName(iType));
        return -1;
    }
    return static_cast<int>(index);
}

// The pointer leads into mParameters, which a rebuild clears and refills, so callers write through
// it at once and don't keep it. EnsureGraph comes first so the write lands in the current graph's
// values.
float* Animator::Slot(int iId, ParameterType iType) {
    EnsureGraph();
    const int index = Parameter(iId, iType);
    return index >= 0 ? &mParameters[static_cast<size_t>(index)] : nullptr;
}

bool Animator::IsTrigger(int iParameter) const {
    return iParameter >= 0 && mGraph->parameters[static_cast<size_t>(iParameter)].type == ParameterType::Trigger;
}

// The trigger stays set over frames until a transition that names it fires, ResetTrigger clears it
// or the graph is rebuilt.
void Animator::SetTrigger(int iId) {
    if (float* slot = Slot(iId, ParameterType::Trigger)) *slot = 1.0f;
}

void Animator::ResetTrigger(int iId) {
    if (float* slot = Slot(iId, ParameterType::Trigger)) *slot = 0.0f;
}

void Animator::SetFloat(int iId, float iValue) {
    if (float* slot = Slot(iId, ParameterType::Float)) *slot = iValue;
}

// Does not call EnsureGraph: before the tables are first built, the parameter counts as unknown
// and reads 0 after a warning.
float Animator::GetFloat(int iId) const {
    const int index = Parameter(iId, ParameterType::Float);
    return index >= 0 ? mParameters[static_cast<size_t>(index)] : 0.0f;
}

void Animator::SetBool(int iId, bool iValue) {
    if (float* slot = Slot(iId, ParameterType::Bool)) *slot = iValue ? 1.0f : 0.0f;
}

bool Animator::GetBool(int iId) const {
    const int index = Parameter(iId, ParameterType::Bool);
    return index >= 0 && mParameters[static_cast<size_t>(index)] != 0.0f;
}

void Animator::SetInteger(int iId, int iValue) {
    // Stored as a float, which holds whole numbers exactly only up to 16777216 in magnitude.
    if (float* slot = Slot(iId, ParameterType::Int)) *slot = static_cast<float>(iValue);
}

int Animator::GetInteger(int iId) const {
    const int index = Parameter(iId, ParameterType::Int);
    return index >= 0 ? static_cast<int>(mParameters[static_cast<size_t>(index)]) : 0;
}

// Asked anew at each use instead of cached, so StateLength and SamplePlaying follow the override's
// present clip.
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
    const int parameter = mStateKeys[static_cast<size_t>(iState)].speedParameter;
    // The parameter scales the state's own speed: 1.5 with the parameter at 2 gives 3, and at 0
    // the state's time stands still.
    return parameter >= 0 ? state.speed * mParameters[static_cast<size_t>(parameter)] : state.speed;
}

void Animator::Advance(Playing& ioPlaying, float iDelta) const {
    ioPlaying.previousTime = ioPlaying.normalizedTime;
    // Seconds become lengths of the clip: 0.1 s at state speed 2 on a 0.5 s clip adds 0.1 × 2 /
    // 0.5 = 0.4. StateLength is above 0, so the division holds.
    ioPlaying.normalizedTime += iDelta * StateSpeed(ioPlaying.state) / StateLength(ioPlaying.state);
}

void Animator::Begin(int iState, float iSeconds, float iOffset) {
    // Both times start at the offset, so a looping state entered at 0.8 does not count an exit
    // time of 0.75 as just passed.
    const Playing started{iState, iOffset, iOffset};
    // Written as a negation so that NaN also switches at once. A fade therefore has a duration
    // above 0, which Update divides by.
    if (!(iSeconds > 0.0f)) {
        mCurrent = started;
        mInTransition = false;
        return;
    }
    // A fade that interrupts another continues from the state that was being faded into.
    if (mInTransition) mCurrent = mNext;
    // The state that was fading out is dropped here, so no more than two states are sampled at a
    // time.
    mNext = started;
    mInTransition = true;
    mTransitionElapsed = 0.0f;
    mTransitionDuration = iSeconds;
}

bool Animator::Fires(size_t iTransition, const Playing& iSource) const {
    const AnimatorController::Transition& transition = mGraph->transitions[iTransition];
    // With neither conditions nor an exit time nothing would hold the transition back, so it is
    // never taken.
    if (transition.conditions.empty() && !transition.hasExitTime) return false;
    if (transition.hasExitTime) {
        const bool loop = mGraph->states[static_cast<size_t>(iSource.state)].loop;
        // The exit time is required in addition to the conditions. On a looping source both must
        // hold in the same update; with an exit time below 1, a missed chance comes again in the
        // next loop.
        if (!ExitTimeReached(iSource.previousTime, iSource.normalizedTime, transition.exitTime, loop)) return false;
    }
    const std::vector<int>& parameters = mConditionParameters[iTransition];
    for (size_t i = 0; i < transition.conditions.size(); ++i) {
        const AnimatorController::Condition& condition = transition.conditions[i];
        const int index = parameters[i];
        // An unknown parameter blocks the transition whatever the mode, IfNot included.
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
    // A reference, not a copy: Begin overwrites what it refers to, so the fade's length is worked
    // out before that call and the function returns right after it.
    const Playing& source = mInTransition ? mNext : mCurrent;
    // Transitions from any state come first and may interrupt a fade; the source's own wait for it.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && mInTransition) return;
        const std::vector<size_t>& candidates =
            pass == 0 ? mAnyStateTransitions : mTransitionsFrom[static_cast<size_t>(source.state)];
        // The graph's order is the priority: the first candidate that fires wins.
        for (size_t t : candidates) {
            const AnimatorController::Transition& transition = mGraph->transitions[t];
            // Re-entering the state playing needs a trigger, else a held condition would restart it every frame.
            if (pass == 0 && transition.to == source.state && !mTransitionTriggered[t]) continue;
            // Skips only transitions that Fires would refuse anyway, since an If condition on a
            // value of 0 fails.
            const int gate = mTransitionGates[t];
            if (gate >= 0 && mParameters[static_cast<size_t>(gate)] == 0.0f) continue;
            if (!Fires(t, source)) continue;
            // All triggers the transition names are spent together, whatever their condition's
            // mode; other triggers stay set for later updates.
            for (int index : mConditionParameters[t]) {
                if (IsTrigger(index)) mParameters[static_cast<size_t>(index)] = 0.0f;
            }
            // A duration that is not fixed counts in lengths of the source state: 0.25 on a 2 s
            // clip fades over 0.5 s.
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
    // NaN equals nothing, itself included, so KeepTime has to be tested with isnan. During a
    // cross-fade even the state faded from restarts at 0.
    if (std::isnan(start)) start = state == mCurrent.state && !mInTransition ? mCurrent.normalizedTime : 0.0f;
    // Nothing is posed here; the next Update advances from this time and then samples.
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
    // Unlike in Play, KeepTime gives 0 even for the state already playing, which then fades into a
    // second run of itself.
    Begin(state, iSeconds, std::isnan(iNormalizedTime) ? 0.0f : iNormalizedTime);
}

void Animator::Update(float iDeltaTime) {
    if (!EnsureGraph()) return;
    const float delta = iDeltaTime * mSpeed;
    Advance(mCurrent, delta);
    if (mInTransition) {
        Advance(mNext, delta);
        // The fade runs on the animator's scaled time: at speed 2 a 0.5 s fade takes 0.25 s, and
        // at speed 0 it stands still.
        mTransitionElapsed += delta;
        if (mTransitionElapsed >= mTransitionDuration) {
            // Done before the transitions are evaluated, so the state just arrived in can leave by
            // its own transitions in this same update.
            mCurrent = mNext;
            mInTransition = false;
        }
    }
    // Comes after the advance so that exit times see the step just made. A fade begun here has run
    // for 0 s, so its new state has weight 0 in this update.
    EvaluateTransitions();
    if (!HasSceneObject()) return;
    // After 0.1 s of a 0.4 s fade this is 0.25, so the current state weighs 0.75 and the next
    // 0.25. The clamp also covers a negative speed, which takes the elapsed time below 0.
    const float fade = mInTransition ? std::clamp(mTransitionElapsed / mTransitionDuration, 0.0f, 1.0f) : 0.0f;
    SamplePlaying(mCurrent, 1.0f - fade);
    if (mInTransition) SamplePlaying(mNext, fade);
    mPose.Apply(AnimationSystem::CurrentMaterialFloatWriter());
}

void Animator::SamplePlaying(const Playing& iPlaying, float iWeight) {
    std::shared_ptr<AnimationClip> clip = ClipOf(iPlaying.state);
    if (!clip) return;
    BoundClip& binding = mBindings[static_cast<size_t>(iPlaying.state)];
    // The override may give the state another clip while it plays; the old binding's targets
    // belong to the old clip's curves.
    if (binding.clip() != clip) binding = BoundClip(clip);
    const bool loop = mGraph->states[static_cast<size_t>(iPlaying.state)].loop;
    // Back to seconds: 2.25 on a 2 s clip is 4.5 s, which Wrap then fits to the clip. The state's
    // loop flag picks the mode, not the clip's own wrap mode.
    const float time = ClipTime::Wrap(iPlaying.normalizedTime * clip->length, clip->length,
                                      loop ? WrapMode::Loop : WrapMode::ClampForever);
    binding.Sample(transform(), time, iWeight, mPose);
}

AnimatorStateInfo Animator::Info(const Playing& iPlaying) const {
    AnimatorStateInfo info;
    // Before a graph is built the state is -1, and the caller gets an empty info with hashes of 0.
    if (!mGraph || iPlaying.state < 0 || static_cast<size_t>(iPlaying.state) >= mGraph->states.size()) return info;
    const AnimatorController::State& state = mGraph->states[static_cast<size_t>(iPlaying.state)];
    const StateKeys& keys = mStateKeys[static_cast<size_t>(iPlaying.state)];
    info.fullPathHash = keys.fullPathHash;
    info.shortNameHash = keys.shortNameHash;
    info.tagHash = keys.tagHash;
    info.normalizedTime = iPlaying.normalizedTime;
    info.length = StateLength(iPlaying.state);
    // The state's own speed, without its speed parameter or the animator's speed.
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

// Builds the tables before the first update, so the const getters find their parameters.
void Animator::Awake() { EnsureGraph(); }

void Animator::OnEnable() { mMembership.Join(&AnimationSystem::animators, *this); }

// State, times and parameters are not reset here, so enabling again goes on from where it stopped.
void Animator::OnDisable() { mMembership.Leave(&AnimationSystem::animators, *this); }

}  // namespace grim
