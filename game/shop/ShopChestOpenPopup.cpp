#include "game/shop/ShopChestOpenPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/SoundSystem.h"
#include "game/framework/TextManager.h"
#include "game/framework/gui/TextElement.h"
#include "game/player/Resource.h"

namespace grim {

namespace {
constexpr float AnimateInDuration = 0.5f;
constexpr float WaitingForTapDuration = 1.0f;
constexpr float AnimateOutDuration = 0.3f;
constexpr float ChestOpenDuration = 1.0f;
constexpr float CollectingExitingDuration = 0.9f;
constexpr float SummeryGap = 0.04f;
constexpr float ChestPictureSize = 0.5f;
}  // namespace

const char* ShopChestOpenPopup::ChestTextureLocation(ChestType iType) {
    switch (iType) {
        case ChestType::Wood: return "Gui/Prorotype/Shop Gui/Chest_Wood";
        case ChestType::Silver: return "Gui/Prorotype/Shop Gui/Chest_Iron";
        case ChestType::Gold: return "Gui/Prorotype/Shop Gui/Chest_Gold";
    }
    throw ArgumentOutOfRangeError("iType");
}

glm::vec2 ShopChestOpenPopup::SummeryPosition(int iIndex, int iCount, const glm::vec2& iIconSize) {
    const float s = iIconSize.x;
    const float e = s / 2.0f;
    const float h = iIconSize.y / 2.0f;
    const int top = iCount / 2 + iCount % 2;
    const int bottom = iCount / 2;
    const float w1 = top == 1 ? s : top * s + (top - 1) * SummeryGap;
    const float w2 = (iCount == 2 || iCount == 3) ? s : bottom * s + (bottom - 1) * SummeryGap;
    const float r = iCount >= 2 ? h + 0.02f : 0.0f;
    const bool onTop = iIndex < top;
    const int k = onTop ? iIndex : iIndex - top;
    const float w = onTop ? w1 : w2;
    return {e - w / 2.0f + (s + SummeryGap) * k, (onTop ? r : -r) + 0.4f};
}

ShopChestOpenPopup::ShopChestOpenPopup(Ref<Camera> iGuiCamera, ChestType iChestType, std::vector<CastleManager::PriceConstructor> iRewardsList,
                                       std::function<void()> iEndingCallback)
    : GuiPopup(std::move(iGuiCamera)), mChestType(iChestType), mRewardsList(std::move(iRewardsList)), mEndingCallback(std::move(iEndingCallback)) {}

ShopChestOpenPopup::~ShopChestOpenPopup() = default;

void ShopChestOpenPopup::Build() {
    CreateBackground();
    SetBackgroundAlpha(0.0f);
    mChestButton = LoadButton(ChestPictureSize, ChestTextureLocation(mChestType));
    mRewardText = CreateTextMesh("Gui/Font/GOTHICB HiRes");
    if (TextMesh* text = mRewardText.get()) {
        text->transform().SetLocalScale(glm::vec3(0.0165f));
        text->SetAnchor(TextAnchor::MiddleCenter);
        text->SetText("");
    }
    auto label = std::make_shared<TextElement>(TextManager::GetText("Button_COLLECTREWARDS"));
    mActionBtn = GuiComplexButton::Create(mRoot.get(), ButtonTexture::OrangeSuperWide, 0.16f, true, {label}, 0.012f);
    mActionBtn->SetEnabled(false);
    mActionBtn->SetTransparency(0.0f);
    mActionBtn->SetSoundClipOnRaycast("GUI_CollectReward");
    for (const CastleManager::PriceConstructor& reward : mRewardsList) {
        auto icon = std::make_unique<GuiPriceIcon>(mRoot.get(), reward.resourceType, reward.value, RewardSingeIconScale, true);
        icon->SetEnable(false);
        mRewardIcons.push_back(std::move(icon));
    }
    buttons().Add("chest", *mChestButton, [] {});
    buttons().Add("collect", *mActionBtn, [] {});
    UpdateGuiPositions();
}

void ShopChestOpenPopup::UpdateGuiPositions() {
    GuiPopup::UpdateGuiPositions();
    const glm::vec2 size = ViewSize();
    if (mActionBtn) mActionBtn->SetPosition({0.0f, 0.1f + mActionBtn->bounds().extents.y - size.y / 2.0f, -0.6f});
    if (TextMesh* text = mRewardText.get()) text->transform().SetPosition({0.0f, 0.283f, -0.22f});
}

void ShopChestOpenPopup::SetShakePower(float iPower) { mShakePower = std::clamp(iPower, 0.0f, MaxShakePower); }

void ShopChestOpenPopup::SetActiveReward(int iIndex) {
    if (mActiveRewardIndex >= 0 && mActiveRewardIndex < static_cast<int>(mRewardIcons.size())) mRewardIcons[mActiveRewardIndex]->SetEnable(false);
    mActiveRewardIndex = iIndex;
    GuiPriceIcon& icon = *mRewardIcons[iIndex];
    icon.SetEnable(true);
    icon.SetTransparency(0.0f);
    std::string key = "Resource_";
    key.append(ResourceName(icon.resource()));
    if (TextMesh* text = mRewardText.get()) text->SetText(TextManager::GetText(key));
}

void ShopChestOpenPopup::SetSingleRewardState(SingleRewardState iState) {
    mSingleRewardState = iState;
    mRewardStateTime = 0.0f;
}

void ShopChestOpenPopup::UpdateScreen(float iDeltaTime) {
    SetShakePower(Mathf::Lerp(mShakePower, 0.0f, 4.0f * iDeltaTime));
    if (mChestButton) {
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        const float x = unit(mShakeRandom);
        const float y = unit(mShakeRandom);
        mChestButton->SetLocalPosition(mChestBasePosition + glm::vec3(x, y, 0.0f) * mShakePower);
    }
    switch (mActiveDisplayState) {
        case DisplayState::ChestClosed:
            SetBackgroundAlpha(Mathf::Lerp(backgroundAlpha(), 0.6f, 3.0f * iDeltaTime));
            if (mClosedChestTap > 2) {
                mActiveDisplayState = DisplayState::ChestOpen;
                mOpenChestAnimationTime = 0.0f;
            }
            break;
        case DisplayState::ChestOpen:
            mOpenChestAnimationTime += iDeltaTime;
            if (mOpenChestAnimationTime > ChestOpenDuration) {
                mOpenChestAnimationTime = 0.0f;
                SetActiveReward(0);
                mClosedChestTap = 0;
                SetSingleRewardState(SingleRewardState::AnimateIn);
                mActiveDisplayState = DisplayState::SingleReward;
                SoundSystem::PlayAudioClipGroup("GUI_Chest_SpawnReward", 1.0f);
            }
            break;
        case DisplayState::SingleReward: UpdateSingleRewardState(iDeltaTime); break;
        case DisplayState::RewardSummery: UpdateRewardSummeryState(iDeltaTime); break;
        case DisplayState::CollectingExiting: UpdateCollectingExitingState(iDeltaTime); break;
    }
}

void ShopChestOpenPopup::UpdateSingleRewardState(float iDeltaTime) {
    mRewardStateTime += iDeltaTime;
    const float duration = mSingleRewardState == SingleRewardState::AnimateIn      ? AnimateInDuration
                           : mSingleRewardState == SingleRewardState::WaitingForTap ? WaitingForTapDuration
                                                                                    : AnimateOutDuration;
    const float t = mRewardStateTime / duration;
    GuiPriceIcon& icon = *mRewardIcons[mActiveRewardIndex];
    switch (mSingleRewardState) {
        case SingleRewardState::AnimateIn:
            icon.SetTransparency(t);
            icon.SetPosition(Mathf::Lerp(glm::vec3(0.0f, -0.1f, -0.608f), mRewardIconPositionPoint, t));
            break;
        case SingleRewardState::WaitingForTap:
            icon.SetTransparency(1.0f);
            icon.SetPosition(mRewardIconPositionPoint);
            break;
        case SingleRewardState::AnimateOut:
            icon.SetTransparency(Mathf::Lerp(icon.transparency(), 0.0f, t));
            icon.SetPosition(mRewardIconPositionPoint);
            break;
    }
    if (mSingleRewardState == SingleRewardState::AnimateIn && t >= 1.0f) {
        SetSingleRewardState(SingleRewardState::WaitingForTap);
    } else if (mSingleRewardState == SingleRewardState::WaitingForTap && mClosedChestTap > 0) {
        SetSingleRewardState(SingleRewardState::AnimateOut);
    } else if (mSingleRewardState == SingleRewardState::AnimateOut && t >= 1.0f) {
        mClosedChestTap = 0;
        if (mActiveRewardIndex + 1 < static_cast<int>(mRewardIcons.size())) {
            SetActiveReward(mActiveRewardIndex + 1);
            SoundSystem::PlayAudioClipGroup("GUI_Chest_SpawnReward", 1.0f);
            SetSingleRewardState(SingleRewardState::AnimateIn);
        } else {
            if (TextMesh* text = mRewardText.get()) text->SetText("");
            SetSingleRewardState(SingleRewardState::AnimateIn);
            mRewardStateSummeryTime = 0.0f;
            mActiveDisplayState = DisplayState::RewardSummery;
        }
    }
}

void ShopChestOpenPopup::SetProceduralRewardSummeryPosition() {
    if (mRewardIcons.empty()) return;
    for (auto& icon : mRewardIcons) {
        icon->SetEnable(true);
        icon->SetScale(glm::vec3(RewardSummeryIconScaleMultiplier));
    }
    const glm::vec3 size = mRewardIcons.front()->bounds().size();
    const int count = static_cast<int>(mRewardIcons.size());
    const float time = mRewardStateSummeryTime;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 place = SummeryPosition(i, count, {size.x, size.y});
        mRewardIcons[i]->SetPosition({place.x + 0.008f * std::sin(time - 0.4f * i), place.y + 0.005f * std::sin(time - 0.4f * i + 0.4f), -0.35f});
    }
}

void ShopChestOpenPopup::UpdateRewardSummeryState(float iDeltaTime) {
    mRewardStateSummeryTime += iDeltaTime;
    mActionBtn->SetEnabled(true);
    mActionBtn->SetTransparency(Mathf::Lerp(mActionBtn->transparency(), 1.0f, 4.0f * iDeltaTime));
    SetProceduralRewardSummeryPosition();
    for (size_t i = 0; i < mRewardIcons.size(); ++i) {
        const float a = std::clamp(mRewardStateSummeryTime - 0.1f * i - 0.7f, 0.0f, 1.0f);
        mRewardIcons[i]->SetScale(glm::vec3(Mathf::Lerp(0.3f, 0.8f, a)));
        mRewardIcons[i]->SetTransparency(a);
    }
}

void ShopChestOpenPopup::UpdateCollectingExitingState(float iDeltaTime) {
    mCollectingExitingTime += iDeltaTime;
    mActionBtn->SetTransparency(Mathf::Lerp(mActionBtn->transparency(), 0.0f, 4.0f * iDeltaTime));
    SetBackgroundAlpha(Mathf::Lerp(backgroundAlpha(), 1.0f, 4.0f * iDeltaTime));
    SetProceduralRewardSummeryPosition();
    for (size_t i = 0; i < mRewardIcons.size(); ++i) {
        const float u = mCollectingExitingTime - 0.1f * i;
        mRewardIcons[i]->SetPosition(mRewardIcons[i]->position() + glm::vec3(0.0f, Mathf::Lerp(0.0f, 0.1f, u), 0.0f));
        mRewardIcons[i]->SetTransparency(Mathf::Lerp(1.0f, 0.0f, 1.7f * u));
    }
    if (mCollectingExitingTime > CollectingExitingDuration) Disable();
}

void ShopChestOpenPopup::OnInputClick(const Ray& iRay) {
    if (mChestButton && mChestButton->Raycast(iRay)) {
        SetShakePower(mShakePower + 0.01f);
        ++mClosedChestTap;
        SoundSystem::PlayAudioClipGroup("GUI_Chest_Hit", 1.0f);
    }
    if (mActionBtn->enabled() && mActionBtn->Raycast(iRay) && mActiveDisplayState == DisplayState::RewardSummery)
        mActiveDisplayState = DisplayState::CollectingExiting;
}

void ShopChestOpenPopup::Destroy() {
    buttons().Clear();
    mRewardIcons.clear();
    mActionBtn.reset();
    mChestButton.reset();
    GuiPopup::Destroy();
    if (mEndingCallback) {
        std::function<void()> callback = std::move(mEndingCallback);
        mEndingCallback = nullptr;
        callback();
    }
}

}  // namespace grim
