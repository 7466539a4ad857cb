// The monster transformation wave: a sphere that swells and fades around the runner when monster
// mode starts and when it ends. Spawned by monster mode, nobody holds it; it ends by itself.
#pragma once

#include <optional>
#include <span>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FxBase.h"

namespace grim {

class FxMonsterTransformationWave : public FxBase {
public:
    static constexpr float AnimationDuration = 0.4f;
    static constexpr const char* SphereLocation = "Various/Fx Props/Mesh/MonsterTrnsformSphere";
    static constexpr const char* BackfaceSphereLocation = "Various/Fx Props/Mesh/MonsterTrnsformSphereBackface";
    static constexpr const char* AlphaAnimationLocation = "Various/Fx Props/Animations/TransformSphereAlpha";
    static constexpr const char* YAnimationLocation = "Various/Fx Props/Animations/TransformSphereYAnimation";

    explicit FxMonsterTransformationWave(const Ref<SceneObject>& iFxRoot);

    FxType type() const override { return FxType::TransformationWave; }
    void Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) override;
    void OnDisable() override;
    void OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) override;
    // The sphere's horizontal scale at the end.
    virtual float maxScale() const { return 1.75f; }
    virtual float maxAlpha() const { return 0.9f; }

    const Ref<SceneObject>& sphere() const { return mSphere; }
    const Ref<SceneObject>& backfaceSphere() const { return mBackfaceSphere; }
    const Ref<MeshRenderer>& sphereRenderer() const { return mSphereRenderer; }
    const Ref<MeshRenderer>& backfaceSphereRenderer() const { return mBackfaceSphereRenderer; }

protected:
    Ref<SceneObject> mRoot;
    Ref<SceneObject> mSphere;
    Ref<MeshRenderer> mSphereRenderer;
    Ref<SceneObject> mBackfaceSphere;
    Ref<MeshRenderer> mBackfaceSphereRenderer;

private:
    void SetScaleAnimation(float iProgress);
    void SetAlphaAnimation(float iProgress);

    // Below any value written, so the first write applies.
    float mScaleAnimation = -1.0f;
    float mAlphaAnimation = -1.0f;
    std::optional<AnimationCurve> mTransformSphereAlphaAnimation;
    std::optional<AnimationCurve> mTransformSphereYAnimation;
};

}  // namespace grim
