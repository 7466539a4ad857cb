// The base of the boost pick-ups and the milestone bag: a pick-up with a glowing twirl behind it that
// faces the camera, brightens while the pick-up waits and fades while it flies to the runner.
#pragma once

#include "engine/core/Color.h"
#include "game/gameplay/PickUp.h"

namespace grim {

class Boost : public AbstractComponentOf<Boost, PickUp> {
public:
    static constexpr const char* GlowTextureLocation = "Environment/FX/Textures/Twirl Texture";

    virtual float glowMaxAlpha() const { return 0.6f; }
    void OnSpawn(const glm::vec3& iInitialPosition, const glm::vec3& iSpawnPosition, float iSpinAngle, bool iAnimateToTargetPosition,
                 bool iTryAnimateAsVapor) override;
    void OnRelease() override;

    float rewardGlow() const { return mRewardGlowTransparency; }
    // Clamped to 0..1; ignored when unchanged or without a glow.
    void SetRewardGlow(float iValue);
    const Ref<SceneObject>& rewardGlowObject() const { return mRewardGlow; }

protected:
    // The kind on its template's copy with a glow of iGlowColor; null as InstantiateKind gives.
    template <typename T>
    static T* InstantiateGlowing(Transform& iRoot, const char* iClassName, const char* iLocation, const Color& iGlowColor) {
        T* kind = InstantiateKind<T>(iRoot, iClassName, iLocation);
        if (kind) kind->InitializeGlowObject(iGlowColor);
        return kind;
    }
    void InitializeGlowObject(const Color& iColor);
    // Turns the glow to the run camera, laid flat towards it, and brightens it by iRiseRate × dt
    // while the pick-up flies in or waits, fading it by dt otherwise.
    void UpdateGlow(float iDeltaTime, float iRiseRate);
    // Moves the pick-up iUp upwards and iSideways along the direction its spin angle gives.
    void Sway(float iUp, float iSideways);

    Ref<SceneObject> mRewardGlow;
    MeshRenderer* mRewardGlowRenderer = nullptr;
    // Not 0, so the first write of 0 takes effect.
    float mRewardGlowTransparency = 0.01f;
};

}  // namespace grim
