// Steps everything that moves by itself once per frame, after the timed routines: animators, then
// clip animations, then particle systems, all with the scaled frame delta (a time scale of 0
// freezes them). Components join while enabled; create the system before the scene's objects.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/StepList.h"

namespace grim {

class Animation;
class Animator;
class Engine;
class ParticleSystem;

class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The live system, or null.
    static AnimationSystem* Find();
    // Tells apart systems created one after another.
    uint64_t serial() const { return mSerial; }

    // Adds the per-frame step to the engine's animation phase; harmless if this system dies first.
    void AttachTo(Engine& iEngine);
    void Update(float iDeltaTime);

    // How clips write material floats ("_Alpha" ...) on the renderers of animated objects; without
    // one those curves are not applied. The render layer installs it.
    void SetMaterialFloatWriter(AnimationPose::MaterialFloatWriter iWriter) { mMaterialFloatWriter = std::move(iWriter); }
    // The writer of the live system, or null.
    static const AnimationPose::MaterialFloatWriter* CurrentMaterialFloatWriter();

    StepList<Animator>& animators() { return mAnimators; }
    StepList<Animation>& animations() { return mAnimations; }
    StepList<ParticleSystem>& particleSystems() { return mParticleSystems; }

private:
    StepList<Animator> mAnimators;
    StepList<Animation> mAnimations;
    StepList<ParticleSystem> mParticleSystems;
    AnimationPose::MaterialFloatWriter mMaterialFloatWriter;
    std::shared_ptr<AnimationSystem*> mSelf;
    uint64_t mSerial;
};

}  // namespace grim
