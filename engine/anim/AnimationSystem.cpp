#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HookGuard.h"

namespace grim {

namespace {
AnimationSystem* sCurrent = nullptr;
uint64_t sNextSerial = 1;
constexpr size_t ListRoom = 512;
}  // namespace

AnimationSystem::AnimationSystem() : mSelf(std::make_shared<AnimationSystem*>(this)), mSerial(sNextSerial++) {
    sCurrent = this;
    // Room beyond what a run enables at once, so a pooled part that joins late in a run allocates
    // nothing.
    mAnimators.Reserve(ListRoom);
    mAnimations.Reserve(ListRoom);
    mParticleSystems.Reserve(ListRoom);
}

AnimationSystem::~AnimationSystem() {
    *mSelf = nullptr;
    if (sCurrent == this) sCurrent = nullptr;
}

AnimationSystem* AnimationSystem::Find() { return sCurrent; }

const AnimationPose::MaterialFloatWriter* AnimationSystem::CurrentMaterialFloatWriter() {
    return sCurrent && sCurrent->mMaterialFloatWriter ? &sCurrent->mMaterialFloatWriter : nullptr;
}

void AnimationSystem::AttachTo(Engine& iEngine) {
    std::shared_ptr<AnimationSystem*> self = mSelf;
    iEngine.AddStage(FramePhase::Animation, [self, &iEngine] {
        if (AnimationSystem* system = *self) system->Update(iEngine.time().deltaTime());
    });
}

void AnimationSystem::Update(float iDeltaTime) {
    // One failing component is logged and the others still move.
    mAnimators.Pass([iDeltaTime](Animator& ioAnimator) { HookGuard::Run([&] { ioAnimator.Update(iDeltaTime); }); });
    mAnimations.Pass([iDeltaTime](Animation& ioAnimation) { HookGuard::Run([&] { ioAnimation.Step(iDeltaTime); }); });
    mParticleSystems.Pass([iDeltaTime](ParticleSystem& ioSystem) { HookGuard::Run([&] { ioSystem.Step(iDeltaTime); }); });
}

}  // namespace grim
