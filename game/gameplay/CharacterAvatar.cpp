/*
 * Builds and drives one animated character: a root object that callers move and turn, with a model
 * instance beneath it that carries the scale and the animator. The constructor looks up the
 * animator, renderers and bones once, and later calls work through those references. Animation
 * requests go out as animator triggers, usually after withdrawing pending ones that would compete,
 * and the controller's transitions do the rest. Rendering state, material mode and run speed are
 * remembered here, so repeating a value returns early.
 */
#include "game/gameplay/CharacterAvatar.h"

#include "engine/assets/ShaderCatalogue.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/framework/ResourceUtils.h"

namespace grim {

namespace {

// The id is looked up on the first call and kept, so nothing touches the shader properties during
// static initialization.
int ShadowId() {
    static const int sId = ShaderProperty::ToId("_Shadow");
    return sId;
}

}  // namespace

const CharacterAvatar::Parameters& CharacterAvatar::parameters() {
    // The values fill the struct by position, so this order must match the field order in the
    // header. All fields are ints, so a swapped pair still compiles and fires the wrong animation.
    // For example, the tenth entry, "Dead1", lands in the tenth field, dead1.
    static const Parameters sIds{
        Animator::ParameterId("RunSpeedMultiplyer"), Animator::ParameterId("Run"),        Animator::ParameterId("RunStart"),
        Animator::ParameterId("Idle"),               Animator::ParameterId("Rest"),       Animator::ParameterId("DeadBounce"),
        Animator::ParameterId("Jump"),               Animator::ParameterId("Slide"),      Animator::ParameterId("Slip"),
        Animator::ParameterId("Dead1"),              Animator::ParameterId("Dead2"),      Animator::ParameterId("Dead3"),
        Animator::ParameterId("Dead4"),              Animator::ParameterId("Dead5"),      Animator::ParameterId("Dead6"),
        Animator::ParameterId("DeadFalling"),        Animator::ParameterId("Punch"),      Animator::ParameterId("AwakePose"),
        Animator::ParameterId("PunchFly"),           Animator::ParameterId("PunchLanding"), Animator::ParameterId("Mocking")};
    return sIds;
}

// The order matters: the model is created under the root before its components are searched, and
// the controller is set before the animator's values are read. The data must not be null, since
// data() and AnimateSlide dereference it unchecked.
CharacterAvatar::CharacterAvatar(std::shared_ptr<CharacterData> iData, const SceneTemplate& iModel,
                                 std::shared_ptr<Material> iMaterial, std::shared_ptr<AnimatorOverrideController> iController)
    : mData(std::move(iData)) {
    Scene& scene = Engine::Current().scene();
    // A template without a name takes its root object's name. The result names both scene objects
    // and also decides the dome case below.
    const std::string modelName = iModel.name().empty() ? iModel.root().name() : iModel.name();
    mRoot = OwnedSceneObject(scene.CreateObject("Avatar Root (" + modelName + ")"));
    mModel = scene.Instantiate(iModel.root(), &mRoot->transform());
    mModel->SetName("Avatar (" + modelName + ")");

    mAnimator = mModel->GetComponent<Animator>();
    if (!mAnimator) {
        Log::Warning("Avatar Initialization: Model (" + modelName +
                     ") lacking Animator Component. This should not happen. Trying to create new one.");
        mAnimator = mModel->AddComponent<Animator>();
    }
    mAnimator->SetController(std::move(iController));

    mRenderer = mModel->GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (!mRenderer) {
        Log::Error("Avatar Initialization: Model (" + modelName + ") lacking SkinnedMeshRenderer Component. This should not happen.");
    } else {
        // The skinned renderer treats the avatar's material as its own, so mode and shade changes
        // through it reach every part that shares it.
        mRenderer->SetMaterial(iMaterial);
    }

    const bool invader = modelName.find("Invader") != std::string::npos;
    // The search starts at the root and so covers the model. The skinned renderer is skipped in
    // the loop because it has its material already.
    mRenderingComponents = mRoot->GetComponentsInChildren<Renderer>(true);
    for (const Ref<Renderer>& renderer : mRenderingComponents) {
        if (renderer.get() == mRenderer.get()) continue;
        if (invader && renderer->sceneObject().name() == InvaderDomeName) {
            std::shared_ptr<Material> previous = renderer->sharedMaterial();
            std::shared_ptr<Material> shared = ResourceUtils::LoadMaterial(ResourceUtils::MaterialType::CharacterTransparent);
            if (!shared) continue;
            // The dome gets its own copy of the transparent material, because setting the texture
            // on the loaded one would change it for every other user. The dome keeps its earlier
            // main texture; if the load fails, it keeps its whole earlier material.
            auto transparent = std::make_shared<Material>(*shared);
            if (previous) transparent->SetTexture(ShaderProperty::MainTex(), previous->GetTexture(ShaderProperty::MainTex()));
            renderer->SetMaterial(std::move(transparent));
            continue;
        }
        renderer->SetSharedMaterial(iMaterial);
    }

    // The cache starts from the animator's real value. Were it left at 0 while the controller
    // starts at another speed, a first request for 0 would be dropped as unchanged.
    mRunSpeedMultiplyer = mAnimator->GetFloat(parameters().runSpeedMultiplyer);
    // A bone that is not found leaves its reference empty, which the bone getters test on each
    // call.
    mTorsoBone = Ref<Transform>(FindBone(TorsoBoneName));
    mChestBone = Ref<Transform>(FindBone(ChestBoneName));
    mHeadBone = Ref<Transform>(FindBone(HeadBoneName));
}

Transform* CharacterAvatar::FindBone(const std::string& iName) const {
    if (!mModel) return nullptr;
    if (mModel->name() == iName) return &mModel->transform();
    return mModel->transform().FindDeep(iName);
}

void CharacterAvatar::SetMaterialMode(MaterialMode iMode) {
    // The mode starts as Default, so asking for Default first leaves the material's shader as it
    // was supplied.
    if (iMode == mMaterialMode) return;
    mMaterialMode = iMode;
    if (!mRenderer || !mRenderer->material()) return;
    mRenderer->material()->SetShader(iMode == MaterialMode::Default ? ShaderCatalogue::Avatar : ShaderCatalogue::AvatarLight);
}

int CharacterAvatar::stateNameHush() const { return mAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash; }

float CharacterAvatar::stateNormalizedTime() const { return mAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

float CharacterAvatar::scale() const { return mModel->transform().localScale().x; }

// All three axes get the same value, which is why scale() can read x alone: 0.93 is stored as
// (0.93, 0.93, 0.93).
void CharacterAvatar::SetScale(float iScale) { mModel->transform().SetLocalScale(glm::vec3(iScale)); }

Transform& CharacterAvatar::transform() const { return mRoot->transform(); }

void CharacterAvatar::SetRenderingEnable(bool iEnabled) {
    // The flag starts true, so a first call that enables rendering touches no renderer.
    if (iEnabled == mRenderingEnabled) return;
    mRenderingEnabled = iEnabled;
    if (mRenderer) mRenderer->SetEnabled(iEnabled);
    for (const Ref<Renderer>& renderer : mRenderingComponents) {
        if (renderer) renderer->SetEnabled(iEnabled);
    }
}

void CharacterAvatar::SetEnable(bool iEnabled) {
    SetRenderingEnable(iEnabled);
    // The animator and the model object are set even if the rendering flag already matched. After
    // SetRenderingEnable(false), SetEnable(false) therefore still stops the animator and
    // deactivates the model.
    mAnimator->SetEnabled(iEnabled);
    mModel->SetActive(iEnabled);
}

void CharacterAvatar::SetRunSpeedMultiplyer(float iValue) {
    // The comparison is exact, which is enough to drop repeats: SetRunSpeed(10) gives 2.27, and a
    // second call with 10 stops here. A write made directly through animator() would leave this
    // cache stale.
    if (iValue == mRunSpeedMultiplyer) return;
    mRunSpeedMultiplyer = iValue;
    mAnimator->SetFloat(parameters().runSpeedMultiplyer, iValue);
}

glm::vec3 CharacterAvatar::torsoBonePosition() const { return torsoBoneTransform().position(); }

Transform& CharacterAvatar::chestBoneTransform() const { return mChestBone ? *mChestBone : transform(); }

Transform& CharacterAvatar::headBoneTransform() const { return mHeadBone ? *mHeadBone : transform(); }

Transform& CharacterAvatar::torsoBoneTransform() const { return mTorsoBone ? *mTorsoBone : transform(); }

int CharacterAvatar::layer() const { return mRoot->layer(); }

void CharacterAvatar::SetLayer(int iLayer) {
    mRoot->SetLayer(iLayer);
    mModel->SetLayer(iLayer);
    // Objects below the model are reached through their renderers, so one without a renderer, such
    // as a plain bone, keeps its layer.
    for (const Ref<Renderer>& renderer : mRenderingComponents) {
        if (renderer) renderer->sceneObject().SetLayer(iLayer);
    }
}

void CharacterAvatar::ApplyShadow(float iValue) {
    if (!mRenderer || !mRenderer->material()) return;
    // A shade of 1 writes 0.2 and a shade of 0.5 writes 0.1. The value is not clamped, so the
    // caller keeps it in range.
    mRenderer->material()->SetFloat(ShadowId(), iValue * ShadowIntensity);
}

// The model, animator and bones go with the root, so methods that reach them must not be called
// afterwards.
void CharacterAvatar::Destroy() { mRoot.Reset(); }

void CharacterAvatar::Reset(int iTrigger) { mAnimator->ResetTrigger(iTrigger); }

void CharacterAvatar::Set(int iTrigger) { mAnimator->SetTrigger(iTrigger); }

void CharacterAvatar::AnimateRun(bool iForceSwitchToRunState) {
    Reset(parameters().idle);
    Set(parameters().run);
    // The trigger leaves the switch to the controller's transitions, while Play enters the "Run"
    // state directly, whatever state is current.
    if (iForceSwitchToRunState) mAnimator->Play("Run");
}

void CharacterAvatar::AnimateStartRun() {
    Reset(parameters().idle);
    // A run request still pending is withdrawn too, so it cannot compete with the start animation.
    Reset(parameters().run);
    Set(parameters().runStart);
}

void CharacterAvatar::AnimateIdle() {
    Reset(parameters().run);
    Set(parameters().idle);
}

void CharacterAvatar::AnimateRest() {
    Reset(parameters().idle);
    Reset(parameters().run);
    Set(parameters().rest);
}

void CharacterAvatar::AnimateBounce() { Set(parameters().deadBounce); }

void CharacterAvatar::AnimateJump() {
    Reset(parameters().run);
    // Jump and slide withdraw each other's trigger, so the later of two quick requests wins.
    Reset(parameters().slide);
    Set(parameters().jump);
}

void CharacterAvatar::AnimateSlide() {
    // Returning before the resets leaves a mutant's pending jump or run request in place.
    if (DisableSlideForMutant && mData->type == CharacterData::CharacterType::Mutant) return;
    Reset(parameters().jump);
    Reset(parameters().run);
    Set(parameters().slide);
}

void CharacterAvatar::AnimateSlip() {
    Reset(parameters().run);
    Reset(parameters().slide);
    Set(parameters().slip);
}

void CharacterAvatar::AnimateDead(DeadAnimationType iDeadAnimationType) {
    const Parameters& p = parameters();
    int trigger = -1;
    // The trigger is chosen before anything is reset, so a value outside the type throws with the
    // animator untouched. The numbers in the trigger names do not follow the enum: SaltoFront is 3
    // but uses dead6, and TripFallFront is 4 but uses dead3.
    switch (iDeadAnimationType) {
        case DeadAnimationType::None:
        case DeadAnimationType::FallBack: trigger = p.dead1; break;
        case DeadAnimationType::SaltoBack: trigger = p.dead2; break;
        case DeadAnimationType::SaltoFront: trigger = p.dead6; break;
        case DeadAnimationType::TripFallFront: trigger = p.dead3; break;
        case DeadAnimationType::Fall: trigger = p.deadFalling; break;
        case DeadAnimationType::TwistLeft: trigger = p.dead5; break;
        case DeadAnimationType::TwistRight: trigger = p.dead4; break;
        case DeadAnimationType::Slip: trigger = p.slip; break;
        default: throw ArgumentOutOfRangeError("iDeadAnimationType");
    }
    Reset(p.run);
    Reset(p.slide);
    if (iDeadAnimationType == DeadAnimationType::Fall) {
        // Fall also withdraws a pending jump, which the other kinds leave alone.
        Reset(p.jump);
        Reset(p.slide);
    } else if (iDeadAnimationType == DeadAnimationType::Slip) {
        Reset(p.run);
        Reset(p.slide);
    }
    Set(trigger);
}

void CharacterAvatar::AnimateMonsterPunch() { Set(parameters().punch); }

void CharacterAvatar::ResetAnimationStates() {
    const Parameters& p = parameters();
    // Only pending requests are withdrawn; the animator stays in its current state. A trigger
    // missing from this list is left as it is.
    for (int trigger : {p.run, p.slide, p.slip, p.idle, p.jump, p.dead1, p.dead2, p.dead3, p.awakePose, p.deadFalling}) Reset(trigger);
}

void CharacterAvatar::SetAwakePose() {
    mAnimator->Update(0.1f);
    // The state is entered by name, so the awakePose trigger is not set here.
    mAnimator->Play("AwakePose");
}

}  // namespace grim
