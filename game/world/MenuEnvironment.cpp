#include "game/world/MenuEnvironment.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/Database.h"
#include "game/framework/TimeScaleController.h"
#include "game/world/MenuSetData.h"
#include "game/world/Tile.h"
#include "game/world/TileCatalog.h"
#include "game/world/TileDatabase.h"
#include "game/world/TilePool.h"

namespace grim {

MenuEnvironment::MenuEnvironment() = default;
MenuEnvironment::~MenuEnvironment() = default;

void MenuEnvironment::Initialize() {
    const TileCatalog& catalog = Database::Tiles().catalog();
    const Tile* menuTemplate = nullptr;
    for (const auto& [id, tile] : catalog.TilesDictionary) {
        if (tile && tile->Set == Tile::MenuSetName) {
            menuTemplate = tile;
            break;
        }
    }
    if (const TileCatalog::SetCollection* set = catalog.FindSet(Tile::MenuSetName)) {
        mMenuSetData = std::dynamic_pointer_cast<const MenuSetData>(set->data);
    }
    Tile* tile = menuTemplate ? TilePool::GetTile(menuTemplate->Id()) : nullptr;
    if (!tile) {
        Log::Error("MenuEnvironment: Unable to get Tile Component of environment object in Menu Environment set.");
    } else {
        tile->isMenuEnviroment = true;
        tile->onPathPlacement(0);
        tile->SetRenderingEnabled(true);
        mEnvironmentTile = tile;
        mTileRendererEnabled = true;
    }
}

void MenuEnvironment::SetTileRendererEnabled(bool iEnabled) {
    mTileRendererEnabled = iEnabled;
    if (mEnvironmentTile) mEnvironmentTile->SetRenderingEnabled(iEnabled);
}

void MenuEnvironment::SetBlockAvatarAnimationUpdate(bool iBlock) { mBlockAvatarAnimationUpdate = iBlock; }

void MenuEnvironment::Enable(bool iWarmup, bool iPlayAnimation) {
    SetTileRendererEnabled(true);
    if (iPlayAnimation) {
        mSlowWarmUp = iWarmup;
        if (mAnimationState != AnimationState::Warmup) {
            mAnimationState = AnimationState::Warmup;
            mAnimationStateTime = 0.0f;
            mWarmupUpdatesCount = 0;
        }
    }
    mEnabled = true;
    Update(0.0f);
}

void MenuEnvironment::Disable(bool) {
    SetTileRendererEnabled(false);
    SetBlockAvatarAnimationUpdate(false);
    if (mAnimationState != AnimationState::None) SetAnimationState(AnimationState::None);
    mEnabled = false;
}

void MenuEnvironment::Update(float iDeltaTime) {
    mAnimationStateTime += std::clamp(iDeltaTime, 0.0f, MaxUpdateDeltaTime);
    switch (mAnimationState) {
        case AnimationState::Warmup: {
            ++mWarmupUpdatesCount;
            TimeScaleController::SetManualControlTimeScale(1.0f);
            SetBlockAvatarAnimationUpdate(true);
            if (mWarmupUpdatesCount >= (mSlowWarmUp ? SlowWarmupStateUpdates : FastWarmupStateUpdates)) {
                SetAnimationState(AnimationState::Awake);
            }
            break;
        }
        case AnimationState::Awake: {
            const float t = mAnimationStateTime / StateDurationAwake;
            TimeScaleController::SetManualControlTimeScale(1.0f);
            SetBlockAvatarAnimationUpdate(true);
            if (t >= 1.0f) SetAnimationState(AnimationState::TimeSuspended);
            break;
        }
        case AnimationState::TimeSuspended:
            TimeScaleController::SetManualControlTimeScale(1.0f);
            SetBlockAvatarAnimationUpdate(false);
            break;
        case AnimationState::StartRun:
        case AnimationState::None: break;
    }
}

void MenuEnvironment::SetAnimationState(AnimationState iState) {
    mAnimationState = iState;
    EnterAnimationState(iState);
}

void MenuEnvironment::EnterAnimationState(AnimationState iState) {
    mAnimationStateTime = 0.0f;
    if (iState == AnimationState::Warmup) mWarmupUpdatesCount = 0;
}

void MenuEnvironment::OnRunStart() { SetBlockAvatarAnimationUpdate(false); }

void MenuEnvironment::EnvironmentReleaseHandler(Tile* iTile) {
    if (iTile) iTile->onRelease();
    if (mEnabled) Disable(false);
}

}  // namespace grim
