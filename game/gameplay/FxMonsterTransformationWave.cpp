/*
 * Draws a sphere around the runner that grows from almost nothing while two curves shape its
 * height and its opacity. The constructor loads the curves and builds the sphere with a backface
 * sphere as its child; enabling and disabling then just switch the sphere on and off. Each update
 * turns the live time kept by FxBase into a progress value, which drives scale and alpha and
 * finally raises the release flag. A missing curve or template is tolerated, and the effect still
 * ends on time.
 */
#include "game/gameplay/FxMonsterTransformationWave.h"

#include "engine/assets/SceneTemplate.h"
#include "engine/assets/ShaderProperty.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/framework/CurveConfig.h"

namespace grim {

namespace {
constexpr glm::vec3 SphereOffset(0.0f, 0.3f, 0.0f);
constexpr float StartScale = 0.01f;

// A missing renderer or material is skipped, so one absent part leaves the others working.
void SetAlpha(const Ref<MeshRenderer>& iRenderer, float iAlpha) {
    if (MeshRenderer* renderer = iRenderer.get(); renderer && renderer->material()) renderer->material()->SetFloat(ShaderProperty::Alpha(), iAlpha);
}
}  // namespace

FxMonsterTransformationWave::FxMonsterTransformationWave(const Ref<SceneObject>& iFxRoot) : mRoot(iFxRoot) {
    mTransformSphereAlphaAnimation = CurveConfig::LoadCurveConfig(AlphaAnimationLocation);
    mTransformSphereYAnimation = CurveConfig::LoadCurveConfig(YAnimationLocation);
    mSphere = SceneTemplate::InstantiateTemplate(SphereLocation, mRoot ? &mRoot->transform() : nullptr);
    if (!mSphere) return;
    mSphereRenderer = mSphere->GetComponentInChildren<MeshRenderer>(true);
    mBackfaceSphere = SceneTemplate::InstantiateTemplate(BackfaceSphereLocation, &mSphere->transform());
    if (mBackfaceSphere) {
        // As a child it inherits the sphere's place, scale and visibility; a local scale of 1
        // keeps it at the template size times the sphere's scale.
        mBackfaceSphere->transform().SetLocalScale(glm::vec3(1.0f));
        mBackfaceSphereRenderer = mBackfaceSphere->GetComponentInChildren<MeshRenderer>(true);
    }
}

void FxMonsterTransformationWave::OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) {
    FxBase::OnEnable(iWorkParameters, iCustomParameters);
    if (mSphere) mSphere->SetActive(true);
}

void FxMonsterTransformationWave::OnDisable() {
    FxBase::OnDisable();
    if (mSphere) mSphere->SetActive(false);
}

void FxMonsterTransformationWave::Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) {
    FxBase::Update(iDeltaTime, iWorkParameters);
    // Set again on each update, so the wave follows a moving runner.
    if (SceneObject* sphere = mSphere.get()) sphere->transform().SetPosition(iWorkParameters.runnerAvatarPosition() + SphereOffset);
    const float progress = mLiveTime / AnimationDuration;
    SetScaleAnimation(progress);
    SetAlphaAnimation(progress);
    // Tests the unclamped progress: 0.2 s gives 0.5, and a late frame at 0.45 s gives 1.125, which
    // the setters clamp to 1 while the wave still ends.
    if (progress >= 1.0f) isReadyForRelease = true;
}

// Repeated progress is skipped. Halfway, with a maximum of 1.75, the lerp gives 0.88 for x and z,
// and y is that times the curve's value; without a curve the sphere stays evenly scaled.
void FxMonsterTransformationWave::SetScaleAnimation(float iProgress) {
    const float progress = Mathf::Clamp01(iProgress);
    if (progress == mScaleAnimation) return;
    mScaleAnimation = progress;
    const float y = mTransformSphereYAnimation ? mTransformSphereYAnimation->Evaluate(progress) : 1.0f;
    if (SceneObject* sphere = mSphere.get()) {
        sphere->transform().SetLocalScale(glm::vec3(1.0f, y, 1.0f) * Mathf::Lerp(StartScale, maxScale(), progress));
    }
}

void FxMonsterTransformationWave::SetAlphaAnimation(float iProgress) {
    const float progress = Mathf::Clamp01(iProgress);
    if (progress == mAlphaAnimation) return;
    mAlphaAnimation = progress;
    const float alpha = (mTransformSphereAlphaAnimation ? mTransformSphereAlphaAnimation->Evaluate(progress) : 1.0f) * maxAlpha();
    SetAlpha(mSphereRenderer, alpha);
    // The back faces get half the opacity: at a curve value of 1 and a maximum of 0.9, the front
    // has 0.9 and the back 0.45.
    SetAlpha(mBackfaceSphereRenderer, alpha * 0.5f);
}

}  // namespace grim
