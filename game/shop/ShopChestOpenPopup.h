// The modal popup that plays the opening of a chest the economy has already paid, credited and saved:
// three taps burst the chest open, the rewards come out one at a time (each waits for a tap), gather
// in a summary with a collect button, and collecting closes the popup and runs the caller's ending
// callback. The shop opens it; it changes no game data and has no early exit.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/TextMesh.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "game/framework/gui/GuiButton.h"
#include "game/framework/gui/GuiComplexButton.h"
#include "game/framework/gui/GuiPopup.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/player/CastleManager.h"
#include "game/player/ChestType.h"

namespace grim {

class Camera;

class ShopChestOpenPopup : public GuiPopup {
public:
    enum class DisplayState { ChestClosed = 0, ChestOpen = 1, SingleReward = 2, RewardSummery = 3, CollectingExiting = 4 };
    enum class SingleRewardState { AnimateIn = 0, WaitingForTap = 1, AnimateOut = 2 };

    static constexpr float RewardSingeIconScale = 0.28f;
    static constexpr float RewardSummeryIconScaleMultiplier = 0.8f;
    static constexpr float MaxShakePower = 0.03f;

    // The chest's picture by type; throws ArgumentOutOfRangeError naming "iType" outside the enumeration.
    static const char* ChestTextureLocation(ChestType iType);
    // Where icon i of n stands in the summary (before its bobbing): two centred rows, the first
    // n div 2 + n mod 2 on top; iIconSize is the first icon's width and height.
    static glm::vec2 SummeryPosition(int iIndex, int iCount, const glm::vec2& iIconSize);

    ShopChestOpenPopup(Ref<Camera> iGuiCamera, ChestType iChestType, std::vector<CastleManager::PriceConstructor> iRewardsList,
                       std::function<void()> iEndingCallback);
    ~ShopChestOpenPopup() override;

    std::string popupName() const override { return "Shop Chest"; }
    void UpdateGuiPositions() override;
    void Destroy() override;
    void OnInputClick(const Ray& iRay) override;

    DisplayState displayState() const { return mActiveDisplayState; }
    SingleRewardState singleRewardState() const { return mSingleRewardState; }
    int activeRewardIndex() const { return mActiveRewardIndex; }
    int chestTaps() const { return mClosedChestTap; }
    float shakePower() const { return mShakePower; }
    GuiButton& chestButton() const { return *mChestButton; }
    GuiComplexButton& collectButton() const { return *mActionBtn; }
    const std::vector<std::unique_ptr<GuiPriceIcon>>& rewardIcons() const { return mRewardIcons; }

protected:
    void Build() override;
    void UpdateScreen(float iDeltaTime) override;

private:
    void SetShakePower(float iPower);
    void SetActiveReward(int iIndex);
    void SetSingleRewardState(SingleRewardState iState);
    void UpdateSingleRewardState(float iDeltaTime);
    void UpdateRewardSummeryState(float iDeltaTime);
    void UpdateCollectingExitingState(float iDeltaTime);
    void SetProceduralRewardSummeryPosition();

    ChestType mChestType;
    std::vector<CastleManager::PriceConstructor> mRewardsList;
    std::function<void()> mEndingCallback;

    std::unique_ptr<GuiButton> mChestButton;
    std::unique_ptr<GuiComplexButton> mActionBtn;
    std::vector<std::unique_ptr<GuiPriceIcon>> mRewardIcons;
    Ref<TextMesh> mRewardText;

    DisplayState mActiveDisplayState = DisplayState::ChestClosed;
    SingleRewardState mSingleRewardState = SingleRewardState::AnimateIn;
    int mClosedChestTap = 0;
    int mActiveRewardIndex = -1;
    float mOpenChestAnimationTime = 0.0f;
    float mRewardStateTime = 0.0f;
    float mRewardStateSummeryTime = 0.0f;
    float mCollectingExitingTime = 0.0f;
    float mShakePower = 0.0f;
    glm::vec3 mChestBasePosition{0.0f, -0.35f, -0.5f};
    glm::vec3 mRewardIconPositionPoint{0.0f, 0.62f, -0.61f};
    // The shake's own generator, so the game's sequence is untouched.
    std::minstd_rand mShakeRandom{7u};
};

}  // namespace grim
