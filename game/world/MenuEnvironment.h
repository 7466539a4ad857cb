// The scene behind the main window and the end-of-run screen: the menu tile with both characters,
// the props and the awakening animation. Its tile is the first tile of every run's road. One of
// the world's single objects; the menu state drives it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/OwnedSceneObject.h"
#include "engine/core/Ref.h"
#include "game/framework/CurveConfig.h"

namespace grim {

class Animation;
class Light;
class MenuSetData;
class MeshRenderer;
class Renderer;
class SceneObject;
class SkinnedMeshRenderer;
class TableFxAnimationController;
class Tile;

// [placeholder] the menu scene is not built yet: its tile and set data are taken and handed to the road
class MenuEnvironment {
public:
    enum class AnimationState { Warmup = 0, Awake = 1, TimeSuspended = 2, StartRun = 3, None = 4 };

    static constexpr float StateDurationAwake = 10.0f;
    static constexpr float StateDurationStartRun = 2.0f;
    static constexpr int SlowWarmupStateUpdates = 60;
    static constexpr int FastWarmupStateUpdates = 4;
    // A menu frame never advances the awakening by more than this.
    static constexpr float MaxUpdateDeltaTime = 0.02f;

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
    int warmupUpdatesCount() const { return mWarmupUpdatesCount; }

    // The ball is between the chased character's hand and its flight.
    bool vezoBallInTheAir() const { return mVezoBallInTheAir; }
    bool blockAvatarAnimationUpdate() const { return mBlockAvatarAnimationUpdate; }
    // Freezes (true) or frees the runner's and the chased character's avatar animators.
    void SetBlockAvatarAnimationUpdate(bool iBlock);

    bool tileRendererEnabled() const { return mTileRendererEnabled; }
    void SetTileRendererEnabled(bool iEnabled);

private:
    void EnterAnimationState(AnimationState iState);

    bool mEnabled = false;
    AnimationState mAnimationState = AnimationState::Warmup;
    float mAnimationStateTime = 0.0f;
    int mWarmupUpdatesCount = 0;
    bool mSlowWarmUp = false;
    bool mVezoBallInTheAir = false;
    bool mBlockAvatarAnimationUpdate = false;
    bool mTileRendererEnabled = false;

    std::shared_ptr<const MenuSetData> mMenuSetData;
    Tile* mEnvironmentTile = nullptr;
};

}  // namespace grim
