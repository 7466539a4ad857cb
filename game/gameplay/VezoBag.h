// The reward bag: drops from where a reward came from (the caught chased character, a milestone
// bag), hangs above the road in front of the camera, then flies into the runner. The spawner's end
// callback hands the reward over when the bag has arrived, or at once when the effects are cleaned.
#pragma once

#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FxBase.h"

namespace grim {

class VezoBag : public FxBase {
public:
    enum class AnimationState { None = 0, Spawned = 1, Consumed = 2, StateCount = 3 };

    static constexpr const char* BagLocation = "Various/VezoBag/Vezo Bag Root";
    static constexpr const char* PositionAnimationInLocation = "Various/VezoBag/BagPositionAnimationIn";
    static constexpr const char* PositionAnimationOutLocation = "Various/VezoBag/BagPositionAnimationOut";
    static constexpr const char* RewardGlowLocation = "Gui/Prorotype/Popup Gui/RewardGlow_1";
    static constexpr const char* SpawnSound = "menu-score-fill2";
    static constexpr float SpawnedStateDuration = 1.0f;
    static constexpr float ConsumedStateDuration = 0.35f;
    static constexpr float GlowMaxAlpha = 0.4f;

    // The clip of a state ("Spawned", "Consumed"; empty for None); throws ArgumentOutOfRangeError
    // naming "iAnimationState" for a value outside the enumeration.
    static const char* GetAnimationName(AnimationState iAnimationState);

    explicit VezoBag(const Ref<SceneObject>& iFxRoot);

    FxType type() const override { return FxType::VezoBag; }
    void Update(float iDeltaTime, const FxWorkParameters& iWorkParameters) override;
    void OnDisable() override;
    // A first parameter that is a point is the drop point; another kind drops from the zero point;
    // none drops from the chased character.
    void OnEnable(const FxWorkParameters& iWorkParameters, std::span<const CustomParameter> iCustomParameters) override;

    float rewardGlow() const { return mRewardGlowTransparency; }
    // Clamped 0 … 1; ignored when unchanged.
    void SetRewardGlow(float iValue);

    AnimationState animationState() const { return mAnimationState; }
    const Ref<SceneObject>& bagRoot() const { return mBagRoot; }
    const Ref<SceneObject>& rewardGlowObject() const { return mRewardGlow; }
    // In the local space of the camera's runner point.
    const glm::vec3& bagDropPoint() const { return mBagDropPoint; }

private:
    void SetAnimationState(AnimationState iState);

    AnimationState mAnimationState = AnimationState::None;
    float mStateTime = 0.0f;
    Ref<SceneObject> mBagRoot;
    Ref<MeshRenderer> mRenderer;
    Ref<Animation> mAnimation;
    // Found once, so a frame looks no clip up by name.
    grim::AnimationState* mSpawnedClip = nullptr;
    grim::AnimationState* mConsumedClip = nullptr;
    std::optional<AnimationCurve> mPositionAnimationIn;
    std::optional<AnimationCurve> mPositionAnimationOut;
    glm::vec3 mBagDropPoint{0.0f};
    Ref<SceneObject> mRewardGlow;
    Ref<MeshRenderer> mRewardGlowRenderer;
    // Below any value written, so the first write applies.
    float mRewardGlowTransparency = -1.0f;
    // Made once: a spawn builds no name.
    std::string mSpawnSound = SpawnSound;
};

}  // namespace grim
