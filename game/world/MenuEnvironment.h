// The scene behind the main window and the end-of-run screen: the menu tile with both characters,
// the sky dome, the moon glow, castle and table props, the belt under the character, the chased
// character's ball, a coloured light and the table lightning, with the awakening animation. Its
// tile is the first tile of every run's road. One of the world's single objects; the menu state
// drives it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"

namespace grim {

class Animation;
class AnimationState;
class CharacterAvatar;
class Light;
class MenuSetData;
class MeshRenderer;
class Renderer;
class SceneObject;
class SkinnedMeshRenderer;
class TableFxAnimationController;
class Tile;
class Transform;

class MenuEnvironment {
public:
    enum class AnimationState { Warmup = 0, Awake = 1, TimeSuspended = 2, StartRun = 3, None = 4 };

    static constexpr float StateDurationAwake = 10.0f;
    static constexpr float StateDurationStartRun = 2.0f;
    static constexpr int SlowWarmupStateUpdates = 60;
    static constexpr int FastWarmupStateUpdates = 4;
    // A menu frame never advances the awakening by more than this.
    static constexpr float MaxUpdateDeltaTime = 0.02f;

    static constexpr const char* RootName = "Menu Environment Root";
    static constexpr const char* PropsLocation = "Environment/Tile Sets/Menu Enviroment/Tiles Prefabs/";
    static constexpr std::array<const char*, 3> CastleVariants{"main_menu_castle_v01", "main_menu_castle_v02", "main_menu_castle_v03"};
    static constexpr std::array<const char*, 3> TableVariants{"main_menu_table_v01", "main_menu_table_v02", "main_menu_table_v03"};
    static constexpr const char* SkyDomeLocation = "Various/Menu Props/Skydome/SkyDome Prefab";
    static constexpr const char* MoonGlowLocation = "Environment/FX/Textures/MoonGlow";
    static constexpr const char* VezoBallLocation = "Various/Menu Props/VezoBall/VezoBall Prefab";
    static constexpr const char* SmallBeltLocation = "Various/Menu Props/Belt/Belt_Small_animation_01";
    static constexpr const char* LargeBeltLocation = "Various/Menu Props/Belt/Belt_Big_animation_01";
    static constexpr const char* TimeDilationInLocation = "Various/Menu Props/Animations/TimeDilationInNewTest";
    static constexpr const char* TimeDilationOutLocation = "Various/Menu Props/Animations/TimeDilationOut";
    static constexpr const char* VezoBallAnimationBlandLocation = "Various/Menu Props/Animations/VezoBallAnimationBland";
    static constexpr const char* FxAnimationInLocation = "Various/Menu Props/Animations/FxAnimation";
    static constexpr const char* LightAnimationLocation = "Various/Menu Props/Animations/LightAnimation";
    static constexpr const char* PropClipName = "Take 001";
    static constexpr glm::vec3 TableFxPosition{0.3966f, 0.773f, -0.0575f};
    static constexpr glm::vec3 SkyDomePosition{0.0f};
    static constexpr glm::vec3 SkyDomeRotation{0.0f};

    MenuEnvironment();
    ~MenuEnvironment();
    MenuEnvironment(const MenuEnvironment&) = delete;
    MenuEnvironment& operator=(const MenuEnvironment&) = delete;

    // Takes the menu tile from the pool and builds the props.
    void Initialize();
    void Enable(bool iWarmup, bool iPlayAnimation);
    // iCharactersPropAwakePose puts the characters into their awake pose.
    void Disable(bool iCharactersPropAwakePose);
    bool enabled() const { return mEnabled; }
    // Called every menu frame with the unscaled frame time.
    void Update(float iDeltaTime);
    void OnRunStart();
    // The road builder hands the menu tile back through this when it leaves the path.
    void EnvironmentReleaseHandler(Tile* iTile);

    // Null when the pack has no menu tile.
    Tile* environmentTile() const { return mEnvironmentTile; }
    // Where the characters stand in the menu; null when the menu set has no such data.
    const MenuSetData* menuSetData() const { return mMenuSetData.get(); }

    AnimationState animationState() const { return mAnimationState; }
    // Changes the state with its change handling.
    void SetAnimationState(AnimationState iState);
    float animationStateTime() const { return mAnimationStateTime; }

    // The ball is between the chased character's hand and its flight.
    bool vezoBallInTheAir() const { return mVezoBallInTheAir; }
    bool blockAvatarAnimationUpdate() const { return mBlockAvatarAnimationUpdate; }
    // Freezes (true) or frees the runner's and the chased character's avatar animators.
    void SetBlockAvatarAnimationUpdate(bool iBlock);

    bool tileRendererEnabled() const;
    void SetTileRendererEnabled(bool iEnabled);
    bool skyDomeRendererEnabled() const;
    void SetSkyDomeRendererEnabled(bool iEnabled);
    bool moonGlowRendererEnabled() const;
    void SetMoonGlowRendererEnabled(bool iEnabled);
    bool vezoBallRendererEnabled() const;
    void SetVezoBallRendererEnabled(bool iEnabled);
    float moonGlowAlpha() const { return mMoonGlowAlpha; }

    // The belt of the shown character; null while none is active.
    SceneObject* activeBeltGo() const;
    float beltAnimationTime() const { return mBeltAnimationTime; }
    void SetBeltAnimationTime(float iTime);

    SceneObject* root() const;
    SceneObject* castleVariant(size_t iIndex) const;
    SceneObject* tableVariant(size_t iIndex) const;
    TableFxAnimationController* tableFx() const { return mTableFx.get(); }
    Light* light() const;

private:
    struct Belt {
        Ref<SceneObject> object;
        Ref<SkinnedMeshRenderer> renderer;
        Ref<Animation> animation;
    };

    void BuildProps();
    Belt LoadBelt(const char* iLocation, const glm::vec3& iPosition, float iRotation);
    void EnterAnimationState(AnimationState iState);
    void SetPropsActive(bool iFirstActive);
    void SetLightIntensity(float iIntensity);
    void SetTableFxAnimation(float iValue);
    // The runner's and the chased character's avatars; null entries when either wears none.
    std::array<CharacterAvatar*, 2> Avatars() const;
    // Both avatars show "Idle" frozen at a normalized time.
    void ShowIdleAt(float iNormalizedTime);
    void ResetAvatarsToAwakePose();
    void AnimateProps();
    // The ball animation root's place and the clip time of the ball's flight.
    void PlaceVezoBall(const glm::vec3& iRootPosition, float iNormalizedTime);

    bool mEnabled = false;
    AnimationState mAnimationState = AnimationState::Warmup;
    float mAnimationStateTime = 0.0f;
    int mWarmupUpdatesCount = 0;
    bool mSlowWarmUp = false;
    bool mVezoBallInTheAir = false;
    bool mBlockAvatarAnimationUpdate = false;

    std::shared_ptr<const MenuSetData> mMenuSetData;
    Tile* mEnvironmentTile = nullptr;

    OwnedSceneObject mRoot;
    std::array<Ref<SceneObject>, 3> mCastleVariants;
    std::array<Ref<SceneObject>, 3> mTableVariants;
    Ref<Renderer> mSkyDomeRenderer;
    Ref<MeshRenderer> mMoonGlowRenderer;
    // Starts where no sine reaches, so the first frame writes it.
    float mMoonGlowAlpha = -1.0f;
    Ref<SceneObject> mVezoBallAnimationRoot;
    Ref<Transform> mVezoBallAnimatedBone;
    Ref<Animation> mVezoBallAnimation;
    grim::AnimationState* mVezoBallClip = nullptr;
    Ref<SceneObject> mVezoBall;
    Ref<Renderer> mVezoBallRenderer;
    Belt mSmallBelt;
    Belt mLargeBelt;
    const Belt* mActiveBelt = nullptr;
    float mBeltAnimationTime = -1.0f;
    Ref<Light> mLight;
    std::unique_ptr<TableFxAnimationController> mTableFx;

    AnimationCurve mTimeDilationIn;
    AnimationCurve mTimeDilationOut;
    AnimationCurve mVezoBallAnimationBland;
    AnimationCurve mFxAnimationIn;
    AnimationCurve mLightAnimation;
};

}  // namespace grim
