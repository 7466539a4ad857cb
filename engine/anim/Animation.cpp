/*
 * Keeps one state per clip name and turns the enabled states into a single blended pose on the
 * object's hierarchy. States are created lazily by EnsureStates, from the clip paths and then the
 * default clip, so methods that need the full set call it first. Step advances the enabled states,
 * gathers them in mSampled, and has SampleStates blend them through mPose before finished ones are
 * switched off. mSampled and mEnded hold raw pointers into mStates and are refilled on each use.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace grim {

// The pose, the scratch lists and the system membership start empty, since they belong to the
// original's hierarchy. mLoadedPaths is copied along with the states, so paths already handled are
// not loaded again.
Animation::Animation(const Animation& iOther)
    : ComponentOf<Animation>(iOther),
      mClip(iOther.mClip),
      mPlayAutomatically(iOther.mPlayAutomatically),
      mClipPaths(iOther.mClipPaths),
      mLoadedPaths(iOther.mLoadedPaths) {
    for (const auto& state : iOther.mStates) mStates.push_back(std::make_unique<AnimationState>(state->name(), state->clip()));
}

void Animation::EnsureStates() const {
    while (mLoadedPaths < mClipPaths.size()) {
        // The index moves on before the load, so a path that fails is logged once and not retried.
        // When two paths yield clips of the same name, the first keeps the state.
        const std::string& path = mClipPaths[mLoadedPaths++];
        std::shared_ptr<AnimationClip> clip =
            AssetDatabase::Exists() ? AssetDatabase::Current().Load<AnimationClip>(path) : nullptr;
        if (!clip) {
            Log::Error("Animation: unable to load the clip " + path);
            continue;
        }
        if (!FindState(clip->name())) mStates.push_back(std::make_unique<AnimationState>(clip->name(), clip));
    }
    if (mClip && !FindState(mClip->name())) mStates.push_back(std::make_unique<AnimationState>(mClip->name(), mClip));
}

// Does not call EnsureStates, which itself searches through here and would recurse.
AnimationState* Animation::FindState(const std::string& iName) const {
    for (const auto& state : mStates) {
        if (state->name() == iName) return state.get();
    }
    return nullptr;
}

void Animation::ReserveRoom() {
    EnsureStates();
    mSampled.reserve(mStates.size());
    mEnded.reserve(mStates.size());
    // Each path names at most one transform, so the distinct paths bound the pose's slots.
    std::vector<std::string_view> paths;
    size_t materialFloats = 0;
    for (const auto& state : mStates) {
        if (!state->clip()) continue;
        for (const AnimationClip::Binding& binding : state->clip()->bindings) {
            // Counted per binding, without merging duplicates, so this is an upper bound on the
            // material entries one step can add.
            if (binding.channel == AnimationClip::Channel::MaterialFloat) ++materialFloats;
            if (std::find(paths.begin(), paths.end(), binding.path) == paths.end()) paths.push_back(binding.path);
        }
    }
    mPose.Reserve(paths.size(), materialFloats);
}

// The former default keeps its state. A null clip just clears the default, after which Play()
// returns false.
void Animation::SetClip(std::shared_ptr<AnimationClip> iClip) {
    mClip = std::move(iClip);
    ReserveRoom();
}

void Animation::AddClip(std::shared_ptr<AnimationClip> iClip, const std::string& iName) {
    if (!iClip) return;
    EnsureStates();
    const std::string name = iName.empty() ? iClip->name() : iName;
    for (auto& state : mStates) {
        if (state->name() == name) {
            // The old state is destroyed here, so pointers to it obtained from GetState become
            // invalid.
            state = std::make_unique<AnimationState>(name, std::move(iClip));
            ReserveRoom();
            return;
        }
    }
    mStates.push_back(std::make_unique<AnimationState>(name, std::move(iClip)));
    ReserveRoom();
}

size_t Animation::GetClipCount() const {
    EnsureStates();
    return mStates.size();
}

AnimationState* Animation::GetState(const std::string& iName) {
    EnsureStates();
    return FindState(iName);
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::states() const {
    EnsureStates();
    return mStates;
}

bool Animation::Play() {
    if (!mClip) return false;
    EnsureStates();
    return Play(mClip->name());
}

bool Animation::Play(const std::string& iName) {
    AnimationState* played = GetState(iName);
    if (!played) {
        Log::Warning("Animation: no clip named '" + iName + "' on " +
                     (HasSceneObject() ? "'" + sceneObject().name() + "'" : std::string("an object")));
        return false;
    }
    for (auto& state : mStates) {
        if (state.get() != played && state->enabled()) {
            state->SetEnabled(false);
            state->SetTime(0.0f);
        }
    }
    // A state that is already enabled keeps its time, so calling Play every frame does not restart
    // it.
    if (!played->enabled()) played->SetTime(0.0f);
    played->SetEnabled(true);
    // With the other states off, a weight below 1 would leave part of the current pose mixed in.
    played->SetWeight(1.0f);
    return true;
}

void Animation::Stop() {
    for (auto& state : mStates) {
        state->SetEnabled(false);
        state->SetTime(0.0f);
    }
}

void Animation::Stop(const std::string& iName) {
    if (AnimationState* state = GetState(iName)) {
        state->SetEnabled(false);
        state->SetTime(0.0f);
    }
}

void Animation::Rewind() {
    for (auto& state : mStates) state->SetTime(0.0f);
}

void Animation::Rewind(const std::string& iName) {
    if (AnimationState* state = GetState(iName)) state->SetTime(0.0f);
}

bool Animation::isPlaying() const {
    for (const auto& state : mStates) {
        if (state->enabled()) return true;
    }
    return false;
}

bool Animation::IsPlaying(const std::string& iName) const {
    // Creates no states: a clip that has none yet cannot be playing.
    const AnimationState* state = FindState(iName);
    return state && state->enabled();
}

void Animation::Rebind() {
    for (auto& state : mStates) state->binding().Rebind();
}

void Animation::SampleStates(const std::vector<AnimationState*>& iStates) {
    if (!HasSceneObject()) return;
    // All states add to the pose before the single Apply, so their weights combine. Position
    // values 10 and 20 at weight 0.25 each, over a current 0, give 2.5 + 5 + 0 * 0.5 = 7.5.
    for (AnimationState* state : iStates) state->binding().Sample(transform(), state->SampleTime(), state->weight(), mPose);
    mPose.Apply(AnimationSystem::CurrentMaterialFloatWriter());
}

void Animation::Sample() {
    EnsureStates();
    mSampled.clear();
    for (auto& state : mStates) {
        if (state->enabled()) mSampled.push_back(state.get());
    }
    SampleStates(mSampled);
}

void Animation::Step(float iDeltaTime) {
    EnsureStates();
    mSampled.clear();
    mEnded.clear();
    for (auto& state : mStates) {
        if (!state->enabled()) continue;
        AnimationState& playing = *state;
        playing.SetTime(playing.time() + iDeltaTime * playing.speed());
        if (playing.effectiveWrapMode() == WrapMode::Once) {
            const bool forward = playing.speed() >= 0.0f;
            // The end depends on direction: the clip's length going forward (speed 0 included), 0
            // going backward. With length 1, time 0.98 and a step of 0.05, the time reaches 1.03
            // and is set back to 1, so the last pose is exact.
            if (forward ? playing.time() >= playing.length() : playing.time() <= 0.0f) {
                playing.SetTime(forward ? playing.length() : 0.0f);
                mEnded.push_back(&playing);
            }
        }
        mSampled.push_back(&playing);
    }
    if (mSampled.empty()) return;
    SampleStates(mSampled);
    // Must follow SampleStates, which reads each state's time; rewinding earlier would pose the
    // final frame at the start of the clip.
    for (AnimationState* state : mEnded) {
        state->SetEnabled(false);
        state->SetTime(0.0f);
    }
}

void Animation::VisitFields(FieldVisitor& ioVisitor) {
    ioVisitor.Field("clip", mClip);
    // Only path strings are exchanged here; the clips load at the next EnsureStates.
    ioVisitor.Field("clips", mClipPaths);
    ioVisitor.Field("playAutomatically", mPlayAutomatically);
}

// Copying or reading fields reserves nothing, so the room is taken here, and any outstanding clip
// paths are loaded before the first step.
void Animation::Awake() { ReserveRoom(); }

void Animation::Start() {
    if (mPlayAutomatically) Play();
}

void Animation::OnEnable() { mMembership.Join(&AnimationSystem::animations, *this); }

// Leaving does not touch the states, which keep their times and enabled flags for when the
// component joins again.
void Animation::OnDisable() { mMembership.Leave(&AnimationSystem::animations, *this); }

}  // namespace grim
