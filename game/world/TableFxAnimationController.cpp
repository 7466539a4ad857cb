/*
 * Builds a scene object holding the lightning and two particle systems, then drives them all from
 * one number. SetAnimation passes each new value to the lightning and uses a charge flag as a
 * latch: exactly 0 arms it, and the next other value fires sound and particles once.
 */
#include "game/world/TableFxAnimationController.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundSystem.h"

namespace grim {

namespace {

// The particles are centred on the parent. A null result is allowed, and the users of both systems
// test for it.
Ref<ParticleSystem> InstantiateParticles(const char* iLocation, SceneObject& iParent) {
    const Ref<SceneObject> object = SceneTemplate::InstantiateTemplate(iLocation, &iParent.transform());
    if (!object) {
        Log::Error(std::string("TableFxAnimationController: Unable to load particles at ") + iLocation);
        return {};
    }
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    return object->GetComponent<ParticleSystem>();
}

}  // namespace

TableFxAnimationController::TableFxAnimationController(SceneObject& iRoot) {
    mObject = OwnedSceneObject(Engine::Current().scene().CreateObject("Table Fx Animation", &iRoot.transform()));
    mLightningFx = std::make_unique<LightningFx>(*mObject.get());
    mParticlesPlasma = InstantiateParticles(PlasmaLocation, *mObject.get());
    mParticlesSmoke = InstantiateParticles(SmokeLocation, *mObject.get());
    // Replaces the zero offset just set by InstantiateParticles, so it must come after it.
    if (mParticlesSmoke) mParticlesSmoke->transform().SetLocalPosition(glm::vec3(-0.1f, -0.41f, 0.35f));
}

glm::vec3 TableFxAnimationController::postion() const { return mObject->transform().position(); }

void TableFxAnimationController::SetPostion(const glm::vec3& iPosition) { mObject->transform().SetPosition(iPosition); }

void TableFxAnimationController::SetAnimation(float iValue) {
    if (iValue == mAnimation) return;
    mAnimation = iValue;
    mLightningFx->SetAnimation(iValue);
    // The values 0, 0.3, 0.7, 0, 0.2 fire at 0.3 and again at 0.2. A first value above 0 fires
    // nothing, since the flag starts false.
    if (iValue == 0.0f) {
        mParticleCharge = true;
    } else if (mParticleCharge) {
        SoundSystem::PlayAudioClipGroup(LightningSoundGroup, LightningSoundVolume);
        mParticleCharge = false;
        BurstParticles();
    }
}

void TableFxAnimationController::BurstParticles() {
    if (mParticlesPlasma) mParticlesPlasma->Play(true);
    if (mParticlesSmoke) mParticlesSmoke->Play(true);
}

}  // namespace grim
