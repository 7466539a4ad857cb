// Clip animation: a component holding named clips (one the default) that plays them on its object's
// hierarchy, by itself each frame or sampled at a chosen time. Animated obstacles, cars, the menu
// scene's props and the run's effects pose their models with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SystemMembership.h"
#include "engine/core/Component.h"

namespace grim {

class Animation : public ComponentOf<Animation> {
public:
    Animation() = default;
    // A copy has the same clips and settings, each state fresh (stopped at time 0).
    Animation(const Animation& iOther);

    // The default clip (added as a state when missing).
    const std::shared_ptr<AnimationClip>& clip() const { return mClip; }
    void SetClip(std::shared_ptr<AnimationClip> iClip);
    // Whether the default clip starts by itself before the first frame.
    bool playAutomatically() const { return mPlayAutomatically; }
    void SetPlayAutomatically(bool iPlay) { mPlayAutomatically = iPlay; }

    // Under iName, or the clip's name when empty; a state of that name is replaced.
    void AddClip(std::shared_ptr<AnimationClip> iClip, const std::string& iName = {});
    size_t GetClipCount() const;
    // Null when no clip has the name.
    AnimationState* GetState(const std::string& iName);
    const std::vector<std::unique_ptr<AnimationState>>& states() const;

    // Plays the default clip; false without one.
    bool Play();
    // Stops the other states and plays this one: from the start unless it is playing already.
    // False (and a warning) for an unknown name.
    bool Play(const std::string& iName);
    // Stopped states are disabled and rewound; the pose stays as last sampled.
    void Stop();
    void Stop(const std::string& iName);
    void Rewind();
    void Rewind(const std::string& iName);
    bool isPlaying() const;
    bool IsPlaying(const std::string& iName) const;
    // Poses the hierarchy from the enabled states at their times, without advancing them.
    void Sample();
    // Looks the animated objects up again (after the hierarchy changed).
    void Rebind();

    // One frame: enabled states advance by iDeltaTime × their speed; a Once state that reaches its
    // end is posed there, then disabled and rewound. Called by the animation system.
    void Step(float iDeltaTime);

    void VisitFields(FieldVisitor& ioVisitor) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Gives the default clip and the clip paths read from a template their states (once each).
    void EnsureStates() const;
    // Room for a step of every state at once (the sampled and ended lists, the pose's slots and
    // material floats), taken whenever states are added, so a pooled copy's first step allocates nothing.
    void ReserveRoom();
    AnimationState* FindState(const std::string& iName) const;
    void SampleStates(const std::vector<AnimationState*>& iStates);

    std::shared_ptr<AnimationClip> mClip;
    bool mPlayAutomatically = true;
    // Asset paths of the clips, as templates name them.
    std::vector<std::string> mClipPaths;
    mutable size_t mLoadedPaths = 0;
    mutable std::vector<std::unique_ptr<AnimationState>> mStates;
    AnimationPose mPose;
    std::vector<AnimationState*> mSampled;
    std::vector<AnimationState*> mEnded;
    SystemMembership mMembership;
};

}  // namespace grim
