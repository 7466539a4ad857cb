// The modal popup that plays the opening of a chest the economy has already paid, credited and saved:
// three taps on the chest model burst it open, the rewards come out one at a time (each waits for a
// tap), gather in a summary with a collect button, and collecting closes the popup and runs the
// caller's ending callback. The shop opens it; it changes no game data and has no early exit.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ResourceUtils.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CastleManager.h"
#include "game/player/ChestType.h"
#include "game/player/Resource.h"

namespace grim {

class AvatarShadow;
class Camera;
class JsonWriter;

class ShopChestOpenPopup : public GuiPopup {
public:
    enum class DisplayState { ChestClosed = 0, ChestOpen = 1, SingleReward = 2, RewardSummery = 3, CollectingExiting = 4 };
    enum class SingleRewardState { AnimateIn = 0, WaitingForTap = 1, AnimateOut = 2 };
    // The member names are the names of the chest model's clips.
    enum class ChestAnimation { Open = 0, Close = 1, SpawnReward = 2 };

    static constexpr float ChestAnimationSpeed = 16.0f;
    static constexpr float RewardSingeIconScale = 0.28f;
    static constexpr float RewardSummeryIconScaleMultiplier = 0.8f;
    static constexpr float MaxShakePower = 0.03f;
    static constexpr const char* GlowRootName = "chest_open_hlp";
    static constexpr const char* CurvesFolder = "Gui/Prorotype/Popup Gui/ChestRewardsAnimation/";

    // The nine curves, loaded by the first popup and kept for every later one; a curve that did not
    // load (the loader logged it) reads as a straight line from 0 to 1.
    struct Curves {
        bool loaded = false;
        std::optional<AnimationCurve> mSingleRewardScaleAnimation;
        std::optional<AnimationCurve> mSingleRewardScaleYAnimation;
        std::optional<AnimationCurve> mSingleRewardPositionAnimation;
        std::optional<AnimationCurve> mSingleRewardTransparencyAnimation;
        std::optional<AnimationCurve> mGlowWaveTransparency;
        std::optional<AnimationCurve> mTextAppearenceAnimation;
        std::optional<AnimationCurve> mChestImpactPositionAnimation;
        std::optional<AnimationCurve> mRewardSummeryScaleInAnimation;
        std::optional<AnimationCurve> mRewardSummeryScaleOutAnimation;
    };
    static const Curves& curves();

    // The chest's model by type; throws ArgumentOutOfRangeError naming "iType" outside the enumeration.
    static const char* ChestModelLocation(ChestType iType);
    // Where icon i of n stands in the summary (before its bobbing): two centred rows, the first
    // n div 2 + n mod 2 on top; iIconSize is the first icon's width and height.
    static glm::vec2 SummeryPosition(int iIndex, int iCount, const glm::vec2& iIconSize);
    // The reward glow's colour for a resource.
    static Color GetResourceFxColor(Resource iResource);

    ShopChestOpenPopup(Ref<Camera> iGuiCamera, ChestType iChestType, std::vector<CastleManager::PriceConstructor> iRewardsList,
                       std::function<void()> iEndingCallback);
    ~ShopChestOpenPopup() override;

    std::string popupName() const override { return "Shop Chest"; }
    void UpdateGuiPositions() override;
    void Destroy() override;
    void OnInputClick(const Ray& iRay) override;
    // The collect button and "chest", the centre of the chest's collider.
    void WriteButtonCentres(JsonWriter& ioWriter) const override;

    // Never called by the popup itself: the icon glow wave grows and fades once from then on.
    void AnimateGlowWave();

    DisplayState displayState() const { return mActiveDisplayState; }
    SingleRewardState singleRewardState() const { return mSingleRewardState; }
    int activeRewardIndex() const { return mActiveRewardIndex; }
    int chestTaps() const { return mClosedChestTap; }
    float shakePower() const { return mShakePower; }
    float chestShadow() const { return mChestShadowValue; }
    float blackPlateTransparency() const { return mBlackPlateTransparency; }
    float chestGlowTransparency() const { return mChestGlowTransparency; }
    float iconGlowWaveTransparency() const { return mIconGlowWaveTransparency; }
    float iconGlowWaveScale() const { return mIconGlowWaveScale; }
    bool particlesEnabled() const { return mParticlesEnabled; }
    // Null when the chest model did not load.
    BoxCollider* chestCollider() const { return mChestCollider.get(); }
    Animation* chestAnimation() const { return mChestAnimation.get(); }
    const Ref<SceneObject>& chestRoot() const { return mChestRoot; }
    const Ref<SceneObject>& chestGlowFront() const { return mChestGlowFront; }
    const Ref<SceneObject>& chestGlowBack() const { return mChestGlowBack; }
    const Ref<SceneObject>& chestParticles() const { return mChestParticles; }
    ParticleSystem* rewardParticles() const { return mRewardParticles.get(); }
    // Null without the bones.
    Transform* glowRoot() const { return mGlowRoot.get(); }
    MeshRenderer* chestKeyRenderer() const { return mChestKeyRenderer.get(); }
    GuiComplexButton& collectButton() const { return *mActionBtn; }
    const std::vector<std::unique_ptr<GuiPriceIcon>>& rewardIcons() const { return mRewardIcons; }
    const TextMeshShadow* rewardText() const { return mRewardText.get(); }

protected:
    void Build() override;
    void UpdateScreen(float iDeltaTime) override;

private:
    void LoadChest(ChestType iType);
    void SetDefaultAnimationState();
    void PlayAnimation(ChestAnimation iAnimation);
    void UpdateTextAnimation(float iDeltaTime);
    void UpdateSingleRewardState(float iDeltaTime);
    void UpdateRewardSummeryState(float iDeltaTime);
    void UpdateCollectingExitingState(float iDeltaTime);
    void SetProceduralRewardSummeryPosition();
    void PlaceGlows();

    Ref<SceneObject> CreatePlane(const std::string& iTextureLocation, const std::string& iName, ResourceUtils::MaterialType iMaterialType);
    static void SetAlpha(const Ref<SceneObject>& iPlane, float iAlpha);

    void SetBlackPlateTransparency(float iValue);
    void SetRedBackplateTransparency(float iValue);
    void SetChestGlowTransparency(float iValue);
    void SetRewardGlow(float iValue);
    void SetChestImpactWaveTransparency(float iValue);
    void SetChestImpactWaveScale(float iValue);
    void SetIconGlowWaveTransparency(float iValue);
    void SetIconGlowWaveScale(float iValue);
    void SetChestShadow(float iValue);
    void SetShakePower(float iPower);
    void SetParticlesEnabled(bool iEnabled);
    void SetChestInFloatingPosition(bool iFloating);
    void SetActiveReward(int iIndex);
    void SetActiveRewardTransparency(float iValue);
    void SetSingleRewardState(SingleRewardState iState);

    ChestType mChestType;
    std::vector<CastleManager::PriceConstructor> mRewardsList;
    std::function<void()> mEndingCallback;

    // Children of the popup root, destroyed with it.
    Ref<SceneObject> mChestBackplate;
    Ref<SceneObject> mRedBackplate;
    Ref<SceneObject> mBlackBackground;
    Ref<SceneObject> mIconGlowWave;
    Ref<SceneObject> mChestGlowFront;
    Ref<SceneObject> mChestGlowBack;
    Ref<SceneObject> mRewardGlow;
    Ref<SceneObject> mChestImpactWave;
    Ref<SceneObject> mChestParticles;
    Ref<SceneObject> mRewardParticlesObject;
    Ref<ParticleSystem> mRewardParticles;
    Ref<SceneObject> mChestShadowObject;
    Ref<AvatarShadow> mChestShadow;
    Ref<SceneObject> mChestRoot;
    Ref<SceneObject> mChest;
    Ref<Animation> mChestAnimation;
    Ref<BoxCollider> mChestCollider;
    Ref<Transform> mGlowRoot;
    Ref<Transform> mChestKey;
    Ref<MeshRenderer> mChestKeyRenderer;
    glm::vec3 mOriginalChestImpactWaveScale{0.5273138f, 0.2669942f, 0.1835582f};

    std::unique_ptr<TextMeshShadow> mRewardText;
    std::unique_ptr<GuiComplexButton> mActionBtn;
    std::vector<std::unique_ptr<GuiPriceIcon>> mRewardIcons;

    // The stored values of the setters; the plates and waves start off any value, so the first
    // write of 0 reaches them, the chest glow and impact wave at 0.
    float mBlackPlateTransparency = 0.01f;
    float mRedBackplateTransparency = 0.01f;
    float mChestGlowTransparency = 0.0f;
    float mRewardGlowValue = 0.01f;
    float mChestImpactWaveTransparency = 0.0f;
    float mChestImpactWaveScale = 1.0f;
    float mIconGlowWaveTransparency = 0.01f;
    float mIconGlowWaveScale = 1.0f;
    float mChestShadowValue = -1.0f;
    float mShakePower = 0.0f;
    bool mParticlesEnabled = false;
    float mRewardTextTransparency = 0.0f;
    std::string mShownRewardText;
    std::string mTargetRewardText;

    DisplayState mActiveDisplayState = DisplayState::ChestClosed;
    SingleRewardState mSingleRewardState = SingleRewardState::AnimateIn;
    int mClosedChestTap = 0;
    int mActiveRewardIndex = -1;
    float mActivityTime = 0.0f;
    float mOpenChestAnimationTime = 0.0f;
    float mRewardStateTime = 0.0f;
    float mRewardStateSummeryTime = 0.0f;
    float mCollectingExitingTime = 0.0f;
    float mChestFloatingPoint = 0.0f;
    bool mChestInFloatingPoint = true;
    float mChestDescendingFromFloatingPointTime = 0.0f;
    float mChestGlowSmoothedPingPong = 0.0f;
    bool mAnimateChestImpactWave = false;
    float mChestImpactWaveTime = 0.0f;
    bool mAnimateIconGlowWave = false;
    float mIconGlowWaveTime = 0.0f;
    float mTextAppearenceTime = 0.0f;
    glm::vec3 mRewardIconPositionPoint{0.0f, 0.62f, -0.61f};
    // The shake's own generator, so the game's sequence is untouched.
    std::minstd_rand mShakeRandom{7u};
};

}  // namespace grim
